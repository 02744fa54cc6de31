/*
 * Turns icon resources into ARGB pixel arrays. Load finds an RT_GROUP_ICON directory in a ResFile,
 * ParseGroup lists its images, ChooseClosest picks one by width and Decode converts that RT_ICON
 * bitmap. A failure at any step, including a missing resource, makes Load return nothing. Decode
 * checks the header, and that the palette, colour rows and mask rows fit in the bytes, before
 * reading any pixel. It then converts the colours and applies the mask in a second pass.
 */
#include "IconResource.h"

#include <cstdlib>

#include "ByteReader.h"

namespace fw {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::uint32_t kBiRgb = 0;

// Rows are padded to a multiple of four bytes: 20 pixels at 4 bits need 80 bits, rounded up to 96,
// so 12 bytes.
std::size_t RowStride(std::size_t width, std::size_t bitCount) { return ((width * bitCount + 31) / 32) * 4; }

std::uint32_t Opaque(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
}

std::uint8_t ByteAt(std::span<const std::byte> bytes, std::size_t offset) {
  return std::to_integer<std::uint8_t>(bytes[offset]);
}

}  // namespace

std::optional<std::vector<IconResource::GroupEntry>> IconResource::ParseGroup(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  const auto reserved = reader.U16();
  const auto type = reader.U16();
  const auto count = reader.U16();
  // Only the type is checked, and it must be 1 for icons.
  if (!reserved || !type || !count || *type != kIconType) {
    return std::nullopt;
  }
  std::vector<GroupEntry> entries;
  for (std::uint16_t i = 0; i < *count; ++i) {
    const auto width = reader.U8();
    const auto height = reader.U8();
    const auto colorCount = reader.U8();
    const auto entryReserved = reader.U8();
    const auto planes = reader.U16();
    const auto bitCount = reader.U16();
    const auto bytesInRes = reader.U32();
    const auto id = reader.U16();
    if (!width || !height || !colorCount || !entryReserved || !planes || !bitCount || !bytesInRes || !id) {
      return std::nullopt;
    }
    GroupEntry entry;
    // A stored 0 stands for 256.
    entry.width = *width == 0 ? 256 : *width;
    entry.height = *height == 0 ? 256 : *height;
    entry.colorCount = *colorCount;
    entry.planes = *planes;
    entry.bitCount = *bitCount;
    entry.bytesInRes = *bytesInRes;
    entry.id = *id;
    entries.push_back(entry);
  }
  return entries;
}

