#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ResFile.h"

namespace fw {

// Strings of the string table. String n lives in the RT_STRING resource with
// id n / 16 + 1, as entry n % 16 of its sixteen counted UTF-16 strings. As with
// the window system's string loading, an entry of length zero is a string that
// does not exist.
class StringTable {
 public:
  // Entry index (0..15) of one RT_STRING block.
  static std::optional<std::u16string> FromBlock(std::span<const std::byte> block, unsigned index);

  static std::optional<std::u16string> LoadUtf16(const ResFile& resources, std::uint16_t id);

  // The string in code page 1252.
  static std::optional<std::string> Load(const ResFile& resources, std::uint16_t id);
};

}  // namespace fw
