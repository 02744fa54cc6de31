// The program's resources as compiled into it, read through the framework's
// readers of the binary resource formats, and the readers' handling of
// damaged input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Codepage1252.h"
#include "DialogTemplate.h"
#include "EmbeddedResources.h"
#include "IconResource.h"
#include "ResFile.h"
#include "StringTable.h"
#include "VersionInfo.h"
#include "resource.h"

namespace {

using fw::DialogTemplate;
using fw::IconResource;
using fw::ResFile;

// Every embedded resource is stored under this language id, and Data looks resources up in it
// alone, so a resource stored under any other language is reported missing.
constexpr std::uint16_t kGerman = 0x0407;

// The first call parses the embedded bytes and keeps the result for all later calls. The
// dereference relies on those bytes parsing, and the test of truncated input shows that each
// entry's data span lies inside the parsed bytes.
const ResFile& Resources() {
  static const ResFile file = *ResFile::Parse(fw::EmbeddedResources());
  return file;
}

// A missing resource is a non-fatal failure here, and the empty span returned then lets the
// caller's parser refuse it under its own assertion.
std::span<const std::byte> Data(std::uint16_t type, std::uint16_t id) {
  const auto data = Resources().Find(type, id, kGerman);
  EXPECT_TRUE(data.has_value()) << "type " << type << " id " << id;
  return data.value_or(std::span<const std::byte>{});
}

// A name-or-ordinal holds either a number with no text or text with no number; these build the two
// forms for comparing parsed dialog fields.
fw::NameOrOrdinal Ordinal(std::uint16_t value) { return {value, {}}; }
fw::NameOrOrdinal Name(std::string text) { return {std::nullopt, std::move(text)}; }

// The item fields a test spells out. Extended style, help id and creation data are left out
// because ExpectItems requires them to be zero or empty for every item.
struct ExpectedItem {
  std::int32_t id;
  std::uint16_t windowClass;
  std::uint32_t style;
  std::int16_t x, y, cx, cy;
  fw::NameOrOrdinal text;
};

void ExpectItems(const DialogTemplate& dlg, const std::vector<ExpectedItem>& expected) {
  // The size check is fatal, so the indexing below never runs past the parsed items when the
  // counts differ.
  ASSERT_EQ(dlg.items.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const DialogTemplate::Item& item = dlg.items[i];
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_EQ(item.windowClass, Ordinal(expected[i].windowClass));
    EXPECT_EQ(item.style, expected[i].style);
    EXPECT_EQ(item.exStyle, 0u);
    EXPECT_EQ(item.helpId, 0u);
    EXPECT_EQ(item.x, expected[i].x);
    EXPECT_EQ(item.y, expected[i].y);
    EXPECT_EQ(item.cx, expected[i].cx);
    EXPECT_EQ(item.cy, expected[i].cy);
    EXPECT_EQ(item.text, expected[i].text);
    EXPECT_TRUE(item.creationData.empty());
  }
}

// The file must hold exactly these ten type and id pairs, each named by number rather than by text
// and each in German.
TEST(EmbeddedResources, HoldExactlyTheProgramsGermanResources) {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> found;
  for (const ResFile::Entry& entry : Resources().Entries()) {
    // Both fields are dereferenced just below, so an entry named by text has to stop the test
    // here.
    ASSERT_TRUE(entry.type.ordinal && entry.name.ordinal);
    EXPECT_EQ(entry.language, kGerman);
    found.emplace_back(*entry.type.ordinal, *entry.name.ordinal);
  }
  // Sorting makes the check independent of the order of entries in the file; the expected list
  // must therefore be kept in ascending type-then-id order. String tables are stored in blocks of
  // sixteen, so the string ids listed are block numbers, not string ids.
  std::sort(found.begin(), found.end());
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
      {fw::kRtIcon, 1},   {fw::kRtIcon, 2},      {fw::kRtDialog, 100},  {fw::kRtDialog, 102},    {fw::kRtDialog, 103},
      {fw::kRtString, 7}, {fw::kRtString, 3843}, {fw::kRtString, 3857}, {fw::kRtGroupIcon, 128}, {fw::kRtVersion, 1},
  };
  EXPECT_EQ(found, expected);
}

