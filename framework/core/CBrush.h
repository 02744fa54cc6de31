/*
 * A solid brush that keeps its colour description beside its backend handle, for devices that read
 * the description when it is selected.
 */
#pragma once

#include "CGdiObject.h"
#include "Device.h"

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

  BOOL CreateSolidBrush(COLORREF color);
  [[nodiscard]] const fw::BrushDesc& Desc() const { return m_desc; }

 private:
  fw::BrushDesc m_desc{0xFFFFFF};
};
