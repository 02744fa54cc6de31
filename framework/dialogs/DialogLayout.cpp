/*
 * Converts a parsed dialog template into pixel rectangles and per-control records, using the base
 * units the caller measured. Each dialog-unit value passes through the local MulDiv: x is scaled
 * by units.x/4 and y by units.y/8. Each item's kind is worked out from its class and style before
 * its text is set, since SetText uses the kind to decide whether to parse '&' markers. The queries
 * scan the controls in template order.
 */
#include "DialogLayout.h"

#include <algorithm>
#include <utility>

namespace fw {

namespace {

// value * numerator / denominator, rounded half away from zero, as the
// platform's MulDiv.
int MulDiv(int value, int numerator, int denominator) {
  // The product is widened to 64 bits so it cannot overflow int. Division truncates toward zero,
  // so adding half, or subtracting it when negative, rounds away from zero: MulDiv(-5, 6, 4) is
  // (-30 - 2) / 4 = -8 for -7.5.
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// Only button and static ordinals are classified; a button of any type but push or default push,
// and every other class, is Other.
ControlKind KindOf(const DialogTemplate::Item& item) {
  if (item.windowClass.IsOrdinal(DialogTemplate::kButton)) {
    const std::uint32_t type = item.style & style::kBsTypeMask;
    return type == style::kBsPushButton || type == style::kBsDefPushButton ? ControlKind::PushButton
                                                                           : ControlKind::Other;
  }
  if (item.windowClass.IsOrdinal(DialogTemplate::kStatic)) {
    return (item.style & style::kSsTypeMask) == style::kSsIcon ? ControlKind::StaticIcon : ControlKind::StaticText;
  }
  return ControlKind::Other;
}

}  // namespace

DialogFont DialogFont::Of(const DialogTemplate& dialogTemplate) {
  DialogFont font;
  if (dialogTemplate.hasFont) {
    font.face = dialogTemplate.typeface;
    font.pointSize = dialogTemplate.pointSize;
    font.weight = dialogTemplate.weight;
    font.italic = dialogTemplate.italic;
  }
  return font;
}

int DialogFont::PixelHeight(int dpi) const { return MulDiv(pointSize, dpi, 72); }

DialogBaseUnits DialogBaseUnits::FromFont(int alphabetWidth, int cellHeight) {
  // The alphabet width over 26 is twice the average letter width; adding 1 and halving rounds it,
  // so 312 pixels gives (12 + 1) / 2 = 6. Both units are clamped to at least 1.
  return DialogBaseUnits{std::max(1, (alphabetWidth / 26 + 1) / 2), std::max(1, cellHeight)};
}

char LowerCp1252(char c) {
  const auto u = static_cast<unsigned char>(c);
  // ASCII capitals and 0xC0 to 0xDE gain 0x20, except 0xD7, which is not a letter; every other
  // byte, 0xDF included, comes back unchanged.
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
    return static_cast<char>(u + 0x20);
  }
  return c;
}

PrefixedText PrefixedText::Parse(std::string_view text) {
  PrefixedText result;
  result.label.reserve(text.size());
  // For example, "Sa&ve && &Quit" gives the label "Save & Quit", mnemonicIndex 2 and mnemonic 'v';
  // the later Q stays in the label but is not taken as the mnemonic.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      result.label.push_back(text[i]);
      continue;
    }
    if (i + 1 >= text.size()) {
      break;  // a trailing marker marks nothing
    }
    ++i;
    // "&&" is a literal '&'; any other marked letter is the mnemonic, and
    // the first one counts.
    if (text[i] != '&' && result.mnemonicIndex < 0) {
      // The label's length before the letter is appended, so the index points at that letter.
      result.mnemonicIndex = static_cast<int>(result.label.size());
      result.mnemonic = LowerCp1252(text[i]);
    }
    result.label.push_back(text[i]);
  }
  return result;
}

std::string DialogControl::ShownText() const {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a '\r' directly followed by '\n' is dropped: "a\r\nb" shows as "a\nb", while a lone or
    // final '\r' stays.
    if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
      shown.push_back(text[i]);
    }
  }
  return shown;
}

