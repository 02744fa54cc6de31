/*
 * Maps a key message and the modifiers held to an edit: character messages give digits, plus,
 * minus and I, while key-down messages give Insert, Delete and the Ctrl combinations.
 */
#include "EditKey.h"

std::optional<EditKey> EditKey::Of(UINT message, WPARAM wParam, bool shift, bool ctrl, bool alt) {
  if (alt) {
    return std::nullopt;
  }
  if (message == WM_CHAR) {
    const char typed = static_cast<char>(wParam);
    if (typed >= '0' && typed <= '9') {
      return EditKey{Kind::Select, typed - '0'};
    }
    if (typed == '+') {
      return EditKey{Kind::Insert};
    }
    if (typed == '-') {
      return EditKey{Kind::Delete};
    }
    if (typed == 'i' || typed == 'I') {
      return EditKey{Kind::Describe};
    }
    return std::nullopt;
  }
  if (message != WM_KEYDOWN) {
    return std::nullopt;
  }
  // Insert and Delete count only with neither Ctrl nor Shift held; with Ctrl they reach the switch
  // and yield nothing.
  if (!ctrl && !shift && wParam == VK_INSERT) {
    return EditKey{Kind::Insert};
  }
  if (!ctrl && !shift && wParam == VK_DELETE) {
    return EditKey{Kind::Delete};
  }
  if (!ctrl) {
    return std::nullopt;
  }
  // Shift makes both steps the grid step, so Ctrl+Shift+Up moves by 1.0 rather than 0.5.
  const double stepX = shift ? kGridStep : kStepX;
  const double stepY = shift ? kGridStep : kStepY;
  switch (wParam) {
    case 'Z':
      return EditKey{shift ? Kind::Redo : Kind::Undo};
    case 'Y':
      // Ctrl+Shift+Y is not an edit, while Ctrl+Shift+Z redoes.
      return shift ? std::nullopt : std::optional<EditKey>(EditKey{Kind::Redo});
    case 'C':
      return shift ? std::nullopt : std::optional<EditKey>(EditKey{Kind::Copy});
    case VK_LEFT:
      return EditKey{Kind::Move, 0, -stepX, 0.0};
    case VK_RIGHT:
      return EditKey{Kind::Move, 0, stepX, 0.0};
    case VK_UP:
      return EditKey{Kind::Move, 0, 0.0, stepY};
    case VK_DOWN:
      return EditKey{Kind::Move, 0, 0.0, -stepY};
    default:
      return std::nullopt;
  }
}
