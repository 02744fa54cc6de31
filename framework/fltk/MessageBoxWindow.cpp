/*
 * Lays out a fixed-size message box once, in the constructor: the text is measured at a wrap
 * width, margins and the button derive from the dialog base units, and the icon and text positions
 * are stored for draw. Run centres the window over its owner, registers it with the backend as
 * modal and spins FLTK's loop until the button, a key or a close request sets m_done or the window
 * is hidden; it then unregisters, hides and always returns IDOK. draw paints the whole window
 * itself: face, icon, text and button.
 */
#include "MessageBoxWindow.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "CWinApp.h"
#include "DialogButton.h"
#include "DialogColors.h"
#include "DialogWindow.h"
#include "FltkBackend.h"
#include "WindowPlacement.h"

namespace fw {

namespace {

// Only the icon bits of the type are kept; the rest are ignored.
constexpr UINT kIconMask = 0x00F0;
constexpr int kIconSize = 32;

}  // namespace

MessageBoxWindow::MessageBoxWindow(FltkBackend& backend, DialogWindow* owner, const std::string& utf8Text,
                                   const std::string& utf8Caption, UINT type, Fl_Font font, int fontSize, int baseX,
                                   int baseY)
    : Fl_Double_Window(0, 0, 100, 100),
      m_backend(backend),
      m_owner(owner),
      m_text(utf8Text),
      m_iconType(type & kIconMask),
      m_font(font),
      m_fontSize(fontSize) {
  copy_label(utf8Caption.c_str());
  xclass(AfxGetAppWindowClass());
  color(kFaceColor);
  callback(&MessageBoxWindow::CloseRequested, this);

  // The text's own extent, wrapped at about two thirds of the screen.
  fl_font(m_font, m_fontSize);
  // On a 1920-pixel screen the wrap width is 1280; fl_measure wraps to it and sets textW and textH
  // to what the text really takes.
  int textW = std::max(Fl::w() * 2 / 3, 200);
  int textH = 0;
  fl_measure(m_text.c_str(), textW, textH, 0);
  // Dialog units become pixels with rounding: with baseX 7 the margin is (70+2)/4 = 18 and the
  // button (350+2)/4 = 88 wide; with baseY 15 the button is (210+4)/8 = 26 high.
  const int margin = (baseX * 10 + 2) / 4;
  const bool hasIcon = m_iconType != 0;
  const int iconSpace = hasIcon ? kIconSize + margin : 0;
  const int buttonW = (50 * baseX + 2) / 4;
  const int buttonH = (14 * baseY + 4) / 8;
  const int contentH = std::max(textH, hasIcon ? kIconSize : 0);
  // Wide enough for the icon and text, or for the button with its margins, whichever is more.
  const int width = std::max(margin + iconSpace + textW + margin, buttonW + 2 * margin);
  const int height = margin + contentH + margin + buttonH + margin / 2 + 4;
  size(width, height);
  m_iconX = margin;
  m_iconY = margin;
  m_textX = margin + iconSpace;
  // When the icon is taller than the text, the text is centred against it.
  m_textY = margin + (contentH - textH) / 2;
  m_textW = textW;
  m_textH = textH;

  begin();
  // The button sits centred in the bottom strip; pressing it only sets m_done, which ends Run's
  // loop.
  m_ok = new DialogButton((width - buttonW) / 2, height - buttonH - margin / 2 - 4, buttonW, buttonH, "OK", true,
                          [this] { m_done = true; });
  m_ok->labelfont(m_font);
  m_ok->labelsize(m_fontSize);
  end();
  set_modal();
  // Equal minimum and maximum keep the window from being resized.
  size_range(width, height, width, height);
}

MessageBoxWindow::~MessageBoxWindow() { hide(); }

void MessageBoxWindow::CloseRequested(Fl_Widget* /*widget*/, void* data) {
  static_cast<MessageBoxWindow*>(data)->m_done = true;
}

int MessageBoxWindow::Run() {
  CentreWindow(*this, m_owner);
  m_backend.PushModal(this);
  show();
  m_ok->take_focus();
  // A window hidden by anything else also ends the loop.
  while (!m_done && shown()) {
    Fl::wait();
  }
  m_backend.PopModal(this);
  hide();
  // Flushing makes the hide take effect before the caller goes on.
  Fl::flush();
  return IDOK;
}

int MessageBoxWindow::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
    case FL_SHORTCUT: {
      // Every key press and release is consumed here, so none reaches other handlers; only these
      // keys, 'o' and Alt+F4 among them, end the box.
      const int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape || key == ' ' ||
          (key == FL_F + 4 && (Fl::event_state() & FL_ALT) != 0) || key == 'o') {
        m_done = true;
      }
      return 1;
    }
    case FL_KEYUP:
      return 1;
    default:
      return Fl_Double_Window::handle(event);
  }
}

void MessageBoxWindow::draw() {
  fl_color(kFaceColor);
  fl_rectf(0, 0, w(), h());
  if (m_iconType != 0) {
    DrawIcon(m_iconX, m_iconY);
  }
  fl_font(m_font, m_fontSize);
  fl_color(FL_BLACK);
  fl_draw(m_text.c_str(), m_textX, m_textY, m_textW, m_textH,
          static_cast<Fl_Align>(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP), nullptr, 0);
  draw_child(*m_ok);
}

// The platform's message-box icons: the red stop sign, the yellow warning
// triangle and the blue information and question marks.
void MessageBoxWindow::DrawIcon(int x, int y) const {
  // Every shape below is drawn at 32 pixels, the fixed kIconSize.
  const int s = kIconSize;
  switch (m_iconType) {
    case MB_ICONSTOP: {
      fl_color(fl_rgb_color(200, 0, 0));
      fl_begin_complex_polygon();
      // The octagon's corners are cut at 3/10 of the side: 9 pixels of 32.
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
      fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
      fl_line(x + 10, y + 10, x + s - 10, y + s - 10);
      fl_line(x + s - 10, y + 10, x + 10, y + s - 10);
      fl_line_style(FL_SOLID);
      break;
    }
    case MB_ICONEXCLAMATION: {
      fl_color(fl_rgb_color(250, 210, 0));
      fl_polygon(x + s / 2, y + 1, x + s - 1, y + s - 2, x, y + s - 2);
      fl_color(FL_BLACK);
      fl_loop(x + s / 2, y + 1, x + s - 1, y + s - 2, x, y + s - 2);
      // The exclamation mark's bar and dot, centred in the triangle.
      fl_rectf(x + s / 2 - 2, y + 10, 4, 11);
      fl_rectf(x + s / 2 - 2, y + 24, 4, 4);
      break;
    }
    default: {
      // Any other icon type, information and question among them, is a blue disc with "i" or "?".
      fl_color(fl_rgb_color(0, 70, 200));
      fl_pie(x, y, s, s, 0, 360);
      fl_color(FL_WHITE);
      fl_font(FL_TIMES_BOLD, 24);
      const char* mark = m_iconType == MB_ICONQUESTION ? "?" : "i";
      fl_draw(mark, x, y, s, s, FL_ALIGN_CENTER, nullptr, 0);
      break;
    }
  }
}

}  // namespace fw
