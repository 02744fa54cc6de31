#include "DialogButton.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "DialogColors.h"

namespace fw {

DialogButton::DialogButton(int x, int y, int w, int h, const char* utf8Label, bool isDefault,
                           std::function<void()> onClick)
    : Fl_Button(x, y, w, h), m_default(isDefault), m_onClick(std::move(onClick)) {
  copy_label(utf8Label);
  callback(&DialogButton::Clicked, this);
  visible_focus(1);
}

void DialogButton::Clicked(Fl_Widget* /*widget*/, void* data) {
  auto* button = static_cast<DialogButton*>(data);
  if (button->m_onClick) {
    button->m_onClick();
  }
}

int DialogButton::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
    case FL_KEYUP:
    case FL_SHORTCUT:
      return 0;
    default:
      return Fl_Button::handle(event);
  }
}

void DialogButton::draw() {
  const bool pressed = value() != 0;
  const bool focused = Fl::focus() == this;
  int X = x();
  int Y = y();
  int W = w();
  int H = h();
  fl_color(kFaceColor);
  fl_rectf(X, Y, W, H);
  if (m_default || focused) {
    fl_color(FL_BLACK);
    fl_rect(X, Y, W, H);
    X += 1;
    Y += 1;
    W -= 2;
    H -= 2;
  }
  if (pressed) {
    fl_color(kShadowColor);
    fl_rect(X, Y, W, H);
  } else {
    fl_color(kHighlightColor);
    fl_xyline(X, Y, X + W - 2);
    fl_yxline(X, Y, Y + H - 2);
    fl_color(FL_BLACK);
    fl_xyline(X, Y + H - 1, X + W - 1);
    fl_yxline(X + W - 1, Y, Y + H - 1);
    fl_color(kShadowColor);
    fl_xyline(X + 1, Y + H - 2, X + W - 2);
    fl_yxline(X + W - 2, Y + 1, Y + H - 2);
  }
  const int shift = pressed ? 1 : 0;
  draw_label(X + shift, Y + shift, W, H, FL_ALIGN_CENTER);
  if (focused) {
    fl_color(FL_BLACK);
    fl_line_style(FL_DOT);
    fl_rect(X + 3, Y + 3, W - 6, H - 6);
    fl_line_style(FL_SOLID);
  }
}

}  // namespace fw
