/*
 * Translates FLTK button events and X motion states into PointerEvent values that carry
 * Windows-style MK_ key flags. Button maps FLTK's current button and reports FL_PUSH as a press
 * and any other event as a release. For a press it asks the ClickCounter member whether this is a
 * double click. Motion builds a move directly from an X event's state mask without going through
 * FLTK.
 */
#include "PointerInput.h"

#include <FL/Fl.H>
#include <FL/x.H>

namespace fw {

namespace {

// The key-state flags of a mouse message, from the buttons held and the
// modifiers.
WPARAM KeyFlags(bool left, bool middle, bool right, bool shift, bool control) {
  // Each held button or modifier sets its own bit, e.g. the left button with Shift gives
  // MK_LBUTTON | MK_SHIFT.
  return (left ? MK_LBUTTON : 0) | (middle ? MK_MBUTTON : 0) | (right ? MK_RBUTTON : 0) | (shift ? MK_SHIFT : 0) |
         (control ? MK_CONTROL : 0);
}

WPARAM EventKeyFlags() {
  const int state = Fl::event_state();
  return KeyFlags((state & FL_BUTTON1) != 0, (state & FL_BUTTON2) != 0, (state & FL_BUTTON3) != 0,
                  (state & FL_SHIFT) != 0, (state & FL_CTRL) != 0);
}

}  // namespace

std::optional<MouseButton> PointerInput::EventButton() {
  switch (Fl::event_button()) {
    case FL_LEFT_MOUSE:
      return MouseButton::Left;
    case FL_MIDDLE_MOUSE:
      return MouseButton::Middle;
    case FL_RIGHT_MOUSE:
      return MouseButton::Right;
    // Buttons outside the three, such as extra side buttons, yield no event.
    default:
      return std::nullopt;
  }
}

std::optional<PointerEvent> PointerInput::Button(int event, int x, int y) {
  const std::optional<MouseButton> button = EventButton();
  if (!button) {
    return std::nullopt;
  }
  // Starts as a release, and only FL_PUSH turns it into a press.
  PointerEvent pointer{PointerEvent::Action::Release, *button, POINT{x, y}, EventKeyFlags()};
  if (event == FL_PUSH) {
    pointer.action = PointerEvent::Action::Press;
  }
  if (pointer.action == PointerEvent::Action::Press) {
    // FLTK counts the clicks after the first (Fl::event_clicks) on the X
    // server's clock.
    const auto time = fl_xevent != nullptr && fl_xevent->type == ButtonPress
                          ? static_cast<std::uint32_t>(fl_xevent->xbutton.time)
                          : 0;
    // The time is 0 when the current X event is not a ButtonPress, and FLTK's count is raised by
    // one so that a first click counts as 1.
    if (m_clicks.IsDoubleClick({*button, POINT{x, y}, time, Fl::event_clicks() + 1, false})) {
      pointer.action = PointerEvent::Action::DoubleClick;
    }
  }
  return pointer;
}

PointerEvent PointerInput::Motion(unsigned int xState, int x, int y) {
  const WPARAM keys = KeyFlags((xState & Button1Mask) != 0, (xState & Button2Mask) != 0, (xState & Button3Mask) != 0,
                               (xState & ShiftMask) != 0, (xState & ControlMask) != 0);
  // A move always names MouseButton::Left; the buttons actually held are read from the key flags.
  return PointerEvent{PointerEvent::Action::Move, MouseButton::Left, POINT{x, y}, keys};
}

}  // namespace fw
