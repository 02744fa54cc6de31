/*
 * Reads little-endian integers, UTF-16 strings, name-or-ordinal fields and raw byte runs from a
 * span by advancing a single offset past what each read consumed. Every read first compares
 * Remaining() with the bytes it needs, so no index leaves the span. The signed reads are built on
 * U16 and U32.
 */
#include "ByteReader.h"

#include "Codepage1252.h"

namespace fw {

// An offset past the end is clamped to the end, so Remaining() cannot underflow and every read on
// such a reader fails.
ByteReader::ByteReader(std::span<const std::byte> data, std::size_t offset)
    : m_data(data), m_offset(offset <= data.size() ? offset : data.size()) {}

std::optional<std::uint8_t> ByteReader::U8() {
  if (Remaining() < 1) {
    return std::nullopt;
  }
  return std::to_integer<std::uint8_t>(m_data[m_offset++]);
}

std::optional<std::uint16_t> ByteReader::U16() {
  if (Remaining() < 2) {
    return std::nullopt;
  }
  const auto lo = std::to_integer<unsigned>(m_data[m_offset]);
  const auto hi = std::to_integer<unsigned>(m_data[m_offset + 1]);
  m_offset += 2;
  // Low byte first: the bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(lo | (hi << 8));
}

std::optional<std::uint32_t> ByteReader::U32() {
  if (Remaining() < 4) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= std::to_integer<std::uint32_t>(m_data[m_offset + i]) << (8 * i);
  }
  m_offset += 4;
  return value;
}

std::optional<std::int16_t> ByteReader::I16() {
  const auto value = U16();
  if (!value) {
    return std::nullopt;
  }
  // Reinterprets the 16 bits, so 0xFFFF reads as -1.
  return static_cast<std::int16_t>(*value);
}

std::optional<std::int32_t> ByteReader::I32() {
  const auto value = U32();
  if (!value) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(*value);
}

std::optional<std::u16string> ByteReader::Utf16z() {
  const std::size_t start = m_offset;
  std::u16string text;
  while (true) {
    const auto c = U16();
    if (!c) {
      // If the data ends before a terminator, the offset goes back to the start, so a failed read
      // consumes nothing.
      m_offset = start;
      return std::nullopt;
    }
    if (*c == 0) {
      return text;
    }
    text.push_back(static_cast<char16_t>(*c));
  }
}

std::optional<NameOrOrdinal> ByteReader::NameOrOrdinalField() {
  const std::size_t start = m_offset;
  const auto first = U16();
  if (!first) {
    return std::nullopt;
  }
  NameOrOrdinal field;
  if (*first == 0x0000) {
    return field;
  }
  if (*first == 0xFFFF) {
    const auto ordinal = U16();
    if (!ordinal) {
      m_offset = start;
      return std::nullopt;
    }
    field.ordinal = *ordinal;
    return field;
  }
  // Neither marker was found, so the reader rewinds and the first unit read becomes the name's
  // first character instead of being lost.
  m_offset = start;
  const auto name = Utf16z();
  if (!name) {
    return std::nullopt;
  }
  field.name = Codepage1252::FromUtf16(*name);
  return field;
}

std::optional<std::span<const std::byte>> ByteReader::Bytes(std::size_t count) {
  if (Remaining() < count) {
    return std::nullopt;
  }
  const auto bytes = m_data.subspan(m_offset, count);
  m_offset += count;
  return bytes;
}

bool ByteReader::Skip(std::size_t count) {
  if (Remaining() < count) {
    return false;
  }
  m_offset += count;
  return true;
}

void ByteReader::Align(std::size_t alignment) {
  const std::size_t rest = m_offset % alignment;
  if (rest != 0) {
    const std::size_t padding = alignment - rest;
    // With alignment 4 and offset 6 the padding is 2 and the offset becomes 8; if only 1 byte
    // remains, the offset stops at the end.
    m_offset = padding <= Remaining() ? m_offset + padding : m_data.size();
  }
}

}  // namespace fw
