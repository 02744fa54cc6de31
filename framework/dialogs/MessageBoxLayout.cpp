/*
 * Builds a message box as a dialog layout in pixels. Dialog units become pixels through the font's
 * base units. The box is sized to hold the measured text beside an optional icon, and to fit the
 * button. An OK button is centred at the bottom.
 */
#include "MessageBoxLayout.h"

#include <algorithm>

#include "AfxTypes.h"

namespace fw {

namespace {

constexpr unsigned kIconMask = 0x00F0;

// Converts dialog units to pixels, rounded to nearest: with a base of 6 and a divisor of 4, 10
// units give (60 + 2) / 4 = 15.
int Units(int value, int base, int divisor) { return (value * base + divisor / 2) / divisor; }

}  // namespace

std::uint16_t MessageBoxLayout::IconOf(unsigned type) {
  // Only the icon bits count; any value other than the four named ones gives 0, meaning no icon.
  switch (type & kIconMask) {
    case MB_ICONSTOP:
      return kIconHand;
    case MB_ICONQUESTION:
      return kIconQuestion;
    case MB_ICONEXCLAMATION:
      return kIconExclamation;
    case MB_ICONINFORMATION:
      return kIconAsterisk;
    default:
      return 0;
  }
}

// Two thirds of the screen but never under 200: a width of 1920 gives 1280, and 240 gives 200.
int MessageBoxLayout::MaxTextWidth(int screenWidth) { return std::max(screenWidth * 2 / 3, 200); }

DialogLayout MessageBoxLayout::Build(const std::string& caption, const std::string& text, int textWidth, int textHeight,
                                     unsigned type, DialogBaseUnits units, int iconSize) {
  const std::uint16_t icon = IconOf(type);
  const int margin = Units(10, units.x, 4);
  const int iconSpace = icon != 0 ? iconSize + margin : 0;
  const int buttonWidth = Units(50, units.x, 4);
  const int buttonHeight = Units(14, units.y, 8);
  const int contentHeight = std::max(textHeight, icon != 0 ? iconSize : 0);

  DialogLayout layout;
  layout.caption = caption;
  layout.style = style::kPopup | style::kCaption | style::kSysMenu | style::kDsModalFrame | style::kDsCenter;
  layout.units = units;
  // Wide enough for margins, icon and text, or for the button with its margins: with a margin of
  // 15, an icon of 32 and text of 100, that is 177 against 105.
  layout.width = std::max(margin + iconSpace + textWidth + margin, buttonWidth + 2 * margin);
  layout.height = margin + contentHeight + margin + buttonHeight + margin / 2 + 4;

  if (icon != 0) {
    DialogControl control;
    control.kind = ControlKind::StaticIcon;
    control.id = -1;
    control.style = style::kChild | style::kVisible | style::kSsIcon;
    control.rect = PixelRect{margin, margin, iconSize, iconSize};
    control.iconId = icon;
    control.visible = true;
    layout.controls.push_back(control);
  }
  DialogControl message;
  message.kind = ControlKind::StaticText;
  message.id = 0xFFFF;
  message.style = style::kChild | style::kVisible | style::kGroup | style::kSsNoPrefix;
  message.rect = PixelRect{margin + iconSpace, margin + (contentHeight - textHeight) / 2, textWidth, textHeight};
  message.text = text;
  // The label keeps the raw text unparsed, because the static has no mnemonic prefix and shows '&'
  // as it is.
  message.label.label = text;
  message.visible = true;
  message.groupStart = true;
  layout.controls.push_back(message);

  // The button's top works out to margin + content + margin, just below the text and icon.
  layout.controls.push_back(OkButton(PixelRect{
      (layout.width - buttonWidth) / 2, layout.height - buttonHeight - margin / 2 - 4, buttonWidth, buttonHeight}));
  return layout;
}

DialogControl MessageBoxLayout::OkButton(PixelRect rect) {
  DialogControl ok;
  ok.kind = ControlKind::PushButton;
  ok.id = IDOK;
  ok.style = style::kChild | style::kVisible | style::kGroup | style::kTabStop | style::kBsDefPushButton;
  ok.rect = rect;
  ok.text = "OK";
  ok.label = PrefixedText::Parse(ok.text);
  ok.isDefault = true;
  ok.visible = true;
  ok.tabStop = true;
  ok.groupStart = true;
  return ok;
}

}  // namespace fw
