#pragma once

#include <string>
#include <string_view>

#include "AfxTypes.h"

// An 8-bit string in the program's code page (Windows-1252).
class CString {
 public:
  CString() = default;
  CString(const char* text) : m_text(text ? text : "") {}  // NOLINT: implicit like a literal
  CString(std::string text) : m_text(std::move(text)) {}   // NOLINT

  // printf-style formatting; replaces the contents.
  void Format(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  // Loads string `id` from the program's string table.  Returns FALSE and
  // leaves the string empty when there is no such string.
  BOOL LoadString(UINT id);

  [[nodiscard]] int GetLength() const { return static_cast<int>(m_text.size()); }
  [[nodiscard]] BOOL IsEmpty() const { return m_text.empty() ? TRUE : FALSE; }
  [[nodiscard]] const char* GetString() const { return m_text.c_str(); }
  operator const char*() const { return m_text.c_str(); }  // NOLINT

  bool operator==(std::string_view other) const { return m_text == other; }

 private:
  std::string m_text;
};
