#pragma once

#include <string>

#include "AfxTypes.h"

namespace fw {

// The fonts of the page: the Liberation fonts, shipped with the page as web
// fonts, stand in for the Windows fonts the program names, with the same
// metrics, as on Linux.
class WebFonts {
 public:
  // The CSS font for a logical font: style, weight, size in pixels, families.
  static std::string Css(const LOGFONT& font);
  // The character (em) height in pixels of a logical font.  A negative
  // height is that already; a positive one is the cell height, of which the
  // Liberation fonts' em is about seven eighths.
  static int EmHeight(const LOGFONT& font);
  // The CSS families for a Windows face name, in code page 1252.
  static std::string Families(const std::string& face);
};

}  // namespace fw
