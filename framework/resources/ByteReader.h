#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "NameOrOrdinal.h"

namespace fw {

// A bounds-checked little-endian reader over a byte span, shared by the
// resource format readers. Every read either succeeds within the span or
// returns nothing and leaves the position unchanged.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::byte> data, std::size_t offset = 0);

  std::optional<std::uint8_t> U8();
  std::optional<std::uint16_t> U16();
  std::optional<std::uint32_t> U32();
  std::optional<std::int16_t> I16();
  std::optional<std::int32_t> I32();

  // A zero-terminated UTF-16 string; the terminator is consumed, not returned.
  std::optional<std::u16string> Utf16z();

  // A name-or-ordinal field (see NameOrOrdinal): 0x0000 for none, 0xFFFF and
  // a number, or a zero-terminated name.
  std::optional<NameOrOrdinal> NameOrOrdinalField();

  std::optional<std::span<const std::byte>> Bytes(std::size_t count);
  bool Skip(std::size_t count);

  // Moves to the next multiple of alignment, counted from the start of the
  // span. Padding cut off by the end of the data is tolerated: the position
  // then stops at the end.
  void Align(std::size_t alignment);

  std::size_t Offset() const { return m_offset; }
  std::size_t Remaining() const { return m_data.size() - m_offset; }
  bool AtEnd() const { return m_offset >= m_data.size(); }

 private:
  std::span<const std::byte> m_data;
  std::size_t m_offset;
};

}  // namespace fw
