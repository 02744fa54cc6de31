#include "KeyStrokes.h"

#include <FL/Fl.H>

namespace fw {

namespace {

DialogKey KeyOf(int key) {
  switch (key) {
    case FL_Tab:
      return DialogKey::Tab;
    case FL_Enter:
    case FL_KP_Enter:
      return DialogKey::Enter;
    case FL_Escape:
      return DialogKey::Escape;
    case ' ':
      return DialogKey::Space;
    case FL_Left:
      return DialogKey::Left;
    case FL_Right:
      return DialogKey::Right;
    case FL_Up:
      return DialogKey::Up;
    case FL_Down:
      return DialogKey::Down;
    case FL_F + 1:
      return DialogKey::F1;
    case FL_F + 4:
      return DialogKey::F4;
    case FL_F + 10:
      return DialogKey::F10;
    case FL_Menu:
      return DialogKey::Menu;
    default:
      // FLTK reports a character key by its unshifted Latin-1 keysym,
      // which code page 1252 shares from 0xA0 on.
      if ((key > ' ' && key < 0x7F) || (key >= 0xA0 && key <= 0xFF)) {
        return DialogKey::Character;
      }
      return DialogKey::Other;
  }
}

}  // namespace

KeyStroke StrokeOfEvent() {
  const int key = Fl::event_key();
  const int state = Fl::event_state();
  KeyStroke stroke;
  stroke.key = KeyOf(key);
  if (stroke.key == DialogKey::Character) {
    stroke.character = static_cast<char>(key);
  }
  stroke.shift = (state & FL_SHIFT) != 0;
  // The logo key's combinations belong to the desktop; with it held a key
  // is nothing to a dialog, as with Ctrl.
  stroke.ctrl = (state & (FL_CTRL | FL_META)) != 0;
  stroke.alt = (state & FL_ALT) != 0;
  return stroke;
}

}  // namespace fw
