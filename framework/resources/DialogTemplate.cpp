/*
 * Reads a dialog template in one pass. Parse detects the extended form, reads the header, menu,
 * class, caption and optional font, then calls ReadItem once for each control the header counts.
 * Every field is read into an optional and all are checked together afterwards, so any short read
 * rejects the whole template. Texts are converted to code page 1252 as they are stored.
 */
#include "DialogTemplate.h"

#include "ByteReader.h"
#include "Codepage1252.h"

namespace fw {

namespace {

constexpr std::uint16_t kExtendedVersion = 1;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;

bool ReadItem(ByteReader& reader, bool extended, DialogTemplate::Item& item) {
  // Each item starts on a four-byte boundary, counted from the template's first byte.
  reader.Align(4);
  // Starts at 0 so that the classic form, which has no help id, passes the check below.
  std::optional<std::uint32_t> helpId = 0;
  std::optional<std::uint32_t> exStyle;
  std::optional<std::uint32_t> style;
  if (extended) {
    helpId = reader.U32();
    exStyle = reader.U32();
    style = reader.U32();
  } else {
    style = reader.U32();
    exStyle = reader.U32();
  }
  const auto x = reader.I16();
  const auto y = reader.I16();
  const auto cx = reader.I16();
  const auto cy = reader.I16();
  std::optional<std::int32_t> id;
  if (extended) {
    id = reader.I32();
  } else if (const auto id16 = reader.U16()) {
    // The 16-bit id is widened without sign, so the classic unused id 0xFFFF stays 65535 rather
    // than becoming -1.
    id = *id16;
  }
  if (!helpId || !exStyle || !style || !x || !y || !cx || !cy || !id) {
    return false;
  }
  const auto windowClass = reader.NameOrOrdinalField();
  // Each field is read only if the one before it succeeded; the first failure leaves every later
  // field empty.
  const auto text = windowClass ? reader.NameOrOrdinalField() : std::nullopt;
  const auto extraCount = text ? reader.U16() : std::nullopt;
  const auto extra = extraCount ? reader.Bytes(*extraCount) : std::nullopt;
  if (!extra) {
    return false;
  }
  item.helpId = *helpId;
  item.exStyle = *exStyle;
  item.style = *style;
  item.x = *x;
  item.y = *y;
  item.cx = *cx;
  item.cy = *cy;
  item.id = *id;
  item.windowClass = *windowClass;
  item.text = *text;
  item.creationData.assign(extra->begin(), extra->end());
  return true;
}

}  // namespace

std::optional<DialogTemplate> DialogTemplate::Parse(std::span<const std::byte> bytes) {
  ByteReader reader(bytes);
  DialogTemplate dlg;
  {
    // A separate reader peeks at the first two words and leaves the main reader at offset 0. Data
    // shorter than four bytes counts as classic.
    ByteReader probe(bytes);
    const auto version = probe.U16();
    const auto signature = probe.U16();
    dlg.extended = version == kExtendedVersion && signature == kExtendedSignature;
  }
  std::optional<std::uint32_t> helpId = 0;
  std::optional<std::uint32_t> exStyle;
  std::optional<std::uint32_t> style;
  if (dlg.extended) {
    // Skips the version and signature words that the probe already checked.
    reader.Skip(4);
    helpId = reader.U32();
    exStyle = reader.U32();
    style = reader.U32();
  } else {
    style = reader.U32();
    exStyle = reader.U32();
  }
  const auto count = reader.U16();
  const auto x = reader.I16();
  const auto y = reader.I16();
  const auto cx = reader.I16();
  const auto cy = reader.I16();
  if (!helpId || !exStyle || !style || !count || !x || !y || !cx || !cy) {
    return std::nullopt;
  }
  dlg.helpId = *helpId;
  dlg.exStyle = *exStyle;
  dlg.style = *style;
  dlg.x = *x;
  dlg.y = *y;
  dlg.cx = *cx;
  dlg.cy = *cy;

  const auto menu = reader.NameOrOrdinalField();
  const auto windowClass = menu ? reader.NameOrOrdinalField() : std::nullopt;
  const auto caption = windowClass ? reader.Utf16z() : std::nullopt;
  if (!caption) {
    return std::nullopt;
  }
  dlg.menu = *menu;
  dlg.windowClass = *windowClass;
  dlg.caption = Codepage1252::FromUtf16(*caption);

  // The font block exists only with DS_SETFONT; the extended form adds weight, italic and charset
  // before the typeface.
  if ((dlg.style & kSetFontStyle) != 0) {
    const auto pointSize = reader.U16();
    std::optional<std::uint16_t> weight = 0;
    std::optional<std::uint8_t> italic = 0;
    std::optional<std::uint8_t> charset = 0;
    if (dlg.extended) {
      weight = reader.U16();
      italic = reader.U8();
      charset = reader.U8();
    }
    const auto typeface = reader.Utf16z();
    if (!pointSize || !weight || !italic || !charset || !typeface) {
      return std::nullopt;
    }
    dlg.hasFont = true;
    dlg.pointSize = *pointSize;
    dlg.weight = *weight;
    dlg.italic = *italic != 0;
    dlg.charset = *charset;
    dlg.typeface = Codepage1252::FromUtf16(*typeface);
  }

  for (std::uint16_t i = 0; i < *count; ++i) {
    Item item;
    if (!ReadItem(reader, dlg.extended, item)) {
      return std::nullopt;
    }
    dlg.items.push_back(std::move(item));
  }
  return dlg;
}

}  // namespace fw
