/*
 * Opens a window's client-area device context for drawing, either directly or through a memory
 * bitmap that is copied back to the window when the device is destroyed. The destructor undoes, in
 * reverse order, what Open and CreateBuffer set up.
 */
#include "ClientAreaDevice.h"

namespace fw {

std::unique_ptr<Device> ClientAreaDevice::Open(HWND window, bool buffered) {
  const HDC windowDc = ::GetDC(window);
  if (windowDc == nullptr) {
    return nullptr;
  }
  // A buffer that cannot be made is empty, and the device then draws on the window's own context.
  const Buffer buffer = buffered ? CreateBuffer(window, windowDc) : Buffer{};
  return std::unique_ptr<Device>(new ClientAreaDevice(window, windowDc, buffer));
}

ClientAreaDevice::Buffer ClientAreaDevice::CreateBuffer(HWND window, HDC windowDc) {
  Buffer buffer;
  RECT client{};
  // A zero-sized client area, such as a minimised window's, gets no buffer.
  if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) {
    return {};
  }
  buffer.width = client.right;
  buffer.height = client.bottom;
  buffer.dc = ::CreateCompatibleDC(windowDc);
  buffer.bitmap = buffer.dc != nullptr ? ::CreateCompatibleBitmap(windowDc, buffer.width, buffer.height) : nullptr;
  if (buffer.bitmap == nullptr) {
    if (buffer.dc != nullptr) {
      ::DeleteDC(buffer.dc);
    }
    return {};
  }
  // The original bitmap is kept so it can be selected back before deletion, because GDI does not
  // delete a bitmap that is still selected into a context.
  buffer.originalBitmap = ::SelectObject(buffer.dc, buffer.bitmap);
  // What the program does not draw (the dialog background behind the
  // transparent texts, the buttons) must come back unchanged.
  ::BitBlt(buffer.dc, 0, 0, buffer.width, buffer.height, windowDc, 0, 0, SRCCOPY);
  return buffer;
}

ClientAreaDevice::ClientAreaDevice(HWND window, HDC windowDc, const Buffer& buffer)
    : Win32Device(buffer.dc != nullptr ? buffer.dc : windowDc, window),
      m_window(window),
      m_windowDc(windowDc),
      m_buffer(buffer) {}

ClientAreaDevice::~ClientAreaDevice() {
  // Objects are restored while the drawing context still exists, before the buffer is copied out
  // and freed.
  RestoreObjects();
  if (m_buffer.dc != nullptr) {
    ::BitBlt(m_windowDc, 0, 0, m_buffer.width, m_buffer.height, m_buffer.dc, 0, 0, SRCCOPY);
    ::SelectObject(m_buffer.dc, m_buffer.originalBitmap);
    ::DeleteObject(m_buffer.bitmap);
    ::DeleteDC(m_buffer.dc);
  }
  ::ReleaseDC(m_window, m_windowDc);
}

}  // namespace fw
