#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "NameOrOrdinal.h"

namespace fw {

// A dialog template read from its binary form, either the classic DLGTEMPLATE
// or the extended DLGTEMPLATEEX (recognised by its version 1 and signature
// 0xFFFF). Fields the classic form lacks (help ids, weight, italic, charset)
// stay zero. Texts are converted to code page 1252.
struct DialogTemplate {
  // Atoms of the predefined window classes, as they appear in the class field.
  static constexpr std::uint16_t kButton = 0x0080;
  static constexpr std::uint16_t kEdit = 0x0081;
  static constexpr std::uint16_t kStatic = 0x0082;
  static constexpr std::uint16_t kListBox = 0x0083;
  static constexpr std::uint16_t kScrollBar = 0x0084;
  static constexpr std::uint16_t kComboBox = 0x0085;

  // DS_SETFONT: the template carries the font fields.
  static constexpr std::uint32_t kSetFontStyle = 0x40;

  struct Item {
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t cx = 0;
    std::int16_t cy = 0;
    // The control id as the window system reports it: a classic template
    // stores 16 bits, read without sign, so its unused id is 0xFFFF; an
    // extended template stores 32 bits, read as signed, so its unused id is
    // -1. IsUnusedId() accepts both.
    std::int32_t id = 0;
    NameOrOrdinal windowClass;  // an atom above or a class name
    NameOrOrdinal text;         // a text, or an ordinal such as an icon id
    std::vector<std::byte> creationData;
  };

  bool extended = false;
  std::uint32_t helpId = 0;
  std::uint32_t exStyle = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t cx = 0;
  std::int16_t cy = 0;
  NameOrOrdinal menu;
  NameOrOrdinal windowClass;
  std::string caption;

  // Present only when the style has DS_SETFONT.
  bool hasFont = false;
  std::uint16_t pointSize = 0;
  std::uint16_t weight = 0;
  bool italic = false;
  std::uint8_t charset = 0;
  std::string typeface;

  std::vector<Item> items;

  static constexpr bool IsUnusedId(std::int32_t id) { return id == -1 || id == 0xFFFF; }

  // Nothing if the bytes end before the last field of the last item. The
  // creation data count of an item is taken as the number of bytes that follow
  // it, in both forms.
  static std::optional<DialogTemplate> Parse(std::span<const std::byte> bytes);
};

}  // namespace fw
