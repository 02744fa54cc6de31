#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace fw {

// A field of the resource formats that holds either a number (stored as 0xFFFF
// followed by the number) or a zero-terminated UTF-16 name: resource types and
// names, and the menu, window class and texts of dialog templates. An empty
// name and no ordinal means the field was empty.
struct NameOrOrdinal {
  std::optional<std::uint16_t> ordinal;
  std::string name;  // code page 1252

  bool IsOrdinal(std::uint16_t value) const { return ordinal == value; }
  bool IsEmpty() const { return !ordinal && name.empty(); }
  bool operator==(const NameOrOrdinal&) const = default;
};

}  // namespace fw
