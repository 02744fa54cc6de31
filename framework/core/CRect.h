#pragma once

#include "AfxTypes.h"

class CRect : public RECT {
 public:
  CRect() : RECT{0, 0, 0, 0} {}
  CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}

  [[nodiscard]] int Width() const { return right - left; }
  [[nodiscard]] int Height() const { return bottom - top; }

  // Swaps the edges where needed so that width and height are not negative.
  void NormalizeRect() {
    if (left > right) {
      const auto t = left;
      left = right;
      right = t;
    }
    if (top > bottom) {
      const auto t = top;
      top = bottom;
      bottom = t;
    }
  }

  operator LPRECT() { return this; }
};
