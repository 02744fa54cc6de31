#pragma once

#include <FL/Enumerations.H>
#include <X11/Xft/Xft.h>

#include <deque>
#include <map>
#include <string>

#include "AfxTypes.h"
#include "DialogLayout.h"
#include "DisplayScale.h"
#include "XftFontCache.h"

namespace fw {

// What every window of the program shares on one X display: the desktop's
// scale, the fonts and colours.  It knows no window of its own kind, so
// everything above can use it.
//
// The scale comes from the desktop's setting the way FLTK, GTK and Qt
// programs read it: the Xft.dpi resource, else the screen's resolution.
class FltkDisplay {
 public:
  // The display must be open (fl_display).
  FltkDisplay();
  ~FltkDisplay();
  FltkDisplay(const FltkDisplay&) = delete;
  FltkDisplay& operator=(const FltkDisplay&) = delete;

  [[nodiscard]] const DisplayScale& Scale() const { return m_scale; }
  [[nodiscard]] double Dpi() const { return m_dpi; }

  // A font at `logicalHeight` as in a LOGFONT (negative: the em height in
  // logical pixels), opened at the scaled size.
  XftFont* Font(const std::string& face, int logicalHeight, int weight = 0, bool italic = false);
  [[nodiscard]] int TextWidth(XftFont* font, const std::string& utf8) const { return m_fonts.TextWidth(font, utf8); }
  XftColor* Color(COLORREF color);
  static unsigned long Pixel(COLORREF color);

  // A dialog font as the windows use it: its FLTK font slot, its size in
  // device pixels, and the dialog base units it gives at 96 dpi.
  struct UiFont {
    Fl_Font flFont = FL_HELVETICA;
    int deviceSize = 11;
    DialogBaseUnits units;
    XftFont* logicalFont = nullptr;  // the font at its 96-dpi size, for measuring
  };
  const UiFont& FontFor(const DialogFont& font);

  // The work area of the screen, in device pixels.
  [[nodiscard]] PixelRect WorkArea() const;

  // The X window class of the program's windows: the application's id.
  [[nodiscard]] const std::string& WindowClass() const { return m_windowClass; }

 private:
  static double ReadDpi(Display* display);

  double m_dpi = 96.0;
  DisplayScale m_scale;
  XftFontCache m_fonts;
  std::string m_windowClass;
  std::map<COLORREF, XftColor> m_colors;
  std::map<std::pair<std::string, int>, UiFont> m_uiFonts;
  std::deque<std::string> m_flFontNames;
};

}  // namespace fw
