// The portable dialog layout: dialog units to pixels as the platform's
// dialog manager rounds them, control kinds and flags, and texts with '&'
// markers, for the program's own templates and for made-up ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AfxTypes.h"
#include "DialogLayout.h"
#include "EmbeddedResources.h"
#include "MessageBoxLayout.h"
#include "ResFile.h"
#include "resource.h"

namespace {

using fw::ControlKind;
using fw::DialogBaseUnits;
using fw::DialogLayout;
using fw::DialogTemplate;
using fw::PixelRect;
using fw::PrefixedText;

DialogTemplate TemplateOf(std::uint16_t id) {
  const auto file = fw::ResFile::Parse(fw::EmbeddedResources());
  EXPECT_TRUE(file.has_value());
  const auto bytes = file->Find(fw::kRtDialog, id);
  EXPECT_TRUE(bytes.has_value()) << "template " << id;
  return DialogTemplate::Parse(*bytes).value();
}

// The base units of 8-point MS Sans Serif at 96 dpi.
constexpr DialogBaseUnits kSansSerif96{6, 13};

TEST(DialogLayoutTest, MainDialogInPixels) {
  const DialogLayout layout = DialogLayout::Build(TemplateOf(IDD_POLYKURV_DIALOG), kSansSerif96);
  EXPECT_EQ(layout.caption, "Polykurv");
  // 320 x 200 units: 320 * 6 / 4 and 200 * 13 / 8 = 325.
  EXPECT_EQ(layout.width, 480);
  EXPECT_EQ(layout.height, 325);
  EXPECT_EQ(layout.font.face, "MS Sans Serif");
  EXPECT_EQ(layout.font.pointSize, 8);
  ASSERT_EQ(layout.controls.size(), 2u);
  const fw::DialogControl& rechne = layout.controls[0];
  const fw::DialogControl& beenden = layout.controls[1];
  // (7, 7) 43 x 21: 10.5 and 64.5 round up, 11.375 and 34.125 down.
  EXPECT_EQ(rechne.rect, (PixelRect{11, 11, 65, 34}));
  // (7, 28) 43 x 20: 45.5 rounds up, 32.5 too.
  EXPECT_EQ(beenden.rect, (PixelRect{11, 46, 65, 33}));
  for (const auto* control : {&rechne, &beenden}) {
    EXPECT_EQ(control->kind, ControlKind::PushButton);
    EXPECT_TRUE(control->tabStop);
    EXPECT_TRUE(control->visible);
    EXPECT_FALSE(control->isDefault);
  }
  EXPECT_EQ(rechne.id, IDC_RECHNE);
  EXPECT_EQ(rechne.label.label, "rechne");
  EXPECT_EQ(rechne.label.mnemonic, 'r');
  EXPECT_EQ(beenden.label.mnemonic, 'b');
  EXPECT_EQ(layout.FirstFocus(), 0);
  EXPECT_EQ(layout.ButtonAt(11, 11), 0);
  EXPECT_EQ(layout.ButtonAt(75, 44), 0);
  EXPECT_EQ(layout.ButtonAt(76, 44), -1);
  EXPECT_EQ(layout.ButtonAt(20, 46), 1);
  EXPECT_EQ(layout.ButtonAt(200, 200), -1);
}

TEST(DialogLayoutTest, InfoBoxKindsAndFlags) {
  const DialogLayout layout = DialogLayout::Build(TemplateOf(IDD_INFOBOX), kSansSerif96, 32);
  EXPECT_EQ(layout.width, 353);  // 235 * 6 / 4 = 352.5
  EXPECT_EQ(layout.height, 89);  // 55 * 13 / 8 = 89.375
  ASSERT_EQ(layout.controls.size(), 4u);
  const fw::DialogControl& icon = layout.controls[0];
  EXPECT_EQ(icon.kind, ControlKind::StaticIcon);
  EXPECT_EQ(icon.iconId, std::optional<std::uint16_t>(IDR_MAINICON));
  // An icon control takes the icon's size, not the template's 20 x 20.
  EXPECT_EQ(icon.rect, (PixelRect{17, 28, 32, 32}));
  const fw::DialogControl& name = layout.controls[1];
  EXPECT_EQ(name.kind, ControlKind::StaticText);
  EXPECT_EQ(name.label.label, "Polykurv Version 1.0");
  EXPECT_EQ(name.label.mnemonic, 0);
  EXPECT_TRUE(name.groupStart);
  const fw::DialogControl& ok = layout.controls[3];
  EXPECT_EQ(ok.kind, ControlKind::PushButton);
  EXPECT_EQ(ok.id, IDOK);
  EXPECT_TRUE(ok.isDefault);
  EXPECT_EQ(ok.rect, (PixelRect{267, 11, 75, 23}));
  EXPECT_EQ(layout.FirstFocus(), 3);
}

TEST(DialogLayoutTest, ScalesWithTheBaseUnits) {
  // The same template with the base units of a font twice as large is
  // twice as large, give or take the rounding of each value.
  const DialogTemplate main = TemplateOf(IDD_POLYKURV_DIALOG);
  const DialogLayout small = DialogLayout::Build(main, kSansSerif96);
  const DialogLayout large = DialogLayout::Build(main, DialogBaseUnits{12, 26});
  EXPECT_EQ(large.width, 2 * small.width);
  EXPECT_EQ(large.height, 2 * small.height);
  EXPECT_NEAR(large.controls[1].rect.y, 2 * small.controls[1].rect.y, 1);
}

TEST(DialogLayoutTest, StylesDecideKindAndFlags) {
  DialogTemplate dlg;
  dlg.cx = 100;
  dlg.cy = 50;
  auto add = [&dlg](std::uint16_t windowClass, std::uint32_t style, std::string text, std::int32_t id) {
    DialogTemplate::Item item;
    item.windowClass = {windowClass, {}};
    item.style = style;
    item.text = {std::nullopt, std::move(text)};
    item.id = id;
    dlg.items.push_back(item);
  };
  add(DialogTemplate::kStatic, 0x50000080, "A&&B &x", -1);     // SS_NOPREFIX: shown as written
  add(DialogTemplate::kButton, 0x58010000, "&Hidden", 10);     // disabled
  add(DialogTemplate::kButton, 0x40010000, "&Invisible", 11);  // not visible
  add(DialogTemplate::kButton, 0x50010003, "&Check", 12);      // a check box
  add(DialogTemplate::kEdit, 0x50010000, "", 13);
  const DialogLayout layout = DialogLayout::Build(dlg, kSansSerif96);
  ASSERT_EQ(layout.controls.size(), 5u);
  EXPECT_EQ(layout.controls[0].label.label, "A&&B &x");
  EXPECT_EQ(layout.controls[0].label.mnemonic, 0);
  EXPECT_FALSE(layout.controls[1].Focusable());
  EXPECT_FALSE(layout.controls[2].Focusable());
  EXPECT_EQ(layout.controls[3].kind, ControlKind::Other);
  EXPECT_EQ(layout.controls[4].kind, ControlKind::Other);
  EXPECT_EQ(layout.FirstFocus(), -1);
  EXPECT_EQ(layout.IndexOfId(12), 3);
  EXPECT_EQ(layout.IndexOfId(99), -1);
}

TEST(DialogLayoutTest, TemplateWithoutFontUsesTheSystemDialogFont) {
  DialogTemplate dlg;
  EXPECT_EQ(fw::DialogFont::Of(dlg).face, fw::DialogFont::kDefaultFace);
  EXPECT_EQ(fw::DialogFont::Of(dlg).pointSize, fw::DialogFont::kDefaultPointSize);
  dlg.hasFont = true;
  dlg.typeface = "Tahoma";
  dlg.pointSize = 9;
  EXPECT_EQ(fw::DialogFont::Of(dlg).face, "Tahoma");
  // MulDiv(points, dpi, 72)
  EXPECT_EQ(fw::DialogFont::Of(dlg).PixelHeight(96), 12);
  EXPECT_EQ(fw::DialogFont{}.PixelHeight(96), 11);
  EXPECT_EQ(fw::DialogFont{}.PixelHeight(120), 13);
}

TEST(DialogLayoutTest, BaseUnitsFromTheFont) {
  // The average letter width rounded to the nearest pixel.
  EXPECT_EQ(DialogBaseUnits::FromFont(26 * 6, 13).x, 3);
  EXPECT_EQ(DialogBaseUnits::FromFont(26 * 11, 13).x, 6);
  EXPECT_EQ(DialogBaseUnits::FromFont(26 * 12, 13).x, 6);
  EXPECT_EQ(DialogBaseUnits::FromFont(26 * 13, 13).x, 7);
  EXPECT_EQ(DialogBaseUnits::FromFont(0, 0).x, 1);
  EXPECT_EQ(DialogBaseUnits::FromFont(0, 0).y, 1);
}

TEST(DialogLayoutTest, PrefixedTexts) {
  struct Case {
    const char* text;
    const char* label;
    int index;
    char mnemonic;
  };
  const std::vector<Case> cases = {
      {"&rechne", "rechne", 0, 'r'},
      {"Inf&o \xFC"
       "ber Polykurv...",
       "Info \xFC"
       "ber Polykurv...",
       3, 'o'},
      {"A&&B", "A&B", -1, 0},
      {"A&&&B", "A&B", 2, 'b'},
      {"&&&&", "&&", -1, 0},
      {"&First &Second", "First Second", 0, 'f'},
      {"trailing&", "trailing", -1, 0},
      {"&\xDC"
       "ber",
       "\xDC"
       "ber",
       0, '\xFC'},
      {"", "", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const PrefixedText parsed = PrefixedText::Parse(c.text);
    EXPECT_EQ(parsed.label, c.label);
    EXPECT_EQ(parsed.mnemonicIndex, c.index);
    EXPECT_EQ(parsed.mnemonic, c.mnemonic);
  }
}

TEST(DialogLayoutTest, PlacedAsTheDialogManagerPlacesIt) {
  const PixelRect work{0, 0, 1280, 1000};
  const PixelRect owner{4, 24, 1272, 970};
  DialogLayout info;
  info.style = 0x80C800C0;  // no DS_CENTER: the template's position
  info.x = 6;
  info.y = 13;
  EXPECT_EQ(info.Place(work, &owner, 300, 100), (PixelRect{10, 37, 300, 100}));
  // Without an owner from the work area's corner.
  EXPECT_EQ(info.Place(PixelRect{0, 30, 1280, 970}, nullptr, 300, 100), (PixelRect{6, 43, 300, 100}));
  // Moved into the work area where it would stick out.
  EXPECT_EQ(info.Place(work, &owner, 1300, 990), (PixelRect{0, 10, 1300, 990}));
  DialogLayout centred = info;
  centred.style |= fw::style::kDsCenter;
  EXPECT_EQ(centred.Place(work, &owner, 300, 100), (PixelRect{490, 450, 300, 100}));
}

TEST(DialogLayoutTest, MessageBoxLayout) {
  using fw::MessageBoxLayout;
  const DialogLayout box =
      MessageBoxLayout::Build("Polykurv", "Die Hilfe konnte nicht aufgerufen werden.", 220, 13, 0x30, kSansSerif96);
  EXPECT_EQ(box.caption, "Polykurv");
  EXPECT_NE(box.style & fw::style::kDsCenter, 0U);
  ASSERT_EQ(box.controls.size(), 3U);
  EXPECT_EQ(box.controls[0].kind, ControlKind::StaticIcon);
  EXPECT_EQ(box.controls[0].iconId, std::optional<std::uint16_t>(MessageBoxLayout::kIconExclamation));
  EXPECT_EQ(box.controls[1].label.label, "Die Hilfe konnte nicht aufgerufen werden.");
  const fw::DialogControl& ok = box.controls[2];
  EXPECT_EQ(ok.id, IDOK);
  EXPECT_TRUE(ok.isDefault);
  EXPECT_EQ(box.FirstFocus(), 2);
  // Margins of 10 units (15 pixels) around icon and text, the button
  // centred below.
  EXPECT_EQ(box.width, 15 + 32 + 15 + 220 + 15);
  EXPECT_EQ(ok.rect.x, (box.width - ok.rect.width) / 2);
  EXPECT_GT(ok.rect.y, box.controls[0].rect.y + 32);
  EXPECT_LE(ok.rect.y + ok.rect.height, box.height);
  // Without an icon the text starts at the margin.
  const DialogLayout plain = MessageBoxLayout::Build("", "x", 10, 13, 0, kSansSerif96);
  ASSERT_EQ(plain.controls.size(), 2U);
  EXPECT_EQ(plain.controls[0].rect.x, 15);
  // A short text still leaves room for the button.
  EXPECT_GE(plain.width, plain.controls[1].rect.width + 30);
}

}  // namespace
