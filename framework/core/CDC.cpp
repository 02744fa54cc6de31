/*
 * Wraps a backend device. Each call forwards to the device when one is attached, and answers
 * FALSE, 0 or nothing without one. The selected pen, brush and font are remembered as raw
 * pointers, and this object tracks the current position itself.
 */
#include "CDC.h"

#include <cstring>

#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CString.h"

CDC::CDC(std::unique_ptr<fw::Device> device) : m_device(std::move(device)) {}

CDC::~CDC() = default;

void CDC::Attach(std::unique_ptr<fw::Device> device) { m_device = std::move(device); }

void CDC::Release() { m_device.reset(); }

HDC CDC::GetSafeHdc() const { return m_device ? m_device->Handle() : nullptr; }

// Selecting null, or selecting with no device, changes nothing and returns the current selection,
// so restoring with the returned pointer is harmless. Only the CPen's address is kept, so the pen
// must outlive its selection.
CPen* CDC::SelectObject(CPen* pen) {
  CPen* previous = m_pen;
  if (m_device && pen != nullptr) {
    m_device->SelectPen(pen->Desc(), pen->GetSafeHandle());
    m_pen = pen;
  }
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* previous = m_brush;
  if (m_device && brush != nullptr) {
    m_device->SelectBrush(brush->Desc(), brush->GetSafeHandle());
    m_brush = brush;
  }
  return previous;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = m_font;
  if (m_device && font != nullptr) {
    m_device->SelectFont(font->Desc(), font->GetSafeHandle());
    m_font = font;
  }
  return previous;
}

int CDC::SetBkMode(int mode) { return m_device ? m_device->SetBkMode(mode) : 0; }

COLORREF CDC::SetTextColor(COLORREF color) { return m_device ? m_device->SetTextColor(color) : 0; }

// The position updates even without a device, so MoveTo returns the last position asked for.
CPoint CDC::MoveTo(int x, int y) {
  const CPoint previous = m_position;
  m_position = CPoint(x, y);
  if (m_device) {
    m_device->MoveTo(x, y);
  }
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  // The end point becomes the new position, so consecutive calls draw a connected polyline.
  m_position = CPoint(x, y);
  if (!m_device) {
    return FALSE;
  }
  m_device->LineTo(x, y);
  return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  if (!m_device) {
    return FALSE;
  }
  m_device->Rectangle(left, top, right, bottom);
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const char* text, int length) {
  if (!m_device) {
    return FALSE;
  }
  m_device->Text(x, y, text, length);
  return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.GetString(), text.GetLength()); }

BOOL CDC::DrawIcon(int x, int y, HICON icon) {
  if (!m_device) {
    return FALSE;
  }
  m_device->DrawIcon(x, y, icon);
  return TRUE;
}

void CDC::RestoreBackground(const RECT& rect) {
  // Empty or inverted rectangles are skipped: with left 10 and right 10, for example, nothing is
  // restored.
  if (m_device && rect.left < rect.right && rect.top < rect.bottom) {
    m_device->RestoreBackground(rect.left, rect.top, rect.right, rect.bottom);
  }
}

int CDC::GetDeviceCaps(int index) const { return m_device ? m_device->GetDeviceCaps(index) : 0; }
