#pragma once

#include <memory>

#include "Win32Device.h"

namespace fw {

// The device context of a window's client area (GetDC/ReleaseDC).
//
// Buffered, the drawing goes into a memory bitmap the size of the client
// area that starts as a copy of the window's pixels, and the whole picture
// reaches the window in one copy when the device is released: the user never
// sees the plot cleared and built up again.  Where no bitmap can be had the
// drawing goes to the window directly.
class ClientAreaDevice final : public Win32Device {
 public:
  // Null when the window's device context cannot be obtained.
  static std::unique_ptr<Device> Open(HWND window, bool buffered);
  ~ClientAreaDevice() override;

 private:
  struct Buffer {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ originalBitmap = nullptr;
    int width = 0;
    int height = 0;
  };

  ClientAreaDevice(HWND window, HDC windowDc, const Buffer& buffer);
  static Buffer CreateBuffer(HWND window, HDC windowDc);

  HWND m_window;
  HDC m_windowDc;
  Buffer m_buffer;
};

}  // namespace fw
