#pragma once

#include "AfxTypes.h"

namespace fw {

struct PenDesc {
  int style;
  int width;
  COLORREF color;
};

struct BrushDesc {
  COLORREF color;
};

// One device context: the drawing surface behind a CDC.  Destroying it
// releases the surface (ReleaseDC or EndPaint) and presents what was drawn.
class Device {
 public:
  virtual ~Device() = default;
  virtual HDC Handle() = 0;
  // `native` is the handle the backend returned when the object was created.
  virtual void SelectPen(const PenDesc& pen, HGDIOBJ native) = 0;
  virtual void SelectBrush(const BrushDesc& brush, HGDIOBJ native) = 0;
  virtual void SelectFont(const LOGFONT& font, HGDIOBJ native) = 0;
  virtual int SetBkMode(int mode) = 0;
  virtual COLORREF SetTextColor(COLORREF color) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Text(int x, int y, const char* text, int length) = 0;
  virtual void DrawIcon(int x, int y, HICON icon) = 0;
  virtual int GetDeviceCaps(int index) = 0;
  // Paints the rectangle (right and bottom exclusive) with the dialog's
  // background, as the window's own erasing would, and leaves the controls
  // in it as they are.
  virtual void RestoreBackground(int left, int top, int right, int bottom) = 0;
};

}  // namespace fw
