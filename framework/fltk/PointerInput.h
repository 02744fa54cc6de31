#pragma once

#include <optional>

#include "ClickCounter.h"
#include "PointerEvent.h"

namespace fw {

// FLTK's and X's mouse events as the dialog manager's pointer events:
// FLTK's press or release of a button, or an X motion event's state, at a
// position in logical pixels.  Whether a press is a double click is the
// dialog layer's rule (ClickCounter), fed with FLTK's count of the click.
class PointerInput {
 public:
  // FLTK's current FL_PUSH or FL_RELEASE.
  std::optional<PointerEvent> Button(int event, int x, int y);
  // A move, with the buttons and modifiers of an X event's state.
  static PointerEvent Motion(unsigned int xState, int x, int y);
  // The mouse button of FLTK's current event, if it is one of the three.
  static std::optional<MouseButton> EventButton();

 private:
  ClickCounter m_clicks;
};

}  // namespace fw
