/*
 * A pen whose description and backend handle are set together by CreatePen.
 */
#pragma once

#include "CGdiObject.h"
#include "Device.h"

class CPen : public CGdiObject {
 public:
  CPen() = default;
  /* The result of CreatePen is dropped; check GetSafeHandle for a null handle. */
  CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }

  BOOL CreatePen(int style, int width, COLORREF color);
  [[nodiscard]] const fw::PenDesc& Desc() const { return m_desc; }

 private:
  /* Until CreatePen is called, Desc reports a solid pen of width 1 and color 0. */
  fw::PenDesc m_desc{PS_SOLID, 1, 0};
};
