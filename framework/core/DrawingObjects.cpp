/*
 * Creates the backend handles of pens, brushes and fonts, recording each description so that a
 * device can select it later. CreatePointFont turns a size in tenths of a point into a LOGFONT
 * height for the device's or the screen's vertical resolution, then creates the font from it.
 */
#include <cstring>

#include "ActiveBackend.h"
#include "CBrush.h"
#include "CDC.h"
#include "CFont.h"
#include "CPen.h"

BOOL CPen::CreatePen(int style, int width, COLORREF color) {
  m_desc = {style, width, color};
  SetHandle(fw::GetBackend().CreatePen(m_desc));
  // TRUE only when the backend gave a handle; the description is kept either way.
  return m_hObject != nullptr;
}

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  m_desc = {color};
  SetHandle(fw::GetBackend().CreateBrush(m_desc));
  return m_hObject != nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONT* font) {
  m_desc = *font;
  SetHandle(fw::GetBackend().CreateFont(m_desc));
  return m_hObject != nullptr;
}

BOOL CFont::CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc) {
  LOGFONT font{};
  font.lfCharSet = DEFAULT_CHARSET;
  if (faceName != nullptr) {
    // The name is cut to LF_FACESIZE-1 characters; the zeroed LOGFONT supplies its terminator.
    std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  }
  const int dpi = dc != nullptr ? dc->GetDeviceCaps(LOGPIXELSY) : fw::GetBackend().ScreenDeviceCaps(LOGPIXELSY);
  // Integer division truncates: 72 dpi and pointSize 95 give 6840/720 = 9, so lfHeight is -9.
  font.lfHeight = -(dpi * pointSize / 720);
  return CreateFontIndirect(&font);
}
