#include "Win32Device.h"

#include <initializer_list>

namespace fw {

Win32Device::~Win32Device() { RestoreObjects(); }

void Win32Device::Select(HGDIOBJ object, HGDIOBJ& original) {
  // A drawing object whose creation failed has no handle; the drawing goes on
  // with whatever is selected, as a failed SelectObject would leave it.
  if (object == nullptr) {
    return;
  }
  const HGDIOBJ previous = ::SelectObject(m_dc, object);
  if (original == nullptr && previous != nullptr && previous != HGDI_ERROR) {
    original = previous;
  }
}

void Win32Device::RestoreObjects() {
  for (HGDIOBJ* original : {&m_originalPen, &m_originalBrush, &m_originalFont}) {
    if (*original != nullptr) {
      ::SelectObject(m_dc, *original);
      *original = nullptr;
    }
  }
}

void Win32Device::SelectPen(const PenDesc& /*pen*/, HGDIOBJ native) { Select(native, m_originalPen); }
void Win32Device::SelectBrush(const BrushDesc& /*brush*/, HGDIOBJ native) { Select(native, m_originalBrush); }
void Win32Device::SelectFont(const LOGFONT& /*font*/, HGDIOBJ native) { Select(native, m_originalFont); }

int Win32Device::SetBkMode(int mode) { return ::SetBkMode(m_dc, mode); }
COLORREF Win32Device::SetTextColor(COLORREF color) { return ::SetTextColor(m_dc, color); }
void Win32Device::MoveTo(int x, int y) { ::MoveToEx(m_dc, x, y, nullptr); }
void Win32Device::LineTo(int x, int y) { ::LineTo(m_dc, x, y); }
void Win32Device::Rectangle(int left, int top, int right, int bottom) { ::Rectangle(m_dc, left, top, right, bottom); }
void Win32Device::Text(int x, int y, const char* text, int length) { ::TextOutA(m_dc, x, y, text, length); }
void Win32Device::DrawIcon(int x, int y, HICON icon) { ::DrawIcon(m_dc, x, y, icon); }
int Win32Device::GetDeviceCaps(int index) { return ::GetDeviceCaps(m_dc, index); }

// The dialog manager erases a dialog with the 3-D face colour.  The context
// of a dialog's client area does not clip its child windows, so the controls
// are left out explicitly.
void Win32Device::RestoreBackground(int left, int top, int right, int bottom) {
  const int saved = ::SaveDC(m_dc);
  for (HWND child = ::GetWindow(m_window, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT box{};
    if (::IsWindowVisible(child) && ::GetWindowRect(child, &box)) {
      ::MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&box), 2);
      ::ExcludeClipRect(m_dc, box.left, box.top, box.right, box.bottom);
    }
  }
  const RECT area{left, top, right, bottom};
  ::FillRect(m_dc, &area, ::GetSysColorBrush(COLOR_3DFACE));
  ::RestoreDC(m_dc, saved);
}

}  // namespace fw
