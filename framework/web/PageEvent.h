#pragma once

// One input event of the page, as the page's script queues it (js/input.js)
// and the modal loop takes it (Page::RunModal).  The script fills the fields
// in this order as 32-bit integers; the kinds' numbers below are named for
// the scripts once, in js/events.js.

#include <cstdint>

#include "ClickCounter.h"
#include "DialogKeyboard.h"
#include "PointerEvent.h"

namespace fw {

struct PageEvent {
  enum class Type : std::int32_t {
    None = 0,
    Mouse = 1,  // the client canvas: a = PointerEvent::Action, b, c = client x, y; d = MK_ flags; e = MouseButton
    Key = 2,    // a = DialogKey, b = character (code page 1252) or 0, c = modifiers (1 Shift, 2 Ctrl, 4 Alt)
    Click = 3,  // a = index of the push button in the dialog's layout, b = MouseButton (touch, screen reader: left)
    ButtonDown = 4,   // a mouse button pressed on a push button: a = its index, b = MouseButton
    Expose = 5,       // the client area was resized or cleared: it needs painting
    MenuRequest = 6,  // the window-menu button: a, b = where to open the menu, client coordinates
    Command = 7,      // a window-menu entry was chosen: a = its command id
    Close = 8,        // the title bar's close button
    // The left button pressed on the client canvas, a double click or not
    // by ClickCounter's rule: a, b = client x, y; c = MK_ flags; d = the
    // page's clock in milliseconds; e = the browser's count of the click,
    // 0 where it gives none.
    LeftPress = 9,
    Tap = 10,  // a touch's or a pen's tap on the client canvas, as LeftPress without e
  };

  Type type = Type::None;
  std::int32_t window = 0;  // the page window it belongs to; 0 for the innermost (keys)
  std::int32_t a = 0;
  std::int32_t b = 0;
  std::int32_t c = 0;
  std::int32_t d = 0;
  std::int32_t e = 0;
};

inline constexpr std::int32_t kModifierShift = 1;
inline constexpr std::int32_t kModifierCtrl = 2;
inline constexpr std::int32_t kModifierAlt = 4;

// The key press of a Key event.
inline KeyStroke StrokeOf(const PageEvent& event) {
  KeyStroke stroke;
  stroke.key = static_cast<DialogKey>(event.a);
  stroke.character = static_cast<char>(event.b);
  stroke.shift = (event.c & kModifierShift) != 0;
  stroke.ctrl = (event.c & kModifierCtrl) != 0;
  stroke.alt = (event.c & kModifierAlt) != 0;
  return stroke;
}

// The pointer's event of a Mouse event.
inline PointerEvent PointerOf(const PageEvent& event) {
  return PointerEvent{static_cast<PointerEvent::Action>(event.a), static_cast<MouseButton>(event.e),
                      POINT{event.b, event.c}, static_cast<WPARAM>(event.d)};
}

// The pointer's event of a LeftPress or Tap event: a double click where
// `clicks`, the window's counter, says so.
inline PointerEvent PressOf(const PageEvent& event, ClickCounter& clicks) {
  const bool tap = event.type == PageEvent::Type::Tap;
  const ClickCounter::Press press{MouseButton::Left, POINT{event.a, event.b}, static_cast<std::uint32_t>(event.d),
                                  tap ? 0 : event.e, tap};
  const PointerEvent::Action action =
      clicks.IsDoubleClick(press) ? PointerEvent::Action::DoubleClick : PointerEvent::Action::Press;
  return PointerEvent{action, MouseButton::Left, press.at, static_cast<WPARAM>(event.c) | MK_LBUTTON};
}

}  // namespace fw
