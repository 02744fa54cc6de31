/*
 * Gives the backend one view of the X display: it reads the screen's dpi, turns it into the
 * DisplayScale that maps logical to device pixels, and resolves the window class. It also caches
 * Xft colours, Xft fonts and FLTK font slots, keyed by what they were made from, so each is made
 * once. Font and FontFor scale logical heights through that scale. The cached colours are freed
 * when the display goes.
 */
#include "FltkDisplay.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xresource.h>

#include <cerrno>
#include <cstdlib>

#include "CWinApp.h"

namespace fw {

FltkDisplay::FltkDisplay() : m_dpi(ReadDpi(fl_display)), m_scale(DisplayScale::FromDpi(m_dpi)), m_fonts(fl_display) {
  // The application's id, which the desktop entry names as the window class
  // it belongs to; without one, the executable's name.
  m_windowClass = AfxGetAppWindowClass();
  // An empty class from the application falls back to the executable's short name; if that is also
  // missing, the class stays empty.
  if (m_windowClass.empty() && program_invocation_short_name != nullptr) {
    m_windowClass = program_invocation_short_name;
  }
}

FltkDisplay::~FltkDisplay() {
  for (auto& [key, color] : m_colors) {
    XftColorFree(fl_display, fl_visual->visual, fl_colormap, &color);
  }
}

double FltkDisplay::ReadDpi(Display* display) {
  // The desktop's setting, which the session puts into the X resources.
  if (const char* resources = XResourceManagerString(display); resources != nullptr) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources); database != nullptr) {
      char* type = nullptr;
      XrmValue value{};
      double dpi = 0.0;
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) == True && value.addr != nullptr) {
        dpi = std::strtod(value.addr, nullptr);
      }
      XrmDestroyDatabase(database);
      // A missing, zero, negative or unparsable value (strtod gives 0) falls through to the
      // screen's physical size.
      if (dpi > 0.0) {
        return dpi;
      }
    }
  }
  const int heightPixels = DisplayHeight(display, DefaultScreen(display));
  const int heightMillimetres = DisplayHeightMM(display, DefaultScreen(display));
  // For example 1080 pixels over 286 mm gives about 95.9 dpi; a screen that reports no millimetres
  // counts as 96.
  return heightMillimetres > 0 ? heightPixels * 25.4 / heightMillimetres : 96.0;
}

XftFont* FltkDisplay::Font(const std::string& face, int logicalHeight, int weight, bool italic) {
  // Only the magnitude is scaled and the sign is kept: -12 at 5 quarters gives -(2*12*5+4)/8 =
  // -15.
  const int height = logicalHeight < 0 ? -m_scale.Length(-logicalHeight) : m_scale.Length(logicalHeight);
  return m_fonts.Get(face, height, weight, italic);
}

XftColor* FltkDisplay::Color(COLORREF color) {
  if (const auto found = m_colors.find(color); found != m_colors.end()) {
    return &found->second;
  }
  XRenderColor render{};
  // Multiplying by 0x101 spreads an 8-bit channel over 16 bits, so 255 becomes 0xFFFF and 0 stays
  // 0.
  render.red = static_cast<unsigned short>(GetRValue(color) * 0x101);
  render.green = static_cast<unsigned short>(GetGValue(color) * 0x101);
  render.blue = static_cast<unsigned short>(GetBValue(color) * 0x101);
  render.alpha = 0xFFFF;
  XftColor xft{};
  XftColorAllocValue(fl_display, fl_visual->visual, fl_colormap, &render, &xft);
  return &m_colors.emplace(color, xft).first->second;
}

unsigned long FltkDisplay::Pixel(COLORREF color) {
  return fl_xpixel(static_cast<uchar>(GetRValue(color)), static_cast<uchar>(GetGValue(color)),
                   static_cast<uchar>(GetBValue(color)));
}

const FltkDisplay::UiFont& FltkDisplay::FontFor(const DialogFont& font) {
  const auto key = std::make_pair(font.face, font.pointSize);
  if (const auto found = m_uiFonts.find(key); found != m_uiFonts.end()) {
    return found->second;
  }
  // The layout is made at 96 dpi, the program's logical resolution; the
  // controls draw their text at the scaled size.
  const int logicalSize = font.PixelHeight(96);
  UiFont ui;
  ui.deviceSize = m_scale.Length(logicalSize);
  // FLTK names a plain Xft font with a leading blank.
  const std::string family = XftFontCache::ResolveFamily(font.face);
  m_flFontNames.push_back(" " + family);
  // Each new face and size takes the next free FLTK slot, the first one FL_FREE_FONT itself.
  ui.flFont = static_cast<Fl_Font>(FL_FREE_FONT + static_cast<int>(m_flFontNames.size()) - 1);
  Fl::set_font(ui.flFont, m_flFontNames.back().c_str());
  ui.logicalFont = m_fonts.Get(font.face, -logicalSize);
  // If the font cannot be loaded, units keep UiFont's default.
  if (ui.logicalFont != nullptr) {
    // The width of these 52 letters gives the average character width behind the dialog base
    // units.
    const int letters = m_fonts.TextWidth(ui.logicalFont, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    ui.units = DialogBaseUnits::FromFont(letters, ui.logicalFont->ascent + ui.logicalFont->descent);
  }
  return m_uiFonts.emplace(key, ui).first->second;
}

PixelRect FltkDisplay::WorkArea() const {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  Fl::screen_work_area(x, y, w, h);
  return PixelRect{x, y, w, h};
}

}  // namespace fw
