#pragma once

#include "AfxTypes.h"

namespace fw {

// The mouse buttons, numbered as the page's script numbers them (the DOM's
// MouseEvent.button).
enum class MouseButton : int {
  Left = 0,
  Middle = 1,
  Right = 2,
};

// One event of the pointer over a dialog, as a backend reads it from its
// window system, before the dialog manager decides where it goes: a mouse
// button pressed (the second press of a double click on its own), released,
// or the pointer moved; where, in the client area's logical pixels; and the
// buttons held and the modifiers with it (MK_ flags).
struct PointerEvent {
  enum class Action : int {
    Move = 0,
    Press = 1,
    DoubleClick = 2,
    Release = 3,
  };

  Action action = Action::Move;
  MouseButton button = MouseButton::Left;  // the one pressed or released; none for a move
  POINT at{};
  WPARAM keys = 0;

  [[nodiscard]] bool IsPress() const { return action == Action::Press || action == Action::DoubleClick; }
  // The window message the client area gets for it.  The backends tell a
  // double click of the left button only.
  [[nodiscard]] UINT Message() const;
  [[nodiscard]] LPARAM Position() const { return MAKELPARAM(at.x, at.y); }
};

}  // namespace fw
