#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "NameOrOrdinal.h"

namespace fw {

// Standard resource type numbers.
inline constexpr std::uint16_t kRtIcon = 3;
inline constexpr std::uint16_t kRtDialog = 5;
inline constexpr std::uint16_t kRtString = 6;
inline constexpr std::uint16_t kRtGroupIcon = 14;
inline constexpr std::uint16_t kRtVersion = 16;

// The compiled resources of a 32-bit .res file: a sequence of records, each a
// header (data size, header size, type, name, data version, memory flags,
// language, version, characteristics) followed by the data, every record
// starting on a four-byte boundary. The first record is the empty one that
// marks the file as a 32-bit .res file.
//
// The entries refer into the parsed bytes, which must outlive the ResFile.
class ResFile {
 public:
  struct Entry {
    NameOrOrdinal type;
    NameOrOrdinal name;
    std::uint16_t language = 0;
    std::uint16_t memoryFlags = 0;
    std::uint32_t dataVersion = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
    std::span<const std::byte> data;
  };

  // Nothing if the bytes are not a complete, well-formed .res file: every
  // header and every data block must lie inside the bytes. Only the padding
  // after the last data block may be missing.
  static std::optional<ResFile> Parse(std::span<const std::byte> bytes);

  // The entries in file order, without the leading empty record.
  const std::vector<Entry>& Entries() const { return m_entries; }

  // The data of the first resource with this numeric type and id, of the given
  // language if one is named, of any language otherwise.
  std::optional<std::span<const std::byte>> Find(std::uint16_t type, std::uint16_t id,
                                                 std::optional<std::uint16_t> language = {}) const;

 private:
  std::vector<Entry> m_entries;
};

}  // namespace fw
