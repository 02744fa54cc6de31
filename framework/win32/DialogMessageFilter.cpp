#include "DialogMessageFilter.h"

#include "WindowRegistry.h"

namespace fw {

namespace {

bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

DialogMessageFilter::DialogMessageFilter()
    : m_hook(::SetWindowsHookExA(WH_MSGFILTER, &Filter, nullptr, ::GetCurrentThreadId())) {}

DialogMessageFilter::~DialogMessageFilter() {
  if (m_hook != nullptr) {
    ::UnhookWindowsHookEx(m_hook);
  }
}

bool DialogMessageFilter::HelpKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1 || KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) ||
      KeyDown(VK_MENU)) {
    return false;
  }
  const HWND dialog = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (dialog == nullptr || WindowFromHandle(dialog) == nullptr) {
    return false;
  }
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
  return true;
}

LRESULT CALLBACK DialogMessageFilter::Filter(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    if (HelpKey(msg)) {
      return TRUE;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace fw
