/*
 * Reads strings out of the string-table resources: LoadUtf16 finds the block that holds an id,
 * FromBlock walks that block's counted UTF-16 entries, and Load converts the result to code page
 * 1252.
 */
#include "StringTable.h"

#include "ByteReader.h"
#include "Codepage1252.h"

namespace fw {

namespace {
constexpr unsigned kStringsPerBlock = 16;
}

std::optional<std::u16string> StringTable::FromBlock(std::span<const std::byte> block, unsigned index) {
  if (index >= kStringsPerBlock) {
    return std::nullopt;
  }
  ByteReader reader(block);
  // Each entry is a 16-bit count of characters followed by that many UTF-16 units; a block that
  // ends before the wanted entry yields no string.
  for (unsigned i = 0;; ++i) {
    const auto length = reader.U16();
    if (!length) {
      return std::nullopt;
    }
    if (i == index) {
      const auto chars = reader.Bytes(std::size_t{*length} * 2);
      if (!chars || *length == 0) {
        return std::nullopt;
      }
      ByteReader text(*chars);
      std::u16string result;
      result.reserve(*length);
      while (const auto c = text.U16()) {
        result.push_back(static_cast<char16_t>(*c));
      }
      return result;
    }
    if (!reader.Skip(std::size_t{*length} * 2)) {
      return std::nullopt;
    }
  }
}

std::optional<std::u16string> StringTable::LoadUtf16(const ResFile& resources, std::uint16_t id) {
  // For example, id 35 lies in block 3 as entry 3.
  const auto blockId = static_cast<std::uint16_t>(id / kStringsPerBlock + 1);
  const auto block = resources.Find(kRtString, blockId);
  if (!block) {
    return std::nullopt;
  }
  return FromBlock(*block, id % kStringsPerBlock);
}

std::optional<std::string> StringTable::Load(const ResFile& resources, std::uint16_t id) {
  const auto text = LoadUtf16(resources, id);
  if (!text) {
    return std::nullopt;
  }
  return Codepage1252::FromUtf16(*text);
}

}  // namespace fw
