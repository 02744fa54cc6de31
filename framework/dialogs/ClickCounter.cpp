#include "ClickCounter.h"

#include <cstdlib>

namespace fw {

bool ClickCounter::IsDoubleClick(const Press& press) {
  if (press.button != MouseButton::Left) {
    return false;
  }
  bool isDouble = false;
  if (m_last && !m_last->wasDouble) {
    const int distance = press.tap ? kDoubleTapDistance : kDoubleClickDistance;
    const bool closeBy =
        std::abs(press.at.x - m_last->at.x) <= distance && std::abs(press.at.y - m_last->at.y) <= distance;
    // Unsigned, so that a clock that wrapped between the presses still
    // gives their distance in time.
    const bool soon = press.count > 0 ? press.count >= 2 : press.time - m_last->time <= kDoubleClickTime;
    isDouble = closeBy && soon;
  }
  m_last = Last{press.at, press.time, isDouble};
  return isDouble;
}

}  // namespace fw
