#pragma once

#include <memory>

#include "AfxTypes.h"
#include "CPoint.h"
#include "Device.h"

class CBrush;
class CFont;
class CPen;
class CString;

// A device context.  The drawing calls go to the backend's device; which
// pen, brush and font are selected is remembered here so that SelectObject
// can hand back the previous one.
class CDC {
 public:
  CDC() = default;
  explicit CDC(std::unique_ptr<fw::Device> device);
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  [[nodiscard]] HDC GetSafeHdc() const;

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);

  int SetBkMode(int mode);
  COLORREF SetTextColor(COLORREF color);
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL TextOut(int x, int y, const char* text, int length);
  BOOL TextOut(int x, int y, const CString& text);
  BOOL DrawIcon(int x, int y, HICON icon);
  // Paints `rect` with the dialog's background, sparing the controls.
  void RestoreBackground(const RECT& rect);
  int GetDeviceCaps(int index) const;

 protected:
  void Attach(std::unique_ptr<fw::Device> device);
  void Release();

 private:
  std::unique_ptr<fw::Device> m_device;
  CPen* m_pen = nullptr;
  CBrush* m_brush = nullptr;
  CFont* m_font = nullptr;
  CPoint m_position;
};
