/*
 * Holds a screenshot as row-major 0xRRGGBB values, answers pixel counts over rectangles, and saves
 * or loads the picture as PPM or PNG through libpng's simplified API.
 */
#include "Image.h"

#include <png.h>

#include <algorithm>
#include <fstream>
#include <set>

Image::Image(int width, int height, std::vector<std::uint32_t> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {}

std::uint32_t Image::At(int x, int y) const {
  if (!Contains(x, y)) {
    // Off-image pixels read as 0xFF000000, which LoadPng never produces because its top byte is
    // always zero. So a count of black (0x000000) never includes pixels beyond an edge.
    return 0xFF000000U;
  }
  return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

// The rectangle is half-open: (x-2, y-2, x+3, y+3) covers 5 x 5 = 25 pixels around (x, y).
int Image::Count(int left, int top, int right, int bottom, std::uint32_t colour) const {
  int count = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (At(x, y) == colour) {
        ++count;
      }
    }
  }
  return count;
}

int Image::DistinctColours(int left, int top, int right, int bottom, int limit) const {
  std::set<std::uint32_t> colours;
  // The bounds are clamped to the image, so the off-image value is never counted. The result is
  // the smaller of the distinct count and `limit`.
  for (int y = std::max(top, 0); y < std::min(bottom, m_height); ++y) {
    for (int x = std::max(left, 0); x < std::min(right, m_width); ++x) {
      colours.insert(At(x, y));
      if (static_cast<int>(colours.size()) >= limit) {
        return limit;
      }
    }
  }
  return static_cast<int>(colours.size());
}

bool Image::SavePpm(const std::string& path) const {
  std::ofstream out(path, std::ios::binary);
  // P6 is binary RGB with a maximum of 255; each pixel's top byte is dropped.
  out << "P6\n" << m_width << ' ' << m_height << "\n255\n";
  for (const std::uint32_t pixel : m_pixels) {
    const char rgb[3] = {static_cast<char>((pixel >> 16) & 0xFF), static_cast<char>((pixel >> 8) & 0xFF),
                         static_cast<char>(pixel & 0xFF)};
    out.write(rgb, 3);
  }
  return static_cast<bool>(out);
}

bool Image::SavePng(const std::string& path) const {
  std::vector<unsigned char> rgb;
  rgb.reserve(m_pixels.size() * 3);
  for (const std::uint32_t pixel : m_pixels) {
    rgb.push_back(static_cast<unsigned char>((pixel >> 16) & 0xFF));
    rgb.push_back(static_cast<unsigned char>((pixel >> 8) & 0xFF));
    rgb.push_back(static_cast<unsigned char>(pixel & 0xFF));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(m_width);
  image.height = static_cast<png_uint_32>(m_height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 lets libpng derive it from the width and RGB format. A non-zero return means
  // the file was written.
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

Image Image::LoadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    return {};
  }
  // Set before PNG_IMAGE_SIZE so that libpng converts any stored format to 3 bytes per pixel and
  // the buffer fits it.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    return {};
  }
  std::vector<std::uint32_t> pixels(rgb.size() / 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] = (std::uint32_t{rgb[3 * i]} << 16) | (std::uint32_t{rgb[3 * i + 1]} << 8) | rgb[3 * i + 2];
  }
  return {static_cast<int>(image.width), static_cast<int>(image.height), std::move(pixels)};
}
