#pragma once

#include <optional>

#include "AfxTypes.h"

namespace fw {

// The window messages of mouse events: FLTK's press or release of a
// button, or an X motion event's state, at a position in logical pixels.
// It keeps the one thing the platform keeps between presses, the last
// press, to tell a double click (a second left press close to the first)
// from a single one.
class MouseMessages {
 public:
  struct Message {
    UINT message = 0;
    WPARAM flags = 0;
    LPARAM position = 0;
  };

  // FLTK's current FL_PUSH or FL_RELEASE.
  std::optional<Message> Button(int event, int x, int y);
  // WM_MOUSEMOVE with the key flags of an X event's state.
  static Message Motion(unsigned int xState, int x, int y);

 private:
  bool m_lastPressDouble = false;
  int m_lastPressX = -100;
  int m_lastPressY = -100;
};

}  // namespace fw
