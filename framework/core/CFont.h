#pragma once

#include "CGdiObject.h"
#include "Device.h"

class CDC;

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONT* font);

  // A font of `pointSize` tenths of a point in face `faceName`, default
  // character set, all other attributes zero.  The height in logical units
  // is -(LOGPIXELSY * pointSize / 720), truncated, with LOGPIXELSY of `dc`
  // or, without one, of the screen.
  BOOL CreatePointFont(int pointSize, LPCTSTR faceName, CDC* dc = nullptr);

  [[nodiscard]] const LOGFONT& Desc() const { return m_desc; }

 private:
  LOGFONT m_desc{};
};
