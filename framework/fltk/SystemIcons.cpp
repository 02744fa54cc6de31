/*
 * Draws each kind of message-box icon with FLTK primitives into a square of any size, scaling
 * lengths designed on a 32-pixel grid.
 */
#include "SystemIcons.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include "DialogColors.h"
#include "MessageBoxLayout.h"

namespace fw {

void DrawSystemIcon(std::uint16_t id, int x, int y, int size) {
  const int s = size;
  // Lengths of the 32-pixel picture, scaled.
  auto at = [s](int length) { return (length * s + 16) / 32; };
  switch (id) {
    case MessageBoxLayout::kIconHand: {
      fl_color(FlColor(DialogStyle::kStopIcon));
      fl_begin_complex_polygon();
      // The octagon's corners are cut by 3/10 of the side: for s = 32, c = 9, so each straight
      // edge runs from 9 to 23.
      const int c = s * 3 / 10;
      fl_vertex(x + c, y);
      fl_vertex(x + s - c, y);
      fl_vertex(x + s, y + c);
      fl_vertex(x + s, y + s - c);
      fl_vertex(x + s - c, y + s);
      fl_vertex(x + c, y + s);
      fl_vertex(x, y + s - c);
      fl_vertex(x, y + c);
      fl_end_complex_polygon();
      fl_color(FL_WHITE);
      // The cross is drawn at(4) thick, and the style is reset afterwards so that later drawing
      // uses default lines.
      fl_line_style(FL_SOLID | FL_CAP_ROUND, at(4));
      fl_line(x + at(10), y + at(10), x + s - at(10), y + s - at(10));
      fl_line(x + s - at(10), y + at(10), x + at(10), y + s - at(10));
      fl_line_style(FL_SOLID);
      break;
    }
    case MessageBoxLayout::kIconExclamation: {
      fl_color(FlColor(DialogStyle::kWarningIcon));
      // The triangle is filled first, then outlined in black along the same three points.
      fl_polygon(x + s / 2, y + 1, x + s - 1, y + s - 2, x, y + s - 2);
      fl_color(FL_BLACK);
      fl_loop(x + s / 2, y + 1, x + s - 1, y + s - 2, x, y + s - 2);
      fl_rectf(x + s / 2 - at(2), y + at(10), at(4), at(11));
      fl_rectf(x + s / 2 - at(2), y + at(24), at(4), at(4));
      break;
    }
    // Every id other than hand or exclamation, unknown ones included, gets the blue disc; only the
    // question id shows "?", and all others show "i".
    default: {
      fl_color(FlColor(DialogStyle::kInformationIcon));
      fl_pie(x, y, s, s, 0, 360);
      fl_color(FL_WHITE);
      fl_font(FL_TIMES_BOLD, at(24));
      const char* mark = id == MessageBoxLayout::kIconQuestion ? "?" : "i";
      fl_draw(mark, x, y, s, s, FL_ALIGN_CENTER, nullptr, 0);
      break;
    }
  }
}

}  // namespace fw
