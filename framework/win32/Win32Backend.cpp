#include "Win32Backend.h"

#include <algorithm>
#include <string>

#include "CDialog.h"
#include "ClientAreaDevice.h"
#include "Codepage1252.h"
#include "MessageDelivery.h"
#include "PaintDevice.h"
#include "WindowClipboard.h"
#include "WindowRegistry.h"

namespace fw {

Win32Backend* Win32Backend::s_current = nullptr;

Win32Backend::Win32Backend(HINSTANCE instance, bool bufferedDrawing)
    : m_instance(instance), m_bufferedDrawing(bufferedDrawing), m_filter() {
  s_current = this;
}

Win32Backend::~Win32Backend() {
  if (s_current == this) {
    s_current = nullptr;
  }
}

INT_PTR Win32Backend::RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) {
  // A dialog without a parent of its own is owned by the dialog it was
  // opened from, so that one stays disabled while it runs.
  const HWND owner = parent != nullptr ? parent : (m_modal.empty() ? nullptr : m_modal.back().window);
  ModalStart start{this, &dialog};
  // The dialog is created modeless and run by the loop below, as the
  // application framework does it, rather than by DialogBoxParam: the
  // system's own modal loop may show the dialog once more with
  // SW_SHOWNORMAL when its queue first runs empty (Wine does), which would
  // undo a dialog's own choice of how to show itself in WM_INITDIALOG, such
  // as the main dialog's SW_SHOWMAXIMIZED.
  const HWND window = ::CreateDialogParamA(m_instance, MAKEINTRESOURCEA(templateId), owner, &DialogProc,
                                           reinterpret_cast<LPARAM>(&start));
  if (window == nullptr) {
    m_dialogFailed = true;
    if (dialog.m_hWnd != nullptr) {
      Detach(dialog.m_hWnd);
    }
    return -1;
  }
  const bool disabledOwner = owner != nullptr && !::EnableWindow(owner, FALSE);
  const INT_PTR result = RunModalLoop(window, owner);
  // The owner is enabled before the dialog goes, so that the system gives it
  // the activation back.
  if (disabledOwner) {
    ::EnableWindow(owner, TRUE);
  }
  if (::IsWindow(window)) {
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    ::DestroyWindow(window);
  }
  // The window normally detaches on its last message; this covers a window
  // destroyed some other way.
  if (dialog.m_hWnd != nullptr) {
    Detach(dialog.m_hWnd);
  }
  return result;
}

INT_PTR Win32Backend::RunModalLoop(HWND window, HWND owner) {
  const auto current = [this, window]() {
    return std::find_if(m_modal.begin(), m_modal.end(),
                        [window](const Modal& modal) { return modal.window == window; });
  };
  bool firstIdle = true;
  for (;;) {
    const auto modal = current();
    if (modal == m_modal.end()) {
      return -1;  // destroyed without EndDialog
    }
    if (modal->ended) {
      return modal->result;
    }
    MSG msg{};
    if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      // A template without WS_VISIBLE gets its dialog shown once everything
      // its initialisation queued has been handled; a dialog that is shown
      // already keeps the state it chose.
      if (firstIdle && !::IsWindowVisible(window)) {
        ::ShowWindow(window, SW_SHOWNORMAL);
        ::UpdateWindow(window);
      }
      firstIdle = false;
      if (owner != nullptr && (::GetWindowLongA(window, GWL_STYLE) & DS_NOIDLEMSG) == 0) {
        ::SendMessageA(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(window));
      }
    }
    const BOOL got = ::GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      // WM_QUIT ends every loop; the next one out sees it again.
      if (got == 0) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
      }
      return -1;
    }
    // The message filter hooks see the loop's messages as they do in the
    // dialog manager's own modal loop.
    if (!::CallMsgFilterA(&msg, MSGF_DIALOGBOX) && !::IsDialogMessageA(window, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

INT_PTR CALLBACK Win32Backend::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const auto* start = reinterpret_cast<const ModalStart*>(lParam);
    return start->backend->Attach(window, *start->dialog, wParam, lParam);
  }
  // Every other message reaches the dialog object through the subclass
  // procedure first; coming here means the object left it to the default
  // processing, which the dialog manager carries out when this says FALSE.
  return FALSE;
}

