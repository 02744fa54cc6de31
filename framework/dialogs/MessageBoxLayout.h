#pragma once

// The layout of the platform's message box, without a window system: the
// icon, the text and an "OK" push button, as a DialogLayout that a backend
// shows like any dialog, with the same keyboard rules (Enter, Space and
// Escape end it).  Sizes follow the dialog manager's message box: margins
// of 10 dialog units, a 50 x 14 button centred under the text.
//
// The backend measures the text in the dialog font, wrapped at the width it
// offers (MaxTextWidth), and passes the extent in.

#include <string>

#include "DialogLayout.h"

namespace fw {

class MessageBoxLayout {
 public:
  // System icons, as the platform numbers them; a StaticIcon control with
  // one of these ids shows the system's picture rather than a resource.
  static constexpr std::uint16_t kIconHand = 32513;
  static constexpr std::uint16_t kIconQuestion = 32514;
  static constexpr std::uint16_t kIconExclamation = 32515;
  static constexpr std::uint16_t kIconAsterisk = 32516;
  static constexpr bool IsSystemIcon(std::uint16_t id) { return id >= kIconHand && id <= kIconAsterisk; }

  // The icon a message-box type asks for (MB_ICON...), or 0.
  static std::uint16_t IconOf(unsigned type);

  // The widest text line the box offers on a screen `screenWidth` wide.
  static int MaxTextWidth(int screenWidth);

  // The box's one button: the default "OK" push button, at `rect`.
  static DialogControl OkButton(PixelRect rect = {});

  // `caption` and `text` in code page 1252; `textWidth` x `textHeight` the
  // text's extent in pixels.
  static DialogLayout Build(const std::string& caption, const std::string& text, int textWidth, int textHeight,
                            unsigned type, DialogBaseUnits units, int iconSize = 32);
};

}  // namespace fw