void DialogControl::SetText(std::string newText) {
  text = std::move(newText);
  // Static text is parsed unless it has SS_NOPREFIX; Other keeps the markers as plain characters;
  // an icon control leaves its label untouched.
  switch (kind) {
    case ControlKind::PushButton:
      label = PrefixedText::Parse(ShownText());
      break;
    case ControlKind::StaticText:
      if ((style & fw::style::kSsNoPrefix) != 0) {
        label = PrefixedText{ShownText()};
      } else {
        label = PrefixedText::Parse(ShownText());
      }
      break;
    case ControlKind::StaticIcon:
      break;
    case ControlKind::Other:
      label = PrefixedText{ShownText()};
      break;
  }
}

DialogLayout DialogLayout::Build(const DialogTemplate& dialogTemplate, DialogBaseUnits units, int iconSize) {
  DialogLayout layout;
  layout.caption = dialogTemplate.caption;
  layout.style = dialogTemplate.style;
  layout.exStyle = dialogTemplate.exStyle;
  layout.font = DialogFont::Of(dialogTemplate);
  layout.units = units;
  // With units 6 by 13, a width of 50 is (300 + 2) / 4 = 75 pixels and a height of 14 is (182 + 4)
  // / 8 = 23. Only the dialog's own size is clamped to at least 1.
  layout.x = MulDiv(dialogTemplate.x, units.x, 4);
  layout.y = MulDiv(dialogTemplate.y, units.y, 8);
  layout.width = std::max(1, MulDiv(dialogTemplate.cx, units.x, 4));
  layout.height = std::max(1, MulDiv(dialogTemplate.cy, units.y, 8));
  layout.controls.reserve(dialogTemplate.items.size());
  for (const DialogTemplate::Item& item : dialogTemplate.items) {
    DialogControl control;
    // Set before SetText, which reads both kind and style.
    control.kind = KindOf(item);
    control.id = item.id;
    control.style = item.style;
    control.exStyle = item.exStyle;
    control.rect = PixelRect{MulDiv(item.x, units.x, 4), MulDiv(item.y, units.y, 8), MulDiv(item.cx, units.x, 4),
                             MulDiv(item.cy, units.y, 8)};
    control.visible = (item.style & style::kVisible) != 0;
    control.disabled = (item.style & style::kDisabled) != 0;
    control.tabStop = (item.style & style::kTabStop) != 0;
    control.groupStart = (item.style & style::kGroup) != 0;
    control.isDefault =
        control.kind == ControlKind::PushButton && (item.style & style::kBsTypeMask) == style::kBsDefPushButton;
    control.SetText(item.text.name);
    // This replaces the template's size, but the position stays as computed.
    if (control.kind == ControlKind::StaticIcon) {
      // An icon control takes the size of its icon.
      control.iconId = item.text.ordinal;
      control.rect.width = iconSize;
      control.rect.height = iconSize;
    }
    layout.controls.push_back(std::move(control));
  }
  return layout;
}

// A control must have WS_TABSTOP and be a visible, enabled push button; with no controls the
// result is -1.
int DialogLayout::FirstFocus() const {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].tabStop && controls[i].Focusable()) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int DialogLayout::IndexOfId(int id) const {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    // With duplicate ids, the first in template order wins.
    if (controls[i].id == id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int DialogLayout::ButtonAt(int px, int py) const {
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const DialogControl& control = controls[i];
    // The first match in template order is returned; Contains excludes the right and bottom edges.
    if (control.kind == ControlKind::PushButton && control.visible && control.rect.Contains(px, py)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

PixelRect DialogLayout::Place(const PixelRect& workArea, const PixelRect* ownerClient, int outerWidth,
                              int outerHeight) const {
  PixelRect placed{0, 0, outerWidth, outerHeight};
  if ((style & style::kDsCenter) != 0) {
    placed.x = workArea.x + (workArea.width - outerWidth) / 2;
    placed.y = workArea.y + (workArea.height - outerHeight) / 2;
  } else if (ownerClient != nullptr) {
    placed.x = ownerClient->x + x;
    placed.y = ownerClient->y + y;
  } else {
    placed.x = workArea.x + x;
    placed.y = workArea.y + y;
  }
  // Into the work area, the top-left corner first.
  placed.x = std::max(workArea.x, std::min(placed.x, workArea.x + workArea.width - outerWidth));
  placed.y = std::max(workArea.y, std::min(placed.y, workArea.y + workArea.height - outerHeight));
  return placed;
}

}  // namespace fw