LRESULT Win32Backend::Attach(HWND window, CDialog& dialog, WPARAM wParam, LPARAM lParam) {
  dialog.Attach(window);
  m_modal.push_back(Modal{window});
  m_dialogProcs[window] =
      reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
  const LRESULT focusDefault = Deliver(dialog, WM_INITDIALOG, wParam, lParam);
  // TRUE asks the dialog manager to put the focus on the first control that
  // takes it (wParam).  WM_NEXTDLGCTL does that the way Windows' dialog
  // manager does: a push button that gets the focus becomes the default
  // button, so Enter presses it.  Wine's dialog manager only sets the focus,
  // and Enter then went to IDOK, ending the dialog.
  const auto first = reinterpret_cast<HWND>(wParam);
  if (focusDefault != FALSE && first != nullptr && ::IsWindow(first)) {
    ::SendMessageA(window, WM_NEXTDLGCTL, wParam, TRUE);
    return FALSE;
  }
  return focusDefault;
}

void Win32Backend::Detach(HWND window) {
  const auto found = m_dialogProcs.find(window);
  if (found != m_dialogProcs.end()) {
    ::SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(found->second));
    m_dialogProcs.erase(found);
  }
  m_plots.Forget(window);
  m_modal.erase(
      std::remove_if(m_modal.begin(), m_modal.end(), [window](const Modal& modal) { return modal.window == window; }),
      m_modal.end());
  if (CWnd* object = WindowFromHandle(window)) {
    object->Detach();
  }
}

LRESULT CALLBACK Win32Backend::SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32Backend* self = s_current;
  CWnd* object = WindowFromHandle(window);
  if (self == nullptr || object == nullptr) {
    return self != nullptr ? self->DefaultProc(window, message, wParam, lParam)
                           : ::DefWindowProcA(window, message, wParam, lParam);
  }
  // The accessible object is the backend's: the message maps never see a
  // request for it.
  if (message == WM_GETOBJECT) {
    if (const std::optional<LRESULT> answer = self->m_plots.Answer(window, wParam, lParam)) {
      return *answer;
    }
  } else if (message == WM_ACTIVATE) {
    self->m_plots.Activated(window);
  }
  const LRESULT result = Deliver(*object, message, wParam, lParam);
  if (message == WM_SIZE && wParam != SIZE_MINIMIZED) {
    // The dialog class has neither CS_HREDRAW nor CS_VREDRAW: a client area
    // that shrinks keeps its old picture and gets no WM_PAINT, one that grows
    // gets only its new strips painted.  What the program draws is laid out
    // on the whole client area, so all of it is erased and painted afresh
    // after every change of size, as the drawn backends do.
    ::InvalidateRect(window, nullptr, TRUE);
  }
  if (message == WM_NCDESTROY) {
    self->Detach(window);
  }
  return result;
}

void Win32Backend::EndDialog(HWND window, INT_PTR result) {
  for (Modal& modal : m_modal) {
    if (modal.window == window && !modal.ended) {
      modal.ended = true;
      modal.result = result;
      // The loop looks at the flag after each message; this one makes sure
      // there is a next message even if the call came from outside the
      // loop's dispatching.
      ::PostMessageA(window, WM_NULL, 0, 0);
    }
  }
}

LRESULT Win32Backend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Shift+F10 and the Menu key ask for a context menu (lParam -1: from the
  // keyboard); a dialog has none but its window menu, which opens as it
  // does for Alt+Space, the same as in the Linux build.
  if (message == WM_CONTEXTMENU && lParam == -1 && (::GetWindowLongA(window, GWL_STYLE) & WS_SYSMENU) != 0) {
    ::SendMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, VK_SPACE);
    return 0;
  }
  const auto found = m_dialogProcs.find(window);
  if (found == m_dialogProcs.end()) {
    return ::DefWindowProcA(window, message, wParam, lParam);
  }
  return ::CallWindowProcA(found->second, window, message, wParam, lParam);
}

