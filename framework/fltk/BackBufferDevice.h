#pragma once

#include <X11/Xft/Xft.h>

#include <functional>
#include <vector>

#include "Device.h"
#include "DialogLayout.h"

namespace fw {

class BackBuffer;
class FltkDisplay;

// A device context of a window's client area.  It draws with Xlib and Xft
// into the window's back buffer, keeping the pen, brush, font and text
// state of the platform's device context, and hands the area it changed to
// `present` when it is released: one copy to the window and a flush, with no
// round trip to the X server.
//
// The program draws in logical (96-dpi) pixels; this draws them enlarged by
// the display's scale, with every position, width and font size rounded as
// DisplayScale rounds.  At scale 1 the shapes are Xlib's own lines and
// rectangles; scaled, lines along the axes and rectangle outlines are
// filled rectangles, so that a line of one width is equally wide wherever
// it lies.
class BackBufferDevice : public Device {
 public:
  using Presenter = std::function<void(const PixelRect& deviceArea)>;

  // `spared` are the device areas of the window's controls, which restoring
  // the background leaves alone.
  BackBufferDevice(FltkDisplay& display, BackBuffer& buffer, std::vector<PixelRect> spared, Presenter present);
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
  void Fill(int left, int top, int right, int bottom, COLORREF color);
  void UsePen(bool forRectangle);
  void ScaledLine(int x0, int y0, int x1, int y1);
  void ScaledOutline(int left, int top, int right, int bottom);

  FltkDisplay& m_display;
  BackBuffer& m_buffer;
  std::vector<PixelRect> m_spared;
  Presenter m_present;
  PenDesc m_pen{0, 1, 0};
  BrushDesc m_brush{0xFFFFFF};
  XftFont* m_font = nullptr;
  int m_bkMode = 2;  // OPAQUE, as a new device context has
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = 0xFFFFFF;
  int m_x = 0;
  int m_y = 0;
  // The changed area in device pixels, right and bottom exclusive; empty
  // while left >= right.
  int m_dirtyLeft = 0;
  int m_dirtyTop = 0;
  int m_dirtyRight = 0;
  int m_dirtyBottom = 0;
};

}  // namespace fw
