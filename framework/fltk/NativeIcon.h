#pragma once

#include <FL/Fl_RGB_Image.H>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "AfxTypes.h"
#include "DialogStyle.h"
#include "IconResource.h"

namespace fw {

// An icon of the program's resources as FLTK images: the large (32 x 32)
// and the small (16 x 16) image of its group, with alpha from the mask,
// and enlarged copies of them for scaled screens.  HICON handles point to
// these.
class NativeIcon {
 public:
  static constexpr int kBigSize = DialogStyle::kIconSize;
  static constexpr int kSmallSize = DialogStyle::kSmallIconSize;

  static std::unique_ptr<NativeIcon> Load(const ResFile& resources, WORD groupId);

  [[nodiscard]] Fl_RGB_Image* Big() const { return m_big.get(); }
  [[nodiscard]] Fl_RGB_Image* Small() const { return m_small ? m_small.get() : m_big.get(); }
  // The large image at `size` pixels, from the nearest pixels of the image.
  Fl_RGB_Image* Big(int size);
  [[nodiscard]] HICON Handle() { return reinterpret_cast<HICON>(this); }
  static NativeIcon* FromHandle(HICON icon) { return reinterpret_cast<NativeIcon*>(icon); }

 private:
  struct Pixels {
    std::vector<unsigned char> rgba;
  };
  static std::unique_ptr<Fl_RGB_Image> MakeImage(const IconResource::Image& image, Pixels& pixels);

  Pixels m_bigPixels;
  Pixels m_smallPixels;
  std::unique_ptr<Fl_RGB_Image> m_big;
  std::unique_ptr<Fl_RGB_Image> m_small;
  std::map<int, std::unique_ptr<Fl_Image>> m_scaled;
};

}  // namespace fw
