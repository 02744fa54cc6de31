#pragma once

// The look of dialogs on the backends that draw their own, the same on
// each: the colours of the dialog face and of the three-dimensional edges
// of windows, buttons and menus, those of the message boxes' icons, and the
// system's icon sizes.  The Linux backend paints with them; the
// page's style sheet takes them at start (DialogStyle::CssProperties), so
// that each is written once.

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "AfxTypes.h"

namespace fw {

struct DialogStyle {
  static constexpr COLORREF kFace = RGB(212, 208, 200);
  static constexpr COLORREF kHighlight = RGB(255, 255, 255);
  static constexpr COLORREF kShadow = RGB(128, 128, 128);
  static constexpr COLORREF kDarkShadow = RGB(64, 64, 64);

  // The message boxes' icons: the stop sign, the warning triangle (its mark
  // black), and the information and question marks' disc (their marks white).
  static constexpr COLORREF kStopIcon = RGB(200, 0, 0);
  static constexpr COLORREF kWarningIcon = RGB(250, 210, 0);
  static constexpr COLORREF kInformationIcon = RGB(0, 70, 200);

  // The icon sizes (SM_CXICON, SM_CXSMICON).
  static constexpr int kIconSize = 32;
  static constexpr int kSmallIconSize = 16;

  // "#rrggbb".
  static std::string Css(COLORREF color) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text.data();
  }

  // The style sheet's custom properties and their values.
  static std::array<std::pair<const char*, std::string>, 7> CssProperties() {
    return {{{"--face", Css(kFace)},
             {"--highlight", Css(kHighlight)},
             {"--shadow", Css(kShadow)},
             {"--dark-shadow", Css(kDarkShadow)},
             {"--stop-icon", Css(kStopIcon)},
             {"--warning-icon", Css(kWarningIcon)},
             {"--information-icon", Css(kInformationIcon)}}};
  }
};

}  // namespace fw
