#pragma once

// The dialog manager's layout, without a window system.
//
// A dialog template describes its window and controls in dialog units,
// which depend on the dialog's font: a horizontal unit is a quarter of the
// font's average character width, a vertical unit an eighth of its height.
// DialogLayout::Build turns a template and the two base units measured in
// the dialog font into what a backend needs to make native controls: pixel
// rectangles, the kind of each control, its texts with the mnemonic letter
// found, and the flags the dialog keyboard (DialogKeyboard.h) reads.  It
// rounds as the platform's dialog manager does (MulDiv, halves away from
// zero), so that the same template gives the same pixels on every backend.
//
// Pixels are the program's logical pixels; a backend that draws at a higher
// resolution scales the result, never the dialog units.
//
// Cost: one pass over the template's items.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DialogTemplate.h"

namespace fw {

// The font of a dialog: the template's (DS_SETFONT) or, without one, the
// system's dialog font, which message boxes and menus use as well.
struct DialogFont {
  static constexpr const char* kDefaultFace = "MS Sans Serif";
  static constexpr int kDefaultPointSize = 8;

  std::string face = kDefaultFace;  // code page 1252
  int pointSize = kDefaultPointSize;
  int weight = 0;
  bool italic = false;

  static DialogFont Of(const DialogTemplate& dialogTemplate);
  // The character (em) height in pixels at `dpi` dots per inch, rounded as
  // MulDiv(pointSize, dpi, 72): 11 for 8 points at 96 dpi.
  [[nodiscard]] int PixelHeight(int dpi) const;
};

// The dialog base units of a font, in pixels.
struct DialogBaseUnits {
  int x = 6;
  int y = 13;

  // From the width of the 52 letters "A".."Z" "a".."z" and the font's cell
  // height (ascent + descent), as the platform measures its dialog font:
  // x = (width / 26 + 1) / 2, both at least 1.
  static DialogBaseUnits FromFont(int alphabetWidth, int cellHeight);
};

// A text with '&' markers: "&rechne" shows "rechne" with the r underlined;
// "&&" shows one '&'.
struct PrefixedText {
  std::string label;       // the text shown, code page 1252
  int mnemonicIndex = -1;  // byte index in label of the underlined letter, or -1
  char mnemonic = 0;       // that letter in lower case, or 0

  static PrefixedText Parse(std::string_view text);
};

// Lower case of a code page 1252 character (ASCII and the accented
// letters); the dialog manager compares mnemonics this way.
char LowerCp1252(char c);

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  [[nodiscard]] bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
  bool operator==(const PixelRect&) const = default;
};

enum class ControlKind {
  PushButton,  // a button class with BS_PUSHBUTTON or BS_DEFPUSHBUTTON
  StaticText,  // a static class showing text
  StaticIcon,  // a static class with SS_ICON
  Other,       // anything else: laid out, never focused or clicked
};

struct DialogControl {
  ControlKind kind = ControlKind::Other;
  int id = 0;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  PixelRect rect;
  std::string text;                     // as in the template, code page 1252, '&' markers included
  PrefixedText label;                   // ShownText() with the markers resolved; none with SS_NOPREFIX
  std::optional<std::uint16_t> iconId;  // StaticIcon: the icon resource
  bool isDefault = false;               // BS_DEFPUSHBUTTON
  bool visible = false;                 // WS_VISIBLE
  bool disabled = false;                // WS_DISABLED
  bool tabStop = false;                 // WS_TABSTOP
  bool groupStart = false;              // WS_GROUP

  // Sets `text`, and `label` from it as the control's kind and style read
  // it; `style` and `kind` must be set.
  void SetText(std::string newText);
  // `text` as a drawn control shows it, '&' markers included: a line ends
  // in "\r\n" on Windows and in '\n' on the drawn controls.
  [[nodiscard]] std::string ShownText() const;

  // Whether the keyboard focus can rest on the control: a visible, enabled
  // push button.  (The program's dialogs have no other control that takes
  // input.)
  [[nodiscard]] bool Focusable() const { return kind == ControlKind::PushButton && visible && !disabled; }
};

struct DialogLayout {
  std::string caption;  // code page 1252
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  // The template's position, pixels from the owner's client area (from the
  // work area for a dialog without owner); see Place.
  int x = 0;
  int y = 0;
  int width = 0;  // the client area, pixels
  int height = 0;
  DialogFont font;
  DialogBaseUnits units;
  // In template order, which is also the tab order.
  std::vector<DialogControl> controls;

  // `iconSize` is the size an SS_ICON control takes (the system's icon
  // size), whatever the template says.
  static DialogLayout Build(const DialogTemplate& dialogTemplate, DialogBaseUnits units, int iconSize = 32);

  // Index of the first control that takes the focus when the dialog opens
  // (the first focusable tab stop), or -1.
  [[nodiscard]] int FirstFocus() const;
  // Index of the control with `id`, or -1.
  [[nodiscard]] int IndexOfId(int id) const;
  // Index of the topmost visible push button at (px, py), or -1.
  [[nodiscard]] int ButtonAt(int px, int py) const;

  // Where the dialog manager puts the window, whose outer size (with the
  // window manager's frame) is `outer`: centred in the work area with
  // DS_CENTER, else at the template's position from the owner's client
  // origin (or the work area's corner without an owner); then moved into
  // the work area where it would stick out.  Returns the outer top-left.
  [[nodiscard]] PixelRect Place(const PixelRect& workArea, const PixelRect* ownerClient, int outerWidth,
                                int outerHeight) const;
};

// Window and control style bits the layout and the backends read.
namespace style {
inline constexpr std::uint32_t kPopup = 0x80000000;
inline constexpr std::uint32_t kChild = 0x40000000;
inline constexpr std::uint32_t kMinimize = 0x20000000;
inline constexpr std::uint32_t kVisible = 0x10000000;
inline constexpr std::uint32_t kDisabled = 0x08000000;
inline constexpr std::uint32_t kMaximize = 0x01000000;
inline constexpr std::uint32_t kCaption = 0x00C00000;
inline constexpr std::uint32_t kSysMenu = 0x00080000;
inline constexpr std::uint32_t kThickFrame = 0x00040000;
inline constexpr std::uint32_t kGroup = 0x00020000;
inline constexpr std::uint32_t kMinimizeBox = 0x00020000;  // on a top-level window
inline constexpr std::uint32_t kTabStop = 0x00010000;
inline constexpr std::uint32_t kMaximizeBox = 0x00010000;  // on a top-level window
inline constexpr std::uint32_t kDsModalFrame = 0x00000080;
inline constexpr std::uint32_t kDsCenter = 0x00000800;
inline constexpr std::uint32_t kDsCenterMouse = 0x00001000;
inline constexpr std::uint32_t kBsTypeMask = 0x0000000F;
inline constexpr std::uint32_t kBsPushButton = 0x00000000;
inline constexpr std::uint32_t kBsDefPushButton = 0x00000001;
inline constexpr std::uint32_t kSsTypeMask = 0x0000001F;
inline constexpr std::uint32_t kSsIcon = 0x00000003;
inline constexpr std::uint32_t kSsNoPrefix = 0x00000080;
}  // namespace style

}  // namespace fw
