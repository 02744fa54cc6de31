#pragma once

#include <string>
#include <string_view>

namespace fw {

// Conversions between the Windows ANSI code page 1252, in which the program's
// texts are kept, and Unicode.
//
// The five byte values that code page 1252 leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value and back, as
// Windows maps them, so every byte string survives a round trip through UTF-16.
// A Unicode character without a code page 1252 byte becomes '?'.
class Codepage1252 {
 public:
  // The Unicode character of one code page 1252 byte.
  static char16_t ToUnicode(char byte);

  // The code page 1252 byte of one Unicode character, or '?' if it has none.
  static char FromUnicode(char32_t codePoint);

  // UTF-16 to code page 1252. A surrogate pair (a character outside the basic
  // plane) becomes a single '?', a lone surrogate too.
  static std::string FromUtf16(std::u16string_view text);

  static std::u16string ToUtf16(std::string_view text);

  // Code page 1252 to UTF-8, for showing the texts through UTF-8 toolkits.
  static std::string ToUtf8(std::string_view text);
};

}  // namespace fw
