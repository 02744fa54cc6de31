/*
 * Wraps a BeginPaint/EndPaint cycle as a device; the cycle ends when the device is destroyed,
 * after the drawing's objects are restored.
 */
#include "PaintDevice.h"

namespace fw {

std::unique_ptr<Device> PaintDevice::Open(HWND window) {
  PAINTSTRUCT paint{};
  if (::BeginPaint(window, &paint) == nullptr) {
    return nullptr;
  }
  return std::unique_ptr<Device>(new PaintDevice(window, paint));
}

PaintDevice::PaintDevice(HWND window, const PAINTSTRUCT& paint)
    : Win32Device(paint.hdc, window), m_window(window), m_paint(paint) {}

PaintDevice::~PaintDevice() {
  RestoreObjects();
  ::EndPaint(m_window, &m_paint);
}

}  // namespace fw
