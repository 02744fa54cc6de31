/*
 * Maps a pointer event to the mouse message the client area receives for it.
 */
#include "PointerEvent.h"

namespace fw {

UINT PointerEvent::Message() const {
  switch (action) {
    case Action::Move:
      return WM_MOUSEMOVE;
    case Action::Press:
    // Only the left button has a double-click message; a middle or right double click arrives as a
    // plain press.
    case Action::DoubleClick:
      switch (button) {
        case MouseButton::Left:
          return action == Action::DoubleClick ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
        case MouseButton::Middle:
          return WM_MBUTTONDOWN;
        case MouseButton::Right:
          return WM_RBUTTONDOWN;
      }
      break;
    case Action::Release:
      switch (button) {
        case MouseButton::Left:
          return WM_LBUTTONUP;
        case MouseButton::Middle:
          return WM_MBUTTONUP;
        case MouseButton::Right:
          return WM_RBUTTONUP;
      }
      break;
  }
  // Reached only for an action or button outside the enums, which then counts as a move.
  return WM_MOUSEMOVE;
}

}  // namespace fw
