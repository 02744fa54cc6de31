/*
 * Turns a top-down buffer of 8-bit RGB pixels into the bytes of a PNG file held in memory. Encode
 * checks the buffer's size, creates libpng's write and info structures and routes libpng's output
 * through Append into a local vector. Write then emits the header, the rows and the end inside a
 * setjmp guard, and any failure leaves Encode returning an empty vector.
 */
#include "PngEncoder.h"

#include <png.h>

#include <cstddef>

namespace fw {

namespace {

// libpng's write callback: the io pointer is the vector Encode registered with png_set_write_fn,
// and each chunk of output is appended to its end.
void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Output goes to memory, so libpng's flush request has nothing to do.
void NoFlush(png_structp /*png*/) {}

// libpng reports errors by longjmp: nothing here has a destructor to skip.
bool Write(png_structp png, png_infop info, int width, int height, const std::uint8_t* rgb) {
  // A libpng error jumps back here with a nonzero value, which turns the failure into a false
  // return.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows are packed with no padding: a picture 100 pixels wide gives 300 bytes per row.
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  for (int row = 0; row < height; ++row) {
    png_write_row(png, rgb + static_cast<std::size_t>(row) * stride);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(int width, int height, const std::vector<std::uint8_t>& rgb) {
  // A buffer must hold exactly width x height x 3 bytes, e.g. 24 for 4 x 2, so Write never reads
  // past it.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3) {
    return {};
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) {
    return {};
  }
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> out;
  bool written = false;
  if (info != nullptr) {
    png_set_write_fn(png, &out, &Append, &NoFlush);
    written = Write(png, info, width, height, rgb.data());
  }
  png_destroy_write_struct(&png, &info);
  if (!written) {
    out.clear();
  }
  return out;
}

}  // namespace fw
