/*
 * Splits a .res image into records. Parse checks the leading empty record, then calls ReadRecord
 * for the rest, and each call leaves the reader on the next four-byte boundary. Entries keep spans
 * into the input, and Find scans them in file order.
 */
#include "ResFile.h"

#include "ByteReader.h"

namespace fw {

namespace {

constexpr std::size_t kFixedHeaderPart = 8;  // data size and header size
constexpr std::size_t kHeaderTail = 16;      // data version to characteristics

// Reads one record at the reader's position; the reader ends on the next one.
std::optional<ResFile::Entry> ReadRecord(std::span<const std::byte> bytes, ByteReader& reader) {
  const std::size_t start = reader.Offset();
  const auto dataSize = reader.U32();
  const auto headerSize = reader.U32();
  // The size is compared with the bytes left after start, instead of being added to start, so the
  // test cannot overflow. 24 is the smallest size that holds the fixed fields.
  if (!dataSize || !headerSize || *headerSize < kFixedHeaderPart + kHeaderTail || *headerSize > bytes.size() - start) {
    return std::nullopt;
  }
  // The names and the header fields must stay inside the header.
  const auto header = bytes.subspan(start, *headerSize);
  // This reader covers the header alone and starts after the two sizes, so names and fields that
  // run past the header fail instead of reading into the data.
  ByteReader fields(header, kFixedHeaderPart);
  ResFile::Entry entry;
  const auto type = fields.NameOrOrdinalField();
  const auto name = fields.NameOrOrdinalField();
  if (!type || !name) {
    return std::nullopt;
  }
  // Alignment counts from the header start, which itself lies on a four-byte boundary of the file.
  fields.Align(4);
  const auto dataVersion = fields.U32();
  const auto memoryFlags = fields.U16();
  const auto language = fields.U16();
  const auto version = fields.U32();
  const auto characteristics = fields.U32();
  if (!dataVersion || !memoryFlags || !language || !version || !characteristics) {
    return std::nullopt;
  }
  reader = ByteReader(bytes, start + *headerSize);
  const auto data = reader.Bytes(*dataSize);
  if (!data) {
    return std::nullopt;
  }
  // Skips the padding before the next record; if the padding is cut off, the reader stops at the
  // end and Parse's loop ends.
  reader.Align(4);
  entry.type = *type;
  entry.name = *name;
  entry.dataVersion = *dataVersion;
  entry.memoryFlags = *memoryFlags;
  entry.language = *language;
  entry.version = *version;
  entry.characteristics = *characteristics;
  entry.data = *data;
  return entry;
}

}  // namespace

std::optional<ResFile> ResFile::Parse(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  const auto first = ReadRecord(bytes, reader);
  // The first record must be the empty marker, with type and name both ordinal 0.
  if (!first || !first->data.empty() || !first->type.IsOrdinal(0) || !first->name.IsOrdinal(0)) {
    return std::nullopt;
  }
  ResFile file;
  while (!reader.AtEnd()) {
    auto entry = ReadRecord(bytes, reader);
    if (!entry) {
      return std::nullopt;
    }
    file.m_entries.push_back(std::move(*entry));
  }
  return file;
}

std::optional<std::span<const std::byte>> ResFile::Find(std::uint16_t type, std::uint16_t id,
                                                        std::optional<std::uint16_t> language) const {
  for (const Entry& entry : m_entries) {
    if (entry.type.IsOrdinal(type) && entry.name.IsOrdinal(id) && (!language || entry.language == *language)) {
      return entry.data;
    }
  }
  return std::nullopt;
}

}  // namespace fw
