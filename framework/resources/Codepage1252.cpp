/*
 * Converts between code page 1252 bytes and Unicode one character at a time. ToUnicode and
 * FromUnicode map single characters through the 0x80–0x9F table and keep the same value elsewhere.
 * The string functions loop over them, and UTF-8 output goes through a small encoder.
 */
#include "Codepage1252.h"

#include <array>
#include <cstdint>

namespace fw {

namespace {

// Unicode characters of the bytes 0x80 to 0x9F; the undefined ones keep their
// own value as a C1 control character.
constexpr std::array<char16_t, 32> kHighControls = {
    u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D', u'\u017D', u'\u008F',
    u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u02DC', u'\u2122', u'\u0161', u'\u203A', u'\u0153', u'\u009D', u'\u017E', u'\u0178',
};

// Encodes one basic-plane code point as one to three UTF-8 bytes; U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char16_t Codepage1252::ToUnicode(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  // Only 0x80–0x9F differ from Unicode; every other byte keeps its own value as a Unicode
  // character.
  if (b >= 0x80 && b <= 0x9F) {
    return kHighControls[b - 0x80u];
  }
  return static_cast<char16_t>(b);
}

char Codepage1252::FromUnicode(char32_t codePoint) {
  // Values below 0x80 and from 0xA0 to 0xFF map to themselves. Characters for 0x80–0x9F must be
  // looked up in the table, because those bytes stand for other characters: U+20AC is byte 0x80.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(codePoint);
  }
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == codePoint) {
      return static_cast<char>(0x80 + i);
    }
  }
  return '?';
}

std::string Codepage1252::FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a character outside the basic plane: one replacement for the pair
      out.push_back('?');
    } else {
      out.push_back(FromUnicode(c));
    }
  }
  return out;
}

std::u16string Codepage1252::ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char c : text) {
    out.push_back(ToUnicode(c));
  }
  return out;
}

std::string Codepage1252::ToUtf8(std::string_view text) {
  std::string out;
  // This is only an estimate: a byte from 0x80–0x9F may need three UTF-8 bytes, and the string
  // then grows.
  out.reserve(text.size() * 2);
  for (const char c : text) {
    AppendUtf8(out, ToUnicode(c));
  }
  return out;
}

}  // namespace fw
