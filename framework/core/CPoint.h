#pragma once

#include "AfxTypes.h"

class CPoint : public POINT {
 public:
  CPoint() : POINT{0, 0} {}
  CPoint(int px, int py) : POINT{px, py} {}

  // The client position packed into a mouse message's LPARAM: two signed
  // 16-bit halves, x low.
  static CPoint FromLParam(LPARAM l) {
    return CPoint(static_cast<std::int16_t>(l & 0xFFFF), static_cast<std::int16_t>((l >> 16) & 0xFFFF));
  }

  bool operator==(const CPoint& other) const { return x == other.x && y == other.y; }
};