TEST(EmbeddedResources, InfoBoxTemplate) {
  // If the dialog were missing, Data would hand Parse an empty span, which Parse refuses, and
  // ASSERT_TRUE would then end the test.
  const auto dlg = DialogTemplate::Parse(Data(fw::kRtDialog, IDD_INFOBOX));
  ASSERT_TRUE(dlg);
  // This is the classic template form; the extended form of the main dialog also carries help id,
  // weight, italic and charset, which are checked only there.
  EXPECT_FALSE(dlg->extended);
  EXPECT_EQ(dlg->style, 0x80C800C0u);
  EXPECT_EQ(dlg->exStyle, 0u);
  EXPECT_EQ(dlg->x, 0);
  EXPECT_EQ(dlg->y, 0);
  EXPECT_EQ(dlg->cx, 235);
  EXPECT_EQ(dlg->cy, 55);
  EXPECT_TRUE(dlg->menu.IsEmpty());
  EXPECT_TRUE(dlg->windowClass.IsEmpty());
  // Captions are compared as code page 1252 bytes, so the umlaut is written as an octal escape,
  // not as UTF-8.
  EXPECT_EQ(dlg->caption, "Info \374ber Polykurv");
  EXPECT_TRUE(dlg->hasFont);
  EXPECT_EQ(dlg->pointSize, 8);
  EXPECT_EQ(dlg->typeface, "MS Sans Serif");
  // The first item's text is an ordinal, the icon group's id, rather than a string.
  ExpectItems(*dlg,
              {
                  {0xFFFF, DialogTemplate::kStatic, 0x50000003, 11, 17, 20, 20, Ordinal(IDR_MAINICON)},
                  {0xFFFF, DialogTemplate::kStatic, 0x50020080, 40, 10, 119, 8, Name("Polykurv Version 1.0")},
                  {0xFFFF, DialogTemplate::kStatic, 0x50020000, 40, 25, 108, 8, Name("Interpolation nach Lagrange")},
                  {1, DialogTemplate::kButton, 0x50030001, 178, 7, 50, 14, Name("OK")},
              });
  // Item ids are held in 32 bits, so the stored 0xFFFF stays 65535 rather than becoming -1, and
  // IsUnusedId has to recognise that value.
  EXPECT_TRUE(DialogTemplate::IsUnusedId(dlg->items[0].id));
}

TEST(EmbeddedResources, MainDialogTemplate) {
  const auto dlg = DialogTemplate::Parse(Data(fw::kRtDialog, IDD_POLYKURV_DIALOG));
  ASSERT_TRUE(dlg);
  // Only the extended form carries a help id, a font weight, an italic flag and a charset, so the
  // test asks about them here alone.
  EXPECT_TRUE(dlg->extended);
  EXPECT_EQ(dlg->helpId, 0u);
  EXPECT_EQ(dlg->style, 0x90C800C0u);
  EXPECT_EQ(dlg->exStyle, 0x00040000u);
  EXPECT_EQ(dlg->x, 0);
  EXPECT_EQ(dlg->y, 0);
  EXPECT_EQ(dlg->cx, 320);
  EXPECT_EQ(dlg->cy, 200);
  EXPECT_TRUE(dlg->menu.IsEmpty());
  EXPECT_TRUE(dlg->windowClass.IsEmpty());
  EXPECT_EQ(dlg->caption, "Polykurv");
  EXPECT_TRUE(dlg->hasFont);
  EXPECT_EQ(dlg->pointSize, 8);
  EXPECT_EQ(dlg->weight, 0);
  EXPECT_FALSE(dlg->italic);
  EXPECT_EQ(dlg->charset, 1);
  EXPECT_EQ(dlg->typeface, "MS Sans Serif");
  ExpectItems(*dlg, {
                        {IDC_RECHNE, DialogTemplate::kButton, 0x50010000, 7, 7, 43, 21, Name("&rechne")},
                        {IDC_BEENDEN, DialogTemplate::kButton, 0x50010000, 7, 28, 43, 20, Name("&beenden")},
                    });
}

