#pragma once

#include <memory>

#include "Win32Device.h"

namespace fw {

// The device context of a paint cycle (BeginPaint/EndPaint).
class PaintDevice final : public Win32Device {
 public:
  // Null when the paint cycle cannot be started.
  static std::unique_ptr<Device> Open(HWND window);
  ~PaintDevice() override;

 private:
  PaintDevice(HWND window, const PAINTSTRUCT& paint);

  HWND m_window;
  PAINTSTRUCT m_paint;
};

}  // namespace fw
