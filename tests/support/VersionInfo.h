#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

// The version resource (VS_VERSIONINFO): the fixed file information, the
// string tables of StringFileInfo and the Translation pairs of VarFileInfo.
// Keys and values are converted to code page 1252, like every other text of
// the resource readers.
struct VersionInfo {
  static constexpr std::uint32_t kSignature = 0xFEEF04BD;

  // VS_FIXEDFILEINFO
  std::uint32_t signature = 0;
  std::uint32_t structVersion = 0;
  std::uint32_t fileVersionMS = 0;
  std::uint32_t fileVersionLS = 0;
  std::uint32_t productVersionMS = 0;
  std::uint32_t productVersionLS = 0;
  std::uint32_t fileFlagsMask = 0;
  std::uint32_t fileFlags = 0;
  std::uint32_t fileOS = 0;
  std::uint32_t fileType = 0;
  std::uint32_t fileSubtype = 0;
  std::uint32_t fileDateMS = 0;
  std::uint32_t fileDateLS = 0;

  // One block of StringFileInfo, named after language and code page, such as "040704B0".
  struct StringBlock {
    std::string name;
    std::vector<std::pair<std::string, std::string>> strings;  // key, value, in file order
  };
  std::vector<StringBlock> stringBlocks;

  // VarFileInfo\Translation: pairs of language and code page.
  std::vector<std::pair<std::uint16_t, std::uint16_t>> translations;

  // The value of a key in the named string block; an empty value is a value.
  std::optional<std::string> Value(std::string_view block, std::string_view key) const;

  // Nothing if the bytes are cut short, a length field points outside its
  // parent, or the fixed file information lacks its signature.
  static std::optional<VersionInfo> Parse(std::span<const std::byte> bytes);
};

}  // namespace fw
