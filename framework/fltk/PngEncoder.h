#pragma once

#include <cstdint>
#include <vector>

namespace fw {

// A picture as a PNG file's bytes, for the clipboard's `image/png`: 8-bit
// RGB, compressed (a plot is mostly one colour, so it shrinks to a small
// part of its pixels' size).
class PngEncoder {
 public:
  // `rgb`: `width` x `height` pixels, three bytes each, row by row from the
  // top.  Empty if libpng fails.
  static std::vector<std::uint8_t> Encode(int width, int height, const std::vector<std::uint8_t>& rgb);
};

}  // namespace fw
