#pragma once

// The dialog manager's keyboard rules, without a window system.
//
// A backend translates a native key press into a KeyStroke, asks
// DialogKeyboard::Translate what the press means in a dialog laid out by
// DialogLayout with the focus on a given control, and carries the answer
// out.  The rules keep no state: the answer depends only on the layout, the
// focused control and the press itself, so a press means the same whether it
// comes from the keyboard or from another program, and whatever came before.
//
//   Tab, Shift+Tab          focus to the next / previous focusable tab stop,
//                           cycling
//   arrow keys              focus to the next / previous focusable control
//                           of the focused control's group, cycling
//   Enter                   click the focused push button, else the default
//                           push button, else IDOK
//   Space                   click the focused push button
//   Escape                  click IDCANCEL (there need be no such button)
//   a mnemonic letter       with or without Alt: focus and click that push
//                           button; a static text's mnemonic moves the focus
//                           to the next focusable control after it
//   F1                      help (without Shift, Ctrl and Alt)
//   Alt+F4                  close (the window menu's Close)
//   Alt+Space, Shift+F10,   the window menu
//   the Menu key
//
// Ctrl with a letter or Enter means nothing to a dialog.
//
// Before these rules the dialog's window sees the press as a key message
// (WindowMessage) and may take it for itself; the rules then never see it.

#include <optional>

#include "AfxTypes.h"
#include "DialogLayout.h"

namespace fw {

enum class DialogKey {
  Other,
  Character,  // a printable character, in KeyStroke::character
  Tab,
  Enter,  // Return or the keypad's Enter
  Escape,
  Space,
  Left,
  Right,
  Up,
  Down,
  F1,
  F4,
  F10,
  Menu,  // the context-menu key
  Insert,
  Delete,
};

struct KeyStroke {
  DialogKey key = DialogKey::Other;
  char character = 0;  // Character: the character typed, code page 1252, any case
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  // The logo key (Super): its combinations are the desktop's, so a press
  // with it held is nothing to the program, not even to the window.
  bool logo = false;
};

struct DialogAction {
  enum class Kind {
    Nothing,     // the press means nothing to the dialog
    Click,       // WM_COMMAND with `id` (BN_CLICKED), after focusing `focus`
    Focus,       // move the focus to control `focus`
    Help,        // the help command
    Close,       // the window menu's Close (SC_CLOSE)
    SystemMenu,  // open the window menu
  };
  Kind kind = Kind::Nothing;
  int id = 0;      // Click: the command id
  int focus = -1;  // Click, Focus: index of the control to focus, or -1 to leave the focus

  bool operator==(const DialogAction&) const = default;
};

// A key message for the dialog's window: WM_KEYDOWN with a virtual-key
// code, or WM_CHAR or WM_SYSCHAR with a character of code page 1252.
struct WindowKeyMessage {
  UINT message = 0;
  WPARAM wParam = 0;

  bool operator==(const WindowKeyMessage&) const = default;
};

class DialogKeyboard {
 public:
  // `focused` is the index in layout.controls of the control with the focus,
  // or -1.
  static DialogAction Translate(const DialogLayout& layout, int focused, const KeyStroke& stroke);

  // The message a press comes to the dialog's window as, as on Windows: a
  // character typed without Ctrl is WM_CHAR, with Alt WM_SYSCHAR, any other
  // key with a virtual key WM_KEYDOWN.  Any other press with Alt is a system
  // key, which only the rules above take, and so is a key without a virtual
  // key here.
  static std::optional<WindowKeyMessage> WindowMessage(const KeyStroke& stroke);
};

}  // namespace fw