TEST(EmbeddedResources, StringsInCodePage1252) {
  // Load finds the block holding the id and then the id's slot inside that block; the texts are
  // compared as code page 1252 bytes.
  EXPECT_EQ(fw::StringTable::Load(Resources(), IDS_INFOBOX), "Inf&o \374ber Polykurv...");
  EXPECT_EQ(fw::StringTable::Load(Resources(), IDS_POLYNOM), "&Polynom...");
  EXPECT_EQ(fw::StringTable::Load(Resources(), AFX_IDS_RESOURCE_EXCEPTION),
            "Eine ben\366tigte Ressource ist nicht verf\374gbar.");
  EXPECT_EQ(fw::StringTable::Load(Resources(), AFX_IDS_HELP_FAILED), "Die Hilfe konnte nicht aufgerufen werden.");
  // A neighbour in an existing block, and a block that does not exist.
  EXPECT_FALSE(fw::StringTable::Load(Resources(), IDS_INFOBOX + 1));
  EXPECT_FALSE(fw::StringTable::Load(Resources(), 1));
}

TEST(EmbeddedResources, VersionBlock) {
  const auto info = fw::VersionInfo::Parse(Data(fw::kRtVersion, 1));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->signature, fw::VersionInfo::kSignature);
  // Each version is split into a high and a low 32-bit half: 0x00010000 holds 1 and 0, and
  // 0x00000001 holds 0 and 1, the same four numbers as the FileVersion string below.
  EXPECT_EQ(info->fileVersionMS, 0x00010000u);
  EXPECT_EQ(info->fileVersionLS, 0x00000001u);
  EXPECT_EQ(info->productVersionMS, 0x00010000u);
  EXPECT_EQ(info->productVersionLS, 0x00000001u);
  EXPECT_EQ(info->fileFlags, 0u);
  EXPECT_EQ(info->fileOS, 0x00000004u);    // VOS__WINDOWS32
  EXPECT_EQ(info->fileType, 0x00000001u);  // VFT_APP
  EXPECT_EQ(info->fileSubtype, 0u);
  ASSERT_EQ(info->stringBlocks.size(), 1u);
  // The block's name is the same language and code page pair as the one translation checked at the
  // end, written as eight hex digits.
  EXPECT_EQ(info->stringBlocks[0].name, "040704B0");
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"CompanyName", ""},
      {"FileDescription", "MFC-Anwendung Polykurv"},
      {"FileVersion", "1, 0, 0, 1"},
      {"InternalName", "Polykurv"},
      {"LegalTrademarks", ""},
      {"OriginalFilename", "Polykurv.EXE"},
      {"ProductName", "Anwendung Polykurv"},
      {"ProductVersion", "1, 0, 0, 1"},
  };
  // The pairs are kept in file order and empty values are kept too, so this single comparison
  // covers order, keys and values.
  EXPECT_EQ(info->stringBlocks[0].strings, strings);
  EXPECT_EQ(info->Value("040704B0", "InternalName"), "Polykurv");
  // A key that is absent from an existing block yields no value, not an empty string.
  EXPECT_FALSE(info->Value("040704B0", "LegalCopyright"));
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> translations = {{0x0407, 0x04B0}};
  EXPECT_EQ(info->translations, translations);
}

TEST(EmbeddedResources, IconGroupHasTwoDecodable16ColourImages) {
  const auto group = IconResource::ParseGroup(Data(fw::kRtGroupIcon, IDR_MAINICON));
  ASSERT_TRUE(group);
  ASSERT_EQ(group->size(), 2u);
  for (const int size : {32, 16}) {
    SCOPED_TRACE("size " + std::to_string(size));
    // ChooseClosest only picks an entry from the group; Load then fetches and decodes the icon
    // image of that size through the resource file.
    const auto entry = IconResource::ChooseClosest(*group, size);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->width, size);
    EXPECT_EQ(entry->height, size);
    EXPECT_EQ(entry->colorCount, 16);
    EXPECT_EQ(entry->bitCount, 4);
    const auto image = IconResource::Load(Resources(), IDR_MAINICON, size);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, size);
    EXPECT_EQ(image->height, size);
    EXPECT_EQ(image->bitCount, 4);
    // A black frame round a white plot area; every pixel opaque.
    EXPECT_EQ(image->Pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(image->Pixel(size - 1, size - 1), 0xFF000000u);
    EXPECT_EQ(image->Pixel(size - 2, size - 2), 0xFFFFFFFFu);
    // The top byte of each pixel is alpha, so every pixel of both images must be fully opaque.
    for (const std::uint32_t pixel : image->argb) {
      EXPECT_EQ(pixel >> 24, 0xFFu);
    }
  }
}

