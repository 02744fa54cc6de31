#pragma once

#include <optional>

#include "PointerEvent.h"

namespace fw {

// FLTK's and X's mouse events as the dialog manager's pointer events:
// FLTK's press or release of a button, or an X motion event's state, at a
// position in logical pixels.  It keeps the one thing the platform keeps
// between presses, the last press, to tell a double click (a second left
// press close to the first) from a single one.
class PointerInput {
 public:
  // FLTK's current FL_PUSH or FL_RELEASE.
  std::optional<PointerEvent> Button(int event, int x, int y);
  // A move, with the buttons and modifiers of an X event's state.
  static PointerEvent Motion(unsigned int xState, int x, int y);
  // The mouse button of FLTK's current event, if it is one of the three.
  static std::optional<MouseButton> EventButton();

 private:
  bool m_lastPressDouble = false;
  int m_lastPressX = -100;
  int m_lastPressY = -100;
};

}  // namespace fw
