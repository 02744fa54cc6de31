/*
 * Fills strings by printf-style formatting or from the program's string table.
 */
#include "CString.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "ResourceStrings.h"

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // vsnprintf consumes a va_list, so the measuring pass uses a copy and the writing pass the
  // original.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // An encoding error leaves the string empty.
  if (length < 0) {
    m_text.clear();
  } else {
    // One extra byte holds the terminator that vsnprintf writes; assign leaves it out.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    m_text.assign(buffer.data(), static_cast<std::size_t>(length));
  }
  va_end(args);
}

BOOL CString::LoadString(UINT id) {
  std::optional<std::string> text = fw::LoadResourceString(id);
  m_text = text.value_or(std::string());
  return text.has_value() ? TRUE : FALSE;
}
