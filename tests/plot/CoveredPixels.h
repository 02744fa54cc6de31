#pragma once

#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

#include "RecordingDevice.h"

// The client pixels that recorded drawing calls cover, by the platforms'
// rules: a rectangle fills left..right-1, top..bottom-1, and a pen of width
// w centred on that edge reaches w / 2 further out on the left and top and
// the rest of w less one on the right and bottom; a line along an axis
// covers, across it, the pixels from its own less w / 2 for w pixels, as far
// past its ends, and a thin line leaves out its end point.
class CoveredPixels {
 public:
  // The pixels of `calls` from `first` on.
  CoveredPixels(const std::vector<fw::RecordedCall>& calls, std::size_t first) {
    int x = 0;
    int y = 0;
    for (std::size_t i = first; i < calls.size(); ++i) {
      const fw::RecordedCall& call = calls[i];
      const int w = std::max(call.pen.width, 1);
      if (call.kind == fw::RecordedCall::Kind::Rectangle) {
        const int r = std::max(call.a, call.c) - 1;
        const int b = std::max(call.b, call.d) - 1;
        AddBox(std::min(call.a, call.c) - w / 2, std::min(call.b, call.d) - w / 2, r + w - 1 - w / 2,
               b + w - 1 - w / 2);
      } else if (call.kind == fw::RecordedCall::Kind::LineTo && (call.a == x || call.b == y)) {
        int toX = call.a;
        int toY = call.b;
        if (w == 1) {
          toX -= (toX > x) - (toX < x);
          toY -= (toY > y) - (toY < y);
        }
        AddBox(std::min(x, toX) - w / 2, std::min(y, toY) - w / 2, std::max(x, toX) - w / 2 + w - 1,
               std::max(y, toY) - w / 2 + w - 1);
      }
      if (call.kind == fw::RecordedCall::Kind::MoveTo || call.kind == fw::RecordedCall::Kind::LineTo) {
        x = call.a;
        y = call.b;
      }
    }
  }

  [[nodiscard]] bool Has(int x, int y) const { return m_pixels.count({x, y}) != 0; }
  [[nodiscard]] bool Empty() const { return m_pixels.empty(); }
  // The bounding box, its sides included.
  [[nodiscard]] int Left() const { return m_left; }
  [[nodiscard]] int Top() const { return m_top; }
  [[nodiscard]] int Right() const { return m_right; }
  [[nodiscard]] int Bottom() const { return m_bottom; }

 private:
  void AddBox(int left, int top, int right, int bottom) {
    for (int x = left; x <= right; ++x) {
      for (int y = top; y <= bottom; ++y) {
        m_pixels.insert({x, y});
        m_left = std::min(m_left, x);
        m_top = std::min(m_top, y);
        m_right = std::max(m_right, x);
        m_bottom = std::max(m_bottom, y);
      }
    }
  }

  std::set<std::pair<int, int>> m_pixels;
  int m_left = INT_MAX;
  int m_top = INT_MAX;
  int m_right = INT_MIN;
  int m_bottom = INT_MIN;
};
