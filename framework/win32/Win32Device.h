#pragma once

#include "Device.h"

namespace fw {

// Drawing on a GDI device context.  The pen, brush and font the context had
// before the first selection are put back when the device goes, so the
// program's drawing objects can be deleted afterwards and the context is
// returned to the system as it was handed out.
class Win32Device : public Device {
 public:
  // `window`: the window whose client area the context draws on.
  Win32Device(HDC dc, HWND window) : m_dc(dc), m_window(window) {}
  Win32Device(const Win32Device&) = delete;
  Win32Device& operator=(const Win32Device&) = delete;
  ~Win32Device() override;

  HDC Handle() override { return m_dc; }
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

 protected:
  // Puts the original objects back; a derived device calls it before it
  // gives the context up.
  void RestoreObjects();

 private:
  void Select(HGDIOBJ object, HGDIOBJ& original);

  HDC m_dc;
  HWND m_window;
  HGDIOBJ m_originalPen = nullptr;
  HGDIOBJ m_originalBrush = nullptr;
  HGDIOBJ m_originalFont = nullptr;
};

}  // namespace fw
