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
    case XK_Insert:
    case XK_KP_Insert:
      return DialogKey::Insert;
    case XK_Delete:
    case XK_KP_Delete:
      return DialogKey::Delete;
    default:
      // Latin-1 keysyms are their characters, which code page 1252 shares
      // from 0xA0 on.
      if ((symbol > XK_space && symbol <= XK_asciitilde) || (symbol >= XK_nobreakspace && symbol <= XK_ydiaeresis)) {
        return DialogKey::Character;
      }
      return DialogKey::Other;
  }
}

// The keypad's digits and signs are the characters they type.
char KeypadCharacter(KeySym symbol) {
  if (symbol >= XK_KP_0 && symbol <= XK_KP_9) {
    return static_cast<char>('0' + (symbol - XK_KP_0));
  }
  switch (symbol) {
    case XK_KP_Add:
      return '+';
    case XK_KP_Subtract:
      return '-';
    case XK_KP_Multiply:
      return '*';
    case XK_KP_Divide:
      return '/';
    default:
      return 0;
  }
}

// Whether the Num Lock key's modifier is among `state`.
bool NumLockOn(Display* display, unsigned int state) {
  const KeyCode numLock = XKeysymToKeycode(display, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(display);
  if (map == nullptr) {
    return false;
  }
  bool on = false;
  for (int modifier = 0; modifier < 8 && numLock != 0; ++modifier) {
    for (int k = 0; k < map->max_keypermod; ++k) {
      if (map->modifiermap[modifier * map->max_keypermod + k] == numLock && (state & (1U << modifier)) != 0) {
        on = true;
      }
    }
  }
  XFreeModifiermap(map);
  return on;
}

}  // namespace

KeyStroke StrokeOfXKey(const XKeyEvent& event) {
  XKeyEvent copy = event;
  KeySym symbol = XLookupKeysym(&copy, 0);
  const KeySym shifted = XLookupKeysym(&copy, 1);
  const bool shift = (event.state & ShiftMask) != 0;
  // A keypad key types its digit when Num Lock and Shift disagree, as X
  // has it; otherwise it is the cursor key of its first symbol.
  if (KeypadCharacter(shifted) != 0 && shift != NumLockOn(event.display, event.state)) {
    symbol = shifted;
  }
  KeyStroke stroke;
  stroke.key = KeyOf(symbol);
  if (const char keypad = KeypadCharacter(symbol); keypad != 0) {
    stroke.key = DialogKey::Character;
    stroke.character = keypad;
  } else if (stroke.key == DialogKey::Character) {
    // A character typed with Shift is the shifted one where that is a
    // character too ("+" on many layouts); letters keep their case apart.
    const bool shiftedCharacter = shift && KeyOf(shifted) == DialogKey::Character;
    stroke.character = static_cast<char>(shiftedCharacter ? shifted : symbol);
  }
  stroke.shift = (event.state & ShiftMask) != 0;
  stroke.ctrl = (event.state & ControlMask) != 0;
  stroke.alt = (event.state & Mod1Mask) != 0;
  stroke.logo = (event.state & Mod4Mask) != 0;
  return stroke;
}

}  // namespace fw
