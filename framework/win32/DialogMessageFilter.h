#pragma once

#include "AfxTypes.h"

namespace fw {

// Watches the messages of every dialog's modal loop, the backend's own and
// the system's (a WH_MSGFILTER hook, code MSGF_DIALOGBOX), before they are
// dispatched.
//
// A key message (WM_KEYDOWN, WM_CHAR, WM_SYSCHAR) in one of the program's dialogs goes
// first to the dialog's window object (fw::PreTranslateKey), so that the
// dialog may take keys, the arrow keys among them, before the dialog manager
// (IsDialogMessage) does.
//
// F1 without Shift, Ctrl or Alt in one of the program's dialogs becomes the
// framework's help command, sent to the dialog that holds the focus; the key
// never reaches the focused control.  F1 in a window that is not one of the
// program's dialogs (a message box) is left to the system.
class DialogMessageFilter {
 public:
  DialogMessageFilter();
  DialogMessageFilter(const DialogMessageFilter&) = delete;
  DialogMessageFilter& operator=(const DialogMessageFilter&) = delete;
  ~DialogMessageFilter();

 private:
  static LRESULT CALLBACK Filter(int code, WPARAM wParam, LPARAM lParam);
  static bool WindowKey(const MSG& msg);
  static bool HelpKey(const MSG& msg);
  // The program's dialog that `msg` was sent to or to one of its controls,
  // or null.
  static HWND ProgramDialog(const MSG& msg);

  HHOOK m_hook;
};

}  // namespace fw
