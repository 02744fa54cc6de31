#include "KeyStrokes.h"

#include <X11/keysym.h>

namespace fw {

namespace {

DialogKey KeyOf(KeySym symbol) {
  switch (symbol) {
    case XK_Tab:
    case XK_ISO_Left_Tab:
      return DialogKey::Tab;
    case XK_Return:
    case XK_KP_Enter:
      return DialogKey::Enter;
    case XK_Escape:
      return DialogKey::Escape;
    case XK_space:
      return DialogKey::Space;
    case XK_Left:
    case XK_KP_Left:
      return DialogKey::Left;
    case XK_Right:
    case XK_KP_Right:
      return DialogKey::Right;
    case XK_Up:
    case XK_KP_Up:
      return DialogKey::Up;
    case XK_Down:
    case XK_KP_Down:
      return DialogKey::Down;
    case XK_F1:
      return DialogKey::F1;
    case XK_F4:
      return DialogKey::F4;
    case XK_F10:
      return DialogKey::F10;
    case XK_Menu:
      return DialogKey::Menu;
    default:
      // Latin-1 keysyms are their characters, which code page 1252 shares
      // from 0xA0 on.
      if ((symbol > XK_space && symbol <= XK_asciitilde) || (symbol >= XK_nobreakspace && symbol <= XK_ydiaeresis)) {
        return DialogKey::Character;
      }
      return DialogKey::Other;
  }
}

}  // namespace

KeyStroke StrokeOfXKey(const XKeyEvent& event) {
  XKeyEvent copy = event;
  const KeySym symbol = XLookupKeysym(&copy, 0);
  KeyStroke stroke;
  stroke.key = KeyOf(symbol);
  if (stroke.key == DialogKey::Character) {
    stroke.character = static_cast<char>(symbol);
  }
  stroke.shift = (event.state & ShiftMask) != 0;
  // The logo key's combinations belong to the desktop; with it held a key
  // is nothing to a dialog, as with Ctrl.
  stroke.ctrl = (event.state & (ControlMask | Mod4Mask)) != 0;
  stroke.alt = (event.state & Mod1Mask) != 0;
  return stroke;
}

}  // namespace fw
