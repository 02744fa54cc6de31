#pragma once

// The factor between the program's logical pixels and a screen's pixels.
//
// The program draws and lays out in 96-dpi pixels, as a Windows program that
// declares no dpi awareness does.  A backend on a denser screen draws that
// picture enlarged by dpi / 96, taken in quarter steps as the platform
// offers its scale settings (100 %, 125 %, 150 %, ...), never below 1.
//
// Every mapping rounds the same way, so that neighbouring shapes stay
// neighbours: logical pixel v covers the device pixels from ToDevice(v) up to
// ToDevice(v + 1), where ToDevice(v) = floor(v * factor + 1/2).  ToLogical
// is its inverse: the logical pixel that covers a device pixel.  Lengths
// that are not positions (pen widths, font heights) are rounded on their own,
// so a line has the same width wherever it lies.  All in integer arithmetic.

#include "DialogLayout.h"

namespace fw {

class DisplayScale {
 public:
  DisplayScale() = default;
  // factor = quarters / 4, at least 1.
  explicit DisplayScale(int quarters) : m_quarters(quarters < 4 ? 4 : quarters) {}

  // The scale for a screen of `dpi` dots per inch: dpi / 96 rounded to the
  // nearest quarter (halves up), at least 1.
  static DisplayScale FromDpi(double dpi);

  [[nodiscard]] int Quarters() const { return m_quarters; }
  [[nodiscard]] bool IsIdentity() const { return m_quarters == 4; }

  [[nodiscard]] int ToDevice(int logical) const;
  [[nodiscard]] int ToLogical(int device) const;
  // A positive length, at least 1 device pixel.
  [[nodiscard]] int Length(int logical) const;
  // The device pixels a logical rectangle covers.
  [[nodiscard]] PixelRect ToDevice(const PixelRect& logical) const;
  // The logical size of a device extent: the logical pixels that touch it.
  [[nodiscard]] int ExtentToLogical(int device) const { return device <= 0 ? 0 : ToLogical(device - 1) + 1; }

  bool operator==(const DisplayScale&) const = default;

 private:
  int m_quarters = 4;
};

}  // namespace fw
