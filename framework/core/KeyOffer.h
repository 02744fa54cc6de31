#pragma once

#include "AfxTypes.h"

namespace fw {

// The modifier keys held with a key press.
struct HeldKeys {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Offers a key message (WM_KEYDOWN, WM_CHAR, WM_SYSCHAR) to the window object of
// `window`, the dialog that takes the keyboard's input, before its dialog
// manager sees the press: CWnd::PreTranslateMessage, while AfxIsKeyHeld
// answers from `held`.  Returns whether the window took the message; a
// framework exception thrown meanwhile is reported as Deliver reports it,
// and the message counts as taken.  A window without an object (a message
// box) takes none.
bool PreTranslateKey(HWND window, UINT message, WPARAM wParam, HeldKeys held);

}  // namespace fw
