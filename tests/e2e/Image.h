#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// A screenshot: 0xRRGGBB pixels, row by row from the top-left corner.
class Image {
 public:
  Image() = default;
  Image(int width, int height, std::vector<std::uint32_t> pixels);

  [[nodiscard]] int Width() const { return m_width; }
  [[nodiscard]] int Height() const { return m_height; }
  [[nodiscard]] bool Empty() const { return m_pixels.empty(); }
  [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
  // The pixel at (x, y); 0xFF000000 (no colour) outside the image.
  [[nodiscard]] std::uint32_t At(int x, int y) const;
  [[nodiscard]] bool IsBlack(int x, int y) const { return At(x, y) == 0x000000; }
  [[nodiscard]] bool IsWhite(int x, int y) const { return At(x, y) == 0xFFFFFF; }

  // How many pixels of the rectangle [left, right) x [top, bottom) have the
  // colour.
  [[nodiscard]] int Count(int left, int top, int right, int bottom, std::uint32_t colour) const;
  // The number of distinct colours in the rectangle, up to `limit`.
  [[nodiscard]] int DistinctColours(int left, int top, int right, int bottom, int limit) const;

  bool operator==(const Image& other) const = default;

  // Writes a binary PPM, for diagnosis of a failed test.
  bool SavePpm(const std::string& path) const;
  // Writes a PNG, for the screenshot software centres show.
  bool SavePng(const std::string& path) const;
  // Reads a PNG, as RGB; an empty image if it cannot.
  static Image LoadPng(const std::string& path);

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<std::uint32_t> m_pixels;
};

// For test failure messages: the size, not the pixels.
inline void PrintTo(const Image& image, std::ostream* out) {
  *out << "image of " << image.Width() << " x " << image.Height() << " pixels";
}