TEST(IconResource, ChoosesTheClosestSizePreferringTheLarger) {
  const auto group = IconResource::ParseGroup(Data(fw::kRtGroupIcon, IDR_MAINICON));
  ASSERT_TRUE(group);
  // With 16 and 32 in the group, a wanted 24 is 8 away from both, and the tie goes to 32; 256 and
  // 8 fall back to the nearest size at either end.
  const std::vector<std::pair<int, int>> cases = {{48, 32}, {20, 16}, {24, 32}, {8, 16}, {256, 32}};
  for (const auto& [wanted, chosen] : cases) {
    SCOPED_TRACE("wanted " + std::to_string(wanted));
    EXPECT_EQ(IconResource::ChooseClosest(*group, wanted)->width, chosen);
  }
  // An empty group has nothing to choose from and yields no entry.
  EXPECT_FALSE(IconResource::ChooseClosest({}, 32));
}

// A 3 x 2 image (odd width, so rows are padded) in the given depth: top row
// red, green, blue; bottom row white, black, and a last pixel the AND mask
// marks transparent.
std::vector<std::byte> MakeDib(int bpp, bool withAlpha) {
  // Every field is written little-endian, low byte first, as put16 and put32 lay it out.
  std::vector<std::uint8_t> out;
  auto put16 = [&](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  auto put32 = [&](std::uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  const std::uint32_t rgb[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x123456}};
  // Only 1 and 8 bits per pixel carry a palette, of two and of six entries; 24 and 32 bits carry
  // colours directly.
  const std::size_t colours = bpp == 1 ? 2 : bpp == 8 ? 6 : 0;
  put32(40);
  put32(3);
  // The height is 4 for a 2-row image because an icon's header counts the colour rows and the mask
  // rows together; Decode reports the height as 2.
  put32(4);
  put16(1);
  put16(static_cast<std::uint32_t>(bpp));
  for (int i = 0; i < 4; ++i) {
    put32(0);  // compression (none), image size, resolution
  }
  put32(static_cast<std::uint32_t>(colours));
  put32(0);
  // Palette: for 1 bpp only black and white, so every colour becomes one of them.
  const std::uint32_t palette[6] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
  for (std::size_t i = 0; i < colours; ++i) {
    put32(palette[i]);
  }
  // For 8 bpp every colour is in the palette. For 1 bpp only black and white are, so the fallback
  // turns black into index 0 and every other colour into index 1.
  auto index = [&](std::uint32_t colour) {
    for (std::uint32_t i = 0; i < colours; ++i) {
      if (palette[i] == colour) return i;
    }
    return colour == 0x000000 ? 0u : 1u;  // 1 bpp: black stays black, the rest turns white
  };
  // Rows are padded to whole 4-byte words: 1 bpp gives (3+31)/32*4 = 4 bytes, 8 bpp (24+31)/32*4 =
  // 4, and 24 bpp (72+31)/32*4 = 12, so 9 bytes of pixels get 3 bytes of padding.
  const std::size_t stride = ((3 * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
  for (int row = 1; row >= 0; --row) {  // bottom-up
    std::vector<std::uint8_t> line(stride, 0);
    for (int col = 0; col < 3; ++col) {
      const std::uint32_t c = rgb[row][col];
      if (bpp == 1) {
        // The first pixel sits in the top bit: column 0 shifts by 7 and column 2 by 5.
        line[0] = static_cast<std::uint8_t>(line[0] | (index(c) << (7 - col)));
      } else if (bpp == 8) {
        line[static_cast<std::size_t>(col)] = static_cast<std::uint8_t>(index(c));
      } else {
        // Direct colours are stored blue first: for red 0xFF0000 at 24 bpp, column 0 gets the
        // bytes 00, 00, FF.
        const std::size_t at = static_cast<std::size_t>(col * bpp / 8);
        line[at] = static_cast<std::uint8_t>(c);
        line[at + 1] = static_cast<std::uint8_t>(c >> 8);
        line[at + 2] = static_cast<std::uint8_t>(c >> 16);
        // Without an alpha channel every alpha byte is zero and the decoder must take opacity from
        // the mask; with one, the bottom-right pixel has alpha 0 and all the others 0x80.
        if (bpp == 32) line[at + 3] = withAlpha ? (row == 1 && col == 2 ? 0x00 : 0x80) : 0x00;
      }
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  // The mask also runs bottom-up with 4-byte rows, and its bit for column 2 is 1 << 5 = 0x20.
  out.insert(out.end(), {0x20, 0, 0, 0});  // bottom row: the third pixel is transparent
  out.insert(out.end(), {0x00, 0, 0, 0});
  std::vector<std::byte> bytes;
  for (const std::uint8_t b : out) bytes.push_back(std::byte{b});
  return bytes;
}

TEST(IconResource, DecodesEveryDepth) {
  struct Case {
    int bpp;
    bool alpha;
    std::vector<std::uint32_t> expected;
  };
  // A transparent pixel decodes to all zero, colour included, when opacity comes from the mask.
  const std::uint32_t t = 0x00000000;
  const std::vector<Case> cases = {
      {1, false, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000, t}},
      {8, false, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, t}},
      {24, false, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, t}},
      {32, false, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, t}},
      // With an alpha channel the mask is ignored and the channel is kept.
      {32, true, {0x80FF0000, 0x8000FF00, 0x800000FF, 0x80FFFFFF, 0x80000000, 0x00123456}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("bpp " + std::to_string(c.bpp) + (c.alpha ? " with alpha" : ""));
    const std::vector<std::byte> dib = MakeDib(c.bpp, c.alpha);
    const auto image = IconResource::Decode(dib);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    // The expected pixels run top row first, so Decode must turn the bottom-up rows the right way
    // round.
    EXPECT_EQ(image->argb, c.expected);
    // Any shorter copy lacks part of the bitmap or the mask.
    for (std::size_t length = 0; length < dib.size(); ++length) {
      // Lengths run from zero up to one byte short of the whole.
      ASSERT_FALSE(IconResource::Decode(std::span(dib).first(length))) << "length " << length;
    }
  }
}

// Every reader, fed every prefix of its real input, either refuses it or
// returns only what lies inside it; the full input parses. Run under the
// sanitizers, this also shows that no reader looks past the end.
TEST(ResourceReaders, RefuseTruncatedInput) {
  const auto all = fw::EmbeddedResources();
  std::size_t parsedPrefixes = 0;
  for (std::size_t length = 0; length < all.size(); ++length) {
    const auto prefix = all.first(length);
    // A cut that ends exactly on a record boundary still parses, giving fewer entries that are all
    // complete.
    if (const auto file = ResFile::Parse(prefix)) {
      ++parsedPrefixes;  // cut at a record boundary: fewer, complete entries
      EXPECT_LT(file->Entries().size(), Resources().Entries().size());
      for (const auto& entry : file->Entries()) {
        // Each entry's bytes must end at or before the prefix's end.
        EXPECT_LE(entry.data.data() + entry.data.size(), prefix.data() + prefix.size());
      }
    }
  }
  // Without at least one parsing prefix, the checks inside the loop would never have run.
  EXPECT_GT(parsedPrefixes, 0u);

  struct Reader {
    const char* name;
    std::span<const std::byte> data;
    // The readers return different types, so each one is wrapped in a lambda without captures,
    // which converts to this plain function pointer.
    bool (*parses)(std::span<const std::byte>);
  };
  const std::vector<Reader> readers = {
      {"dialog 100", Data(fw::kRtDialog, IDD_INFOBOX),
       [](std::span<const std::byte> d) { return DialogTemplate::Parse(d).has_value(); }},
      {"dialog 102", Data(fw::kRtDialog, IDD_POLYKURV_DIALOG),
       [](std::span<const std::byte> d) { return DialogTemplate::Parse(d).has_value(); }},
      {"version", Data(fw::kRtVersion, 1),
       [](std::span<const std::byte> d) { return fw::VersionInfo::Parse(d).has_value(); }},
      {"icon group", Data(fw::kRtGroupIcon, IDR_MAINICON),
       [](std::span<const std::byte> d) { return IconResource::ParseGroup(d).has_value(); }},
      {"icon 1", Data(fw::kRtIcon, 1),
       [](std::span<const std::byte> d) { return IconResource::Decode(d).has_value(); }},
      {"string block 7", Data(fw::kRtString, 7),
       [](std::span<const std::byte> d) { return fw::StringTable::FromBlock(d, IDS_INFOBOX % 16).has_value(); }},
  };
  for (const Reader& reader : readers) {
    SCOPED_TRACE(reader.name);
    EXPECT_TRUE(reader.parses(reader.data));
    for (std::size_t length = 0; length < reader.data.size(); ++length) {
      // Only string block entries after the wanted one may be cut away.
      if (reader.parses(reader.data.first(length))) {
        // Every other reader needs its whole input, so any truncated input that parses elsewhere
        // is a failure.
        EXPECT_STREQ(reader.name, "string block 7") << "length " << length;
      }
    }
  }
}

// Random damage to the whole file must never make a reader look outside the
// bytes (checked by the sanitizer build) nor crash.
TEST(ResourceReaders, SurviveRandomDamage) {
  const auto original = fw::EmbeddedResources();
  // The fixed seed gives the same damage on every run, so a crash can be reproduced.
  std::mt19937 random(1234);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::byte> damaged(original.begin(), original.end());
    for (int hit = 0; hit < 4; ++hit) {
      // Four random positions are overwritten with random bytes, and the same position may be hit
      // more than once.
      damaged[random() % damaged.size()] = std::byte(static_cast<std::uint8_t>(random()));
    }
    const auto file = ResFile::Parse(damaged);
    // A file the parser refuses has no entries to feed the readers, so the round ends there.
    if (!file) continue;
    // Every reader is fed every entry, whatever its type, and the results are thrown away; only
    // reading out of bounds or crashing counts.
    for (const auto& entry : file->Entries()) {
      (void)DialogTemplate::Parse(entry.data);
      (void)fw::VersionInfo::Parse(entry.data);
      (void)IconResource::ParseGroup(entry.data);
      (void)IconResource::Decode(entry.data);
      // Each of the sixteen slots of a block is tried.
      for (unsigned i = 0; i < 16; ++i) (void)fw::StringTable::FromBlock(entry.data, i);
    }
    // Load also goes through the group in the damaged file to an icon entry that may be damaged or
    // missing.
    for (const int size : {16, 32}) (void)IconResource::Load(*file, IDR_MAINICON, size);
  }
}

TEST(Codepage1252, ConvertsBothWays) {
  struct Case {
    char byte;
    char16_t unicode;
    std::string utf8;
  };
  const std::vector<Case> cases = {
      {'A', u'A', "A"},
      {'\x80', u'\u20AC', "\xE2\x82\xAC"},  // Euro sign
      {'\344', u'\u00E4', "\xC3\xA4"},      // ä
      {'\366', u'\u00F6', "\xC3\xB6"},      // ö
      {'\374', u'\u00FC', "\xC3\xBC"},      // ü
      {'\337', u'\u00DF', "\xC3\x9F"},      // ß
      {'\x9F', u'\u0178', "\xC5\xB8"},      // Ÿ
      {'\x81', u'\u0081', "\xC2\x81"},      // undefined: kept as the control character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Each case has to hold in both directions, so the byte and the character map onto each other
    // one to one.
    EXPECT_EQ(fw::Codepage1252::ToUnicode(c.byte), c.unicode);
    EXPECT_EQ(fw::Codepage1252::FromUnicode(c.unicode), c.byte);
    // The one-byte string has to give the same character both as UTF-8 and as UTF-16.
    EXPECT_EQ(fw::Codepage1252::ToUtf8(std::string(1, c.byte)), c.utf8);
    EXPECT_EQ(fw::Codepage1252::ToUtf16(std::string(1, c.byte)), std::u16string(1, c.unicode));
  }
  // Characters without a byte: the C1 control U+0080 (its byte is the Euro
  // sign), a CJK character, a character outside the basic plane, a lone surrogate.
  EXPECT_EQ(fw::Codepage1252::FromUtf16(u"\u0080|\u4E2D|\U0001F600|\xD800"), "?|?|?|?");
  // Characters that do have a byte are converted, with the ASCII text passing through unchanged.
  EXPECT_EQ(fw::Codepage1252::FromUtf16(u"Inf&o \u00FCber \u20AC"), "Inf&o \374ber \x80");
}

}  // namespace
