/*
 * Creates fonts through the backend and keeps each LOGFONT for later selection into a device.
 */
#include "CFont.h"

#include <cstring>

#include "ActiveBackend.h"
#include "CDC.h"

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  m_desc = *font;
  SetHandle(fw::GetBackend().CreateFont(m_desc));
  return m_hObject != nullptr;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
  LOGFONT font{};
  font.lfCharSet = DEFAULT_CHARSET;
  if (faceName != nullptr) {
    // Copies at most LF_FACESIZE-1 characters; the zeroed struct supplies the terminator.
    std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  }
  const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : fw::GetBackend().ScreenDeviceCaps(LOGPIXELSY);
  // With 96 dpi and pointSize 120, 11520/720 gives lfHeight -16.
  font.lfHeight = -(dpi * pointSize / 720);
  return CreateFontIndirect(&font);
}