std::optional<IconResource::Image> IconResource::Decode(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  const auto headerSize = reader.U32();
  const auto width = reader.I32();
  const auto doubleHeight = reader.I32();
  const auto planes = reader.U16();
  const auto bitCount = reader.U16();
  const auto compression = reader.U32();
  reader.Skip(12);  // image size, resolution
  const auto colorsUsed = reader.U32();
  if (!headerSize || !width || !doubleHeight || !planes || !bitCount || !compression || !colorsUsed) {
    return std::nullopt;
  }
  // The header height covers both the colour bitmap and the mask, so 64 means a 32-row image.
  const int height = *doubleHeight / 2;
  const int bpp = *bitCount;
  if (*headerSize < 40 || *compression != kBiRgb || *width <= 0 || *width > kMaxSize || height <= 0 ||
      height > kMaxSize || !(bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32)) {
    return std::nullopt;
  }
  // Images of 8 bits or less carry a palette of colorsUsed entries, or 2^bpp entries when
  // colorsUsed is 0 (16 for 4 bits). Deeper images have no palette.
  const std::size_t paletteSize = bpp <= 8 ? (*colorsUsed != 0 ? *colorsUsed : (1u << bpp)) : 0;
  if (paletteSize > 256) {
    return std::nullopt;
  }
  // Checked first, so that the sums below cannot overflow even with a 32-bit size_t.
  if (*headerSize > bytes.size()) {
    return std::nullopt;
  }
  const auto w = static_cast<std::size_t>(*width);
  const auto h = static_cast<std::size_t>(height);
  const std::size_t colourStride = RowStride(w, static_cast<std::size_t>(bpp));
  const std::size_t maskStride = RowStride(w, 1);
  const std::size_t paletteOffset = *headerSize;
  const std::size_t colourOffset = paletteOffset + paletteSize * 4;
  const std::size_t maskOffset = colourOffset + colourStride * h;
  // The whole mask, and with it the palette and colour rows before it, must lie inside the bytes;
  // the pixel loops then index without further checks.
  if (maskOffset + maskStride * h > bytes.size()) {
    return std::nullopt;
  }

  Image image;
  image.width = *width;
  image.height = height;
  image.bitCount = bpp;
  image.argb.assign(w * h, 0);
  bool anyAlpha = false;
  for (std::size_t row = 0; row < h; ++row) {
    // Rows are stored from the bottom up.
    const std::size_t colourRow = colourOffset + (h - 1 - row) * colourStride;
    for (std::size_t col = 0; col < w; ++col) {
      std::uint32_t pixel = 0;
      if (bpp <= 8) {
        const std::size_t bit = col * static_cast<std::size_t>(bpp);
        // Pixels are packed from the high bits. At 4 bits, column 0 shifts by 4 and column 1 by 0;
        // at 1 bit, column 3 shifts by 4.
        const unsigned shift = static_cast<unsigned>(8 - bpp - static_cast<int>(bit % 8));
        const unsigned index = (ByteAt(bytes, colourRow + bit / 8) >> shift) & ((1u << bpp) - 1);
        // An index beyond the palette's own entries rejects the image rather than reading past the
        // palette.
        if (index >= paletteSize) {
          return std::nullopt;
        }
        const std::size_t entry = paletteOffset + index * 4;
        // Palette entries are stored blue, green, red, and so are the 24- and 32-bit pixels below.
        pixel = Opaque(ByteAt(bytes, entry + 2), ByteAt(bytes, entry + 1), ByteAt(bytes, entry));
      } else {
        const std::size_t at = colourRow + col * static_cast<std::size_t>(bpp / 8);
        pixel = Opaque(ByteAt(bytes, at + 2), ByteAt(bytes, at + 1), ByteAt(bytes, at));
        if (bpp == 32) {
          const std::uint8_t alpha = ByteAt(bytes, at + 3);
          // Records whether any pixel has alpha; an all-zero alpha channel is treated as absent,
          // and the mask is used instead.
          anyAlpha = anyAlpha || alpha != 0;
          pixel = (pixel & 0x00FFFFFFu) | (std::uint32_t{alpha} << 24);
        }
      }
      image.argb[row * w + col] = pixel;
    }
  }
  for (std::size_t row = 0; row < h; ++row) {
    const std::size_t maskRow = maskOffset + (h - 1 - row) * maskStride;
    for (std::size_t col = 0; col < w; ++col) {
      std::uint32_t& pixel = image.argb[row * w + col];
      if (bpp == 32 && anyAlpha) {
        continue;
      }
      const bool transparent = ((ByteAt(bytes, maskRow + col / 8) >> (7 - col % 8)) & 1u) != 0;
      // A set mask bit makes the pixel fully transparent black; a clear bit forces full opacity.
      pixel = transparent ? 0u : (pixel | 0xFF000000u);
    }
  }
  return image;
}

std::optional<IconResource::GroupEntry> IconResource::ChooseClosest(const std::vector<GroupEntry>& entries,
                                                                    int wantedSize) {
  const GroupEntry* best = nullptr;
  for (const GroupEntry& entry : entries) {
    if (best == nullptr) {
      best = &entry;
      continue;
    }
    // Only widths are compared; heights play no part.
    const int distance = std::abs(entry.width - wantedSize);
    const int bestDistance = std::abs(best->width - wantedSize);
    // With a wanted size of 24 and widths 16 and 32, both are 8 away, so 32 wins; between equal
    // widths, the higher bit count wins.
    if (distance < bestDistance ||
        (distance == bestDistance &&
         (entry.width > best->width || (entry.width == best->width && entry.bitCount > best->bitCount)))) {
      best = &entry;
    }
  }
  if (best == nullptr) {
    return std::nullopt;
  }
  return *best;
}

std::optional<IconResource::Image> IconResource::Load(const ResFile& resources, std::uint16_t groupId, int wantedSize) {
  const auto group = resources.Find(kRtGroupIcon, groupId);
  const auto entries = group ? ParseGroup(*group) : std::nullopt;
  const auto chosen = entries ? ChooseClosest(*entries, wantedSize) : std::nullopt;
  const auto data = chosen ? resources.Find(kRtIcon, chosen->id) : std::nullopt;
  if (!data) {
    return std::nullopt;
  }
  return Decode(*data);
}

}  // namespace fw
