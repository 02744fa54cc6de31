/*
 * Turns an icon group's 32- and 16-pixel images into FLTK images, converting packed ARGB to RGBA
 * bytes that the icon keeps alive for its images. Load gives null without a 32-pixel image and
 * keeps the small one only when its width differs. Big(size) makes a resized copy once per size
 * and caches it.
 */
#include "NativeIcon.h"

namespace fw {

std::unique_ptr<Fl_RGB_Image> NativeIcon::MakeImage(const IconResource::Image& image, Pixels& pixels) {
  pixels.rgba.resize(image.argb.size() * 4);
  for (std::size_t i = 0; i < image.argb.size(); ++i) {
    const std::uint32_t p = image.argb[i];
    // For p = 0x80FF0000 the bytes are FF, 00, 00, then alpha 80.
    pixels.rgba[4 * i + 0] = static_cast<unsigned char>((p >> 16) & 0xFF);
    pixels.rgba[4 * i + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
    pixels.rgba[4 * i + 2] = static_cast<unsigned char>(p & 0xFF);
    pixels.rgba[4 * i + 3] = static_cast<unsigned char>((p >> 24) & 0xFF);
  }
  // The image refers to the pixels, which live as long as the icon.
  return std::make_unique<Fl_RGB_Image>(pixels.rgba.data(), image.width, image.height, 4);
}

std::unique_ptr<NativeIcon> NativeIcon::Load(const ResFile& resources, WORD groupId) {
  const std::optional<IconResource::Image> big = IconResource::Load(resources, groupId, 32);
  if (!big) {
    return nullptr;
  }
  auto icon = std::unique_ptr<NativeIcon>(new NativeIcon());
  icon->m_big = MakeImage(*big, icon->m_bigPixels);
  const std::optional<IconResource::Image> small = IconResource::Load(resources, groupId, 16);
  // A small image as wide as the big one is dropped; Small() then gives the big one.
  if (small && small->width != big->width) {
    icon->m_small = MakeImage(*small, icon->m_smallPixels);
  }
  return icon;
}

Fl_RGB_Image* NativeIcon::Big(int size) {
  if (m_big == nullptr || size == m_big->w()) {
    return m_big.get();
  }
  // The first call for a size inserts an empty entry that is filled below; Big(48) makes and
  // caches a copy, Big(32) gives the image itself.
  auto& scaled = m_scaled[size];
  if (scaled == nullptr) {
    scaled.reset(m_big->copy(size, size));
  }
  return static_cast<Fl_RGB_Image*>(scaled.get());
}

}  // namespace fw
