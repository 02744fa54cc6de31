/*
 * Installs a message-filter hook for the calling thread only. The hook lets the program's dialogs
 * see key messages first and turns an unmodified F1 into ID_HELP. Both checks use the root window
 * of the message's target and act only when the window registry knows that root.
 */
#include "DialogMessageFilter.h"

#include "KeyOffer.h"
#include "WindowRegistry.h"

namespace fw {

namespace {

// The high bit of GetKeyState is set while the key is down, as of the message being processed.
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

DialogMessageFilter::DialogMessageFilter()
    : m_hook(::SetWindowsHookExA(WH_MSGFILTER, &Filter, nullptr, ::GetCurrentThreadId())) {}

DialogMessageFilter::~DialogMessageFilter() {
  if (m_hook != nullptr) {
    ::UnhookWindowsHookEx(m_hook);
  }
}

HWND DialogMessageFilter::ProgramDialog(const MSG& msg) {
  const HWND dialog = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  return dialog != nullptr && WindowFromHandle(dialog) != nullptr ? dialog : nullptr;
}

bool DialogMessageFilter::WindowKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_CHAR && msg.message != WM_SYSCHAR) {
    return false;
  }
  const HWND dialog = ProgramDialog(msg);
  return dialog != nullptr && PreTranslateKey(dialog, msg.message, msg.wParam,
                                              HeldKeys{KeyDown(VK_SHIFT), KeyDown(VK_CONTROL), KeyDown(VK_MENU)});
}

bool DialogMessageFilter::HelpKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_F1 || KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) ||
      KeyDown(VK_MENU)) {
    return false;
  }
  const HWND dialog = ProgramDialog(msg);
  if (dialog == nullptr) {
    return false;
  }
  ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
  return true;
}

LRESULT CALLBACK DialogMessageFilter::Filter(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
    // WindowKey runs first, so a dialog that takes F1 itself keeps it from becoming help; the
    // nonzero return keeps the message from being processed further.
    if (WindowKey(msg) || HelpKey(msg)) {
      return TRUE;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace fw
