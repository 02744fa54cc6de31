#pragma once

#include <cstdint>
#include <optional>

#include "PointerEvent.h"

namespace fw {

// The platform's double-click rule, for the backends that read single
// presses from their window system: the second press of the left button
// near the first and soon after it is a double click; a third press starts
// over.  "Soon" is the platform's own count of the click where it keeps one
// (its clock cannot be split by a busy program), else this counter's clock.
// Each window keeps its own counter.
class ClickCounter {
 public:
  // The second press within this time of the first, in milliseconds...
  static constexpr std::uint32_t kDoubleClickTime = 500;
  // ...and within this distance of it on either axis, in logical pixels; a
  // finger's tap lands less precisely.
  static constexpr int kDoubleClickDistance = 4;
  static constexpr int kDoubleTapDistance = 16;

  // A mouse button pressed, as the window system reports it.
  struct Press {
    MouseButton button = MouseButton::Left;
    POINT at{};              // client area, logical pixels
    std::uint32_t time = 0;  // milliseconds on the window system's clock, which may wrap
    // The window system's count of this click (1 a single one, 2 the second
    // of a double click, ...), or 0 where it counts none.
    int count = 0;
    bool tap = false;  // a touch, not a mouse
  };

  // Whether `press` is a double click.  Presses of the other buttons are
  // never one and leave the count alone.
  bool IsDoubleClick(const Press& press);

 private:
  struct Last {
    POINT at;
    std::uint32_t time;
    bool wasDouble;
  };
  std::optional<Last> m_last;
};

}  // namespace fw