LRESULT Win32Backend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(window, message, wParam, lParam);
}

BOOL Win32Backend::GetClientRect(HWND window, RECT* rect) { return ::GetClientRect(window, rect); }
BOOL Win32Backend::IsIconic(HWND window) { return ::IsIconic(window); }
BOOL Win32Backend::ShowWindow(HWND window, int command) { return ::ShowWindow(window, command); }

HICON Win32Backend::SetIcon(HWND window, HICON icon, BOOL big) {
  return reinterpret_cast<HICON>(
      ::SendMessageA(window, WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HMENU Win32Backend::GetSystemMenu(HWND window, BOOL revert) { return ::GetSystemMenu(window, revert); }

BOOL Win32Backend::AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  return ::AppendMenuA(menu, flags, id, text);
}

BOOL Win32Backend::SetControlText(HWND dialog, int id, const char* text) {
  const std::u16string wide = Codepage1252::ToUtf16(text);
  return ::SetDlgItemTextW(dialog, id, reinterpret_cast<const wchar_t*>(wide.c_str()));
}

std::unique_ptr<Device> Win32Backend::ClientDevice(HWND window) {
  return ClientAreaDevice::Open(window, m_bufferedDrawing);
}

std::unique_ptr<Device> Win32Backend::BeginPaint(HWND window) { return PaintDevice::Open(window); }

HGDIOBJ Win32Backend::CreatePen(const PenDesc& pen) { return ::CreatePen(pen.style, pen.width, pen.color); }
HGDIOBJ Win32Backend::CreateBrush(const BrushDesc& brush) { return ::CreateSolidBrush(brush.color); }
HGDIOBJ Win32Backend::CreateFont(const LOGFONT& font) { return ::CreateFontIndirectA(&font); }
void Win32Backend::DeleteObject(HGDIOBJ object) { ::DeleteObject(object); }

int Win32Backend::ScreenDeviceCaps(int index) {
  const HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) {
    return 0;
  }
  const int value = ::GetDeviceCaps(screen, index);
  ::ReleaseDC(nullptr, screen);
  return value;
}

int Win32Backend::SystemMetrics(int index) { return ::GetSystemMetrics(index); }

std::optional<std::span<const std::byte>> Win32Backend::ResourceData(WORD type, WORD id) {
  const HRSRC info = ::FindResourceA(m_instance, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
  if (info == nullptr) {
    return std::nullopt;
  }
  const HGLOBAL loaded = ::LoadResource(m_instance, info);
  const void* data = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  if (data == nullptr) {
    return std::nullopt;
  }
  return std::span<const std::byte>(static_cast<const std::byte*>(data), ::SizeofResource(m_instance, info));
}

HICON Win32Backend::IconFromResource(WORD id) { return ::LoadIconA(m_instance, MAKEINTRESOURCEA(id)); }

int Win32Backend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  return ::MessageBoxA(owner, text, caption, type);
}

BOOL Win32Backend::CallHelpEngine(HWND window, const char* helpFile, UINT command, DWORD_PTR data) {
  // The help engine cannot be called for a topic in a file that is not
  // there: it would start and then only report the missing file in a box of
  // its own (or, where no engine is installed, a box about that), and
  // WinHelp would still report success.  The program tells the user itself.
  if (command != HELP_QUIT) {
    const DWORD attributes = ::GetFileAttributesA(helpFile);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      return FALSE;
    }
  }
  return ::WinHelpA(window, helpFile, command, data);
}

std::string Win32Backend::ModulePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameA(m_instance, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

ClipboardCopy Win32Backend::CopyToClipboard(HWND window, const RECT& picture, const char* text) {
  return WindowClipboard::Copy(window, picture, text);
}

// Active Accessibility has no way of its own to speak a sentence once: the
// focused plot's description is what a screen reader speaks, so it is the
// change's sentence while the plot keeps the focus (SpokenDescription).
void Win32Backend::DescribeClientArea(HWND window, const char* name, const char* description, const char* announcement,
                                      bool takesFocus) {
  m_plots.Describe(window, name, description, announcement != nullptr ? announcement : "", takesFocus);
}

}  // namespace fw
