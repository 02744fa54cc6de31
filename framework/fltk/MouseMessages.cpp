/*
 * Turns FLTK's button events and an X event's state into the platform's mouse messages, with MK_
 * key flags and the position packed by MAKELPARAM. Button keeps the last left press's position and
 * whether it was a double click; a left press is a double click only when FLTK counts it as a
 * repeated click, it lies within kDoubleClickDistance of the last press on both axes, and that
 * press was not itself a double.
 */
#include "MouseMessages.h"

#include <FL/Fl.H>
#include <X11/X.h>

#include <cstdlib>

namespace fw {

namespace {

// The platform's double-click rectangle, in logical pixels.
constexpr int kDoubleClickDistance = 4;

// The key-state flags of a mouse message, from the buttons held and the
// modifiers.
WPARAM KeyFlags(bool left, bool middle, bool right, bool shift, bool control) {
  // Left with Shift held gives MK_LBUTTON | MK_SHIFT.
  return (left ? MK_LBUTTON : 0) | (middle ? MK_MBUTTON : 0) | (right ? MK_RBUTTON : 0) | (shift ? MK_SHIFT : 0) |
         (control ? MK_CONTROL : 0);
}

WPARAM EventKeyFlags() {
  const int state = Fl::event_state();
  return KeyFlags((state & FL_BUTTON1) != 0, (state & FL_BUTTON2) != 0, (state & FL_BUTTON3) != 0,
                  (state & FL_SHIFT) != 0, (state & FL_CTRL) != 0);
}

}  // namespace

std::optional<MouseMessages::Message> MouseMessages::Button(int event, int x, int y) {
  const LPARAM position = MAKELPARAM(x, y);
  const int button = Fl::event_button();
  const bool press = event == FL_PUSH;
  switch (button) {
    case FL_LEFT_MOUSE: {
      if (!press) {
        return Message{WM_LBUTTONUP, EventKeyFlags(), position};
      }
      // The second press of a double click is the double-click message; a
      // third press starts over.
      const bool near =
          std::abs(x - m_lastPressX) <= kDoubleClickDistance && std::abs(y - m_lastPressY) <= kDoubleClickDistance;
      // First press: clicks 0, WM_LBUTTONDOWN; second nearby: WM_LBUTTONDBLCLK; third: the last
      // was a double, so WM_LBUTTONDOWN again and the flag clears. The initial -100 position keeps
      // the first press from counting as near.
      const bool isDouble = Fl::event_clicks() > 0 && near && !m_lastPressDouble;
      m_lastPressDouble = isDouble;
      m_lastPressX = x;
      m_lastPressY = y;
      return Message{isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, EventKeyFlags(), position};
    }
    case FL_RIGHT_MOUSE:
      return Message{press ? WM_RBUTTONDOWN : WM_RBUTTONUP, EventKeyFlags(), position};
    case FL_MIDDLE_MOUSE:
      return Message{press ? WM_MBUTTONDOWN : WM_MBUTTONUP, EventKeyFlags(), position};
    default:
      // Any other button gives no message.
      return std::nullopt;
  }
}

MouseMessages::Message MouseMessages::Motion(unsigned int xState, int x, int y) {
  // Motion reads X's own masks, since it gets an X event's state rather than FLTK's.
  const WPARAM flags = KeyFlags((xState & Button1Mask) != 0, (xState & Button2Mask) != 0, (xState & Button3Mask) != 0,
                                (xState & ShiftMask) != 0, (xState & ControlMask) != 0);
  return Message{WM_MOUSEMOVE, flags, MAKELPARAM(x, y)};
}

}  // namespace fw
