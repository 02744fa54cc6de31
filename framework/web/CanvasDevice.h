#pragma once

#include "CanvasCommands.h"
#include "Device.h"

namespace fw {

// A device context of a page window's client area.  Drawing is recorded and
// runs on the window's canvas when the device is released, so the page shows
// each redraw whole.  Starts with the platform's defaults: a black pen of
// width 1, a white brush, opaque text in black on white.
class CanvasDevice : public Device {
 public:
  explicit CanvasDevice(int window);
  ~CanvasDevice() override;
  CanvasDevice(const CanvasDevice&) = delete;
  CanvasDevice& operator=(const CanvasDevice&) = delete;

  static CanvasDevice* FromHandle(HDC dc) { return reinterpret_cast<CanvasDevice*>(dc); }

  HDC Handle() override { return reinterpret_cast<HDC>(this); }
  void SelectPen(const PenDesc& pen, HGDIOBJ native) override;
  void SelectBrush(const BrushDesc& brush, HGDIOBJ native) override;
  void SelectFont(const LOGFONT& font, HGDIOBJ native) override;
  int SetBkMode(int mode) override;
  COLORREF SetTextColor(COLORREF color) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Text(int x, int y, const char* text, int length) override;
  void DrawIcon(int x, int y, HICON icon) override;
  int GetDeviceCaps(int index) override;
  // The buttons are page elements above the canvas, so nothing needs sparing.
  void RestoreBackground(int left, int top, int right, int bottom) override;

  // The default erasing of the client area: the dialog background.
  void EraseBackground();

 private:
  int m_window;
  CanvasCommands m_commands;
  bool m_fontSelected = false;
  int m_bkMode = 2;  // OPAQUE
  COLORREF m_textColor = 0x000000;
  int m_x = 0;
  int m_y = 0;
};

}  // namespace fw
