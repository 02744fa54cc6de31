/*
 * Implements a dialog push button on FLTK's Fl_Button. The constructor routes FLTK's callback to
 * the stored click function. handle returns keyboard and focus events unhandled so the dialog
 * applies its own rules. draw paints the face, frame, bevel, label and dotted focus mark from
 * rectangles m_line device pixels thick. SetFocused records the state and requests a redraw only
 * when it changes.
 */
#include "DialogButton.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "DialogColors.h"

namespace fw {

DialogButton::DialogButton(int x, int y, int w, int h, const char* utf8Label, bool isDefault, int line,
                           std::function<void()> onClick)
    : Fl_Button(x, y, w, h), m_default(isDefault), m_line(line < 1 ? 1 : line), m_onClick(std::move(onClick)) {
  copy_label(utf8Label);
  callback(&DialogButton::Clicked, this);
  visible_focus(0);
}

void DialogButton::Clicked(Fl_Widget* /*widget*/, void* data) {
  auto* button = static_cast<DialogButton*>(data);
  if (button->m_onClick) {
    button->m_onClick();
  }
}

void DialogButton::SetFocused(bool focused) {
  if (focused != m_focused) {
    m_focused = focused;
    redraw();
  }
}

int DialogButton::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
    case FL_FOCUS:
      // Returning 0 leaves these events to FLTK's other widgets, so the button never takes
      // keyboard focus itself.
      return 0;
    default:
      return Fl_Button::handle(event);
  }
}

// A rectangle outline m_line pixels wide, inside x, y, w, h.
void DialogButton::Frame(int x, int y, int w, int h) const {
  fl_rectf(x, y, w, m_line);
  fl_rectf(x, y + h - m_line, w, m_line);
  fl_rectf(x, y, m_line, h);
  fl_rectf(x + w - m_line, y, m_line, h);
}

void DialogButton::draw() {
  const bool pressed = value() != 0;
  const int t = m_line;
  int X = x();
  int Y = y();
  int W = w();
  int H = h();
  fl_color(kFaceColor);
  fl_rectf(X, Y, W, H);
  if (m_default || m_focused) {
    fl_color(FL_BLACK);
    Frame(X, Y, W, H);
    // The black frame uses the outer t pixels, so the bevel and focus mark start one line further
    // in.
    X += t;
    Y += t;
    W -= 2 * t;
    H -= 2 * t;
  }
  if (pressed) {
    fl_color(kShadowColor);
    Frame(X, Y, W, H);
  } else {
    // Light top and left, black bottom and right, grey inside those.
    fl_color(kHighlightColor);
    fl_rectf(X, Y, W - t, t);
    fl_rectf(X, Y, t, H - t);
    fl_color(FL_BLACK);
    fl_rectf(X, Y + H - t, W, t);
    fl_rectf(X + W - t, Y, t, H);
    fl_color(kShadowColor);
    fl_rectf(X + t, Y + H - 2 * t, W - 2 * t, t);
    fl_rectf(X + W - 2 * t, Y + t, t, H - 2 * t);
  }
  // A pressed button moves its label right and down by one line, e.g. 2 px at a line width of 2.
  const int shift = pressed ? t : 0;
  draw_label(X + shift, Y + shift, W, H, FL_ALIGN_CENTER);
  if (m_focused) {
    fl_color(FL_BLACK);
    fl_line_style(FL_DOT, t);
    fl_rect(X + 3 * t, Y + 3 * t, W - 6 * t, H - 6 * t);
    fl_line_style(FL_SOLID);
  }
}

}  // namespace fw
