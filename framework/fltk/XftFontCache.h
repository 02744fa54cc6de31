#pragma once

#include <X11/Xft/Xft.h>

#include <map>
#include <string>
#include <tuple>

namespace fw {

// The fonts of the program, opened through Xft.  The program creates its
// fonts again for every redraw; the native font behind each (face, height,
// weight, slant) is opened once and kept for the life of the display.
//
// Windows face names are resolved through fontconfig to a font with the same
// metrics where one is installed ("Courier New" to Liberation Mono, "MS Sans
// Serif" to Liberation Sans), falling back to the generic family of the same
// kind without a word.
class XftFontCache {
 public:
  explicit XftFontCache(Display* display) : m_display(display) {}
  XftFontCache(const XftFontCache&) = delete;
  XftFontCache& operator=(const XftFontCache&) = delete;
  ~XftFontCache();

  // `height` as in a LOGFONT: negative is the character (em) height in
  // pixels, positive the cell height, zero a default size.
  XftFont* Get(const std::string& face, int height, int weight = 0, bool italic = false);

  // The fontconfig family that stands in for a Windows face name.
  static std::string ResolveFamily(const std::string& face);

  // Whether fontconfig knows any font at all.  Without one no text can be
  // drawn, and FLTK would end the process when it first needs a font.
  static bool AnyFontInstalled();

  // Width of a UTF-8 text in pixels.
  int TextWidth(XftFont* font, const std::string& utf8) const;

 private:
  XftFont* Open(const std::string& family, double pixelSize, int weight, bool italic) const;

  Display* m_display;
  std::map<std::tuple<std::string, int, int, bool>, XftFont*> m_fonts;
};

}  // namespace fw
