#pragma once

#include <X11/Xft/Xft.h>

#include "Backend.h"

namespace fw {

class DialogWindow;
class FltkBackend;

// A device context of a dialog's client area.  It draws with Xlib and Xft
// into the window's back buffer, keeping the pen, brush, font and text
// state of the platform's device context, and presents the area it changed
// when it is released: one copy to the window and a flush, with no round
// trip to the X server.
class BackBufferDevice : public Device {
 public:
  BackBufferDevice(FltkBackend& backend, DialogWindow& window);
  ~BackBufferDevice() override;
  BackBufferDevice(const BackBufferDevice&) = delete;
  BackBufferDevice& operator=(const BackBufferDevice&) = delete;

  HDC Handle() override { return reinterpret_cast<HDC>(this); }
  static BackBufferDevice* FromHandle(HDC dc) { return reinterpret_cast<BackBufferDevice*>(dc); }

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
  void RestoreBackground(int left, int top, int right, int bottom) override;

  // Fills the whole client area with the dialog background.
  void EraseBackground();

 private:
  void Touch(int left, int top, int right, int bottom);
  void UsePen(bool forRectangle);

  FltkBackend& m_backend;
  DialogWindow& m_window;
  PenDesc m_pen{0, 1, 0};
  BrushDesc m_brush{0xFFFFFF};
  XftFont* m_font = nullptr;
  int m_bkMode = 2;  // OPAQUE, as a new device context has
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = 0xFFFFFF;
  int m_x = 0;
  int m_y = 0;
  // The changed area, right and bottom exclusive; empty while left >= right.
  int m_dirtyLeft = 0;
  int m_dirtyTop = 0;
  int m_dirtyRight = 0;
  int m_dirtyBottom = 0;
};

}  // namespace fw
