#include "WebFonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace fw {

namespace {

struct Substitute {
  std::string_view face;
  std::string_view families;
};

// Fonts with the same metrics as the Windows fonts the program names; the
// page declares the Liberation families in its style sheet.
constexpr std::array kSubstitutes{
    Substitute{"courier new", "'Liberation Mono', monospace"},
    Substitute{"courier", "'Liberation Mono', monospace"},
    Substitute{"ms sans serif", "'Liberation Sans', sans-serif"},
    Substitute{"ms shell dlg", "'Liberation Sans', sans-serif"},
    Substitute{"microsoft sans serif", "'Liberation Sans', sans-serif"},
    Substitute{"arial", "'Liberation Sans', sans-serif"},
    Substitute{"times new roman", "'Liberation Serif', serif"},
};

}  // namespace

std::string WebFonts::Families(const std::string& face) {
  std::string lower(face);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const Substitute& s : kSubstitutes) {
    if (lower == s.face) {
      return std::string(s.families);
    }
  }
  // Any other face is asked for by name; quotes and backslashes would end
  // the CSS string, so they are left out.  No name is the system's font.
  std::string name;
  for (const char c : face) {
    if (c != '\'' && c != '\\' && static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80) {
      name += c;
    }
  }
  return name.empty() ? "'Liberation Sans', sans-serif" : "'" + name + "', sans-serif";
}

int WebFonts::EmHeight(const LOGFONT& font) {
  if (font.lfHeight < 0) {
    return -font.lfHeight;
  }
  return font.lfHeight == 0 ? 11 : std::max(1, font.lfHeight * 7 / 8);
}

std::string WebFonts::Css(const LOGFONT& font) {
  std::string css;
  if (font.lfItalic != 0) {
    css += "italic ";
  }
  if (font.lfWeight >= 600) {
    css += "bold ";
  }
  css += std::to_string(EmHeight(font)) + "px ";
  const std::size_t length = std::find(font.lfFaceName, font.lfFaceName + LF_FACESIZE, '\0') - font.lfFaceName;
  return css + Families(std::string(font.lfFaceName, length));
}

}  // namespace fw
