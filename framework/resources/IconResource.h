#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ResFile.h"

namespace fw {

// Icons as the resource compiler stores them: an RT_GROUP_ICON directory that
// lists the images, each of them an RT_ICON resource holding a device-
// independent bitmap (BITMAPINFOHEADER with twice the image height, palette,
// colour bitmap and the 1-bit AND mask, both bottom-up).
class IconResource {
 public:
  // One GRPICONDIRENTRY. A width or height of 0 stands for 256.
  struct GroupEntry {
    int width = 0;
    int height = 0;
    std::uint8_t colorCount = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytesInRes = 0;
    std::uint16_t id = 0;  // the RT_ICON resource of the image
  };

  // A decoded image: pixels row by row from the top, each 0xAARRGGBB.
  // Pixels the AND mask marks transparent are 0x00000000. A 32-bit image
  // with a non-zero alpha channel uses that channel instead of the mask.
  struct Image {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::vector<std::uint32_t> argb;

    std::uint32_t Pixel(int px, int py) const {
      return argb[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)];
    }
  };

  // Images larger than this are refused as corrupt; icons go up to 256.
  static constexpr int kMaxSize = 1024;

  static std::optional<std::vector<GroupEntry>> ParseGroup(std::span<const std::byte> bytes);

  // Decodes an uncompressed image of 1, 4, 8, 24 or 32 bits per pixel.
  static std::optional<Image> Decode(std::span<const std::byte> bytes);

  // The entry whose width is closest to the wanted size; of equally close
  // ones the larger image (shrinking looks better than enlarging), then the
  // one with more colours.
  static std::optional<GroupEntry> ChooseClosest(const std::vector<GroupEntry>& entries, int wantedSize);

  // Finds icon group groupId, chooses its image closest to wantedSize and
  // decodes it.
  static std::optional<Image> Load(const ResFile& resources, std::uint16_t groupId, int wantedSize);
};

}  // namespace fw
