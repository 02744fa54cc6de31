/*
 * Loads one string from the backend's string-table blocks and converts it from UTF-16 to code page
 * 1252.
 */
#include "ResourceStrings.h"

#include "ActiveBackend.h"
#include "Codepage1252.h"
#include "ResFile.h"
#include "StringTable.h"

namespace fw {

std::optional<std::string> LoadResourceString(UINT id) {
  // Sixteen strings to a block, blocks numbered from 1: id 35 is entry 3 of block 3.
  const auto block = GetBackend().ResourceData(kRtString, static_cast<WORD>(id / 16 + 1));
  if (!block) {
    return std::nullopt;
  }
  const std::optional<std::u16string> text = StringTable::FromBlock(*block, id % 16);
  if (!text) {
    return std::nullopt;
  }
  return Codepage1252::FromUtf16(*text);
}

}  // namespace fw
