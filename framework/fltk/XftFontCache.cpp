/*
 * Maps the Windows face names the program asks for to installed fontconfig families, and opens and
 * caches Xft fonts for them. Get is the entry point: it resolves the face with ResolveFamily,
 * opens the font through Open, and stores the result in m_fonts under (face, height, weight,
 * italic). Every XftFont in that map belongs to the cache until the destructor closes it, so
 * callers must not close fonts they get back. MatchFamily asks fontconfig which family it would
 * actually choose.
 */
#include "XftFontCache.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace fw {

namespace {

struct Substitute {
  std::string_view face;
  std::string_view family;
  std::string_view generic;
};

// Fonts with the same metrics as the Windows fonts the program names.
constexpr std::array kSubstitutes{
    Substitute{"courier new", "Liberation Mono", "monospace"},
    Substitute{"courier", "Liberation Mono", "monospace"},
    Substitute{"ms sans serif", "Liberation Sans", "sans-serif"},
    Substitute{"ms shell dlg", "Liberation Sans", "sans-serif"},
    Substitute{"microsoft sans serif", "Liberation Sans", "sans-serif"},
    Substitute{"arial", "Liberation Sans", "sans-serif"},
    Substitute{"times new roman", "Liberation Serif", "serif"},
};

// The cast to unsigned char keeps std::tolower defined for bytes above 127 in a plain char.
std::string Lower(std::string_view text) {
  std::string result(text);
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

// The family fontconfig picks for `family`, with its spacing.
std::string MatchFamily(const std::string& family, int* spacing) {
  std::string result;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &status);
  if (match != nullptr) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name != nullptr) {
      result = reinterpret_cast<const char*>(name);
    }
    if (FcPatternGetInteger(match, FC_SPACING, 0, spacing) != FcResultMatch) {
      *spacing = FC_PROPORTIONAL;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return result;
}

}  // namespace

XftFontCache::~XftFontCache() {
  for (auto& [key, font] : m_fonts) {
    if (font != nullptr) {
      XftFontClose(m_display, font);
    }
  }
}

std::string XftFontCache::ResolveFamily(const std::string& face) {
  const std::string wanted = Lower(face);
  // fontconfig always returns its closest family, never "not found". Only a case-insensitive exact
  // name match therefore shows that the metric-compatible font is installed.
  for (const Substitute& s : kSubstitutes) {
    if (wanted == s.face) {
      int spacing = FC_PROPORTIONAL;
      const std::string family = MatchFamily(std::string(s.family), &spacing);
      if (Lower(family) == Lower(s.family)) {
        return family;
      }
      // The metric-compatible font is missing: any font of the same kind.
      const std::string generic = MatchFamily(std::string(s.generic), &spacing);
      // If even the generic match yields no name, the generic name itself is returned for
      // fontconfig to resolve later.
      return generic.empty() ? std::string(s.generic) : generic;
    }
  }
  // Unknown faces pass through unchanged; an empty face becomes "sans-serif".
  if (face.empty()) {
    return "sans-serif";
  }
  return face;
}

XftFont* XftFontCache::Open(const std::string& family, double pixelSize, int weight, bool italic) const {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixelSize);
  // Weights of 600 and up open bold; 0 and 400 open regular.
  FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // Text is drawn again over itself on every redraw, in transparent mode:
  // only glyphs without antialiasing give the same pixels each time, as the
  // platform's default font quality does.
  FcPatternAddBool(pattern, FC_ANTIALIAS, FcFalse);
  FcResult status = FcResultNoMatch;
  // XftFontMatch returns a new pattern, so the request pattern can be destroyed at once.
  FcPattern* match = XftFontMatch(m_display, DefaultScreen(m_display), pattern, &status);
  FcPatternDestroy(pattern);
  if (match == nullptr) {
    return nullptr;
  }
  // XftFontOpenPattern takes over the pattern when it succeeds.
  XftFont* font = XftFontOpenPattern(m_display, match);
  if (font == nullptr) {
    FcPatternDestroy(match);
  }
  return font;
}

XftFont* XftFontCache::Get(const std::string& face, int height, int weight, bool italic) {
  // Failed lookups are cached as nullptr too, so a missing font is not searched for again on each
  // redraw.
  const auto key = std::make_tuple(face, height, weight, italic);
  if (const auto found = m_fonts.find(key); found != m_fonts.end()) {
    return found->second;
  }
  const std::string family = ResolveFamily(face);
  XftFont* font = nullptr;
  if (height < 0) {
    font = Open(family, -height, weight, italic);
  } else {
    // A positive height is the cell height (ascent plus descent): open the
    // font once to learn its proportions, then at the size that fits.
    const int cell = height == 0 ? 16 : height;
    XftFont* probe = Open(family, cell, weight, italic);
    if (probe != nullptr) {
      const int probeCell = probe->ascent + probe->descent;
      // Example: cell 20, and the probe at pixel size 20 gives ascent+descent 24, so size =
      // 20*20/24 ≈ 16.7, whose cell comes out near 20.
      const double size = probeCell > 0 ? cell * static_cast<double>(cell) / probeCell : cell;
      XftFontClose(m_display, probe);
      font = Open(family, size, weight, italic);
    }
  }
  if (font == nullptr && family != "sans-serif") {
    // The fallback uses the em height for negative heights and at least 12 pixels otherwise; a
    // zero height gives 12 here.
    font = Open("sans-serif", height < 0 ? -height : std::max(height, 12), weight, italic);
  }
  m_fonts.emplace(key, font);
  return font;
}

bool XftFontCache::AnyFontInstalled() {
  FcPattern* pattern = FcPatternCreate();
  // An empty pattern matches every font; only the family is fetched, since just the count matters.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  const bool any = fonts != nullptr && fonts->nfont > 0;
  if (fonts != nullptr) {
    FcFontSetDestroy(fonts);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return any;
}

int XftFontCache::TextWidth(XftFont* font, const std::string& utf8) const {
  if (font == nullptr || utf8.empty()) {
    return 0;
  }
  XGlyphInfo extents{};
  XftTextExtentsUtf8(m_display, font, reinterpret_cast<const FcChar8*>(utf8.data()), static_cast<int>(utf8.size()),
                     &extents);
  // xOff is the pen advance, not the ink extent, so trailing spaces count toward the width.
  return extents.xOff;
}

}  // namespace fw
