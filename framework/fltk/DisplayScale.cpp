#include "DisplayScale.h"

#include <cmath>

namespace fw {

namespace {

// Floor division for any signs of the numerator, positive denominator.
long long FloorDiv(long long numerator, long long denominator) {
  const long long quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

}  // namespace

DisplayScale DisplayScale::FromDpi(double dpi) {
  if (!(dpi > 0.0) || !std::isfinite(dpi)) {
    return DisplayScale();
  }
  const double quarters = std::floor(dpi * 4.0 / 96.0 + 0.5);
  // Far beyond any screen: an absurd setting is no reason for a huge window.
  return DisplayScale(static_cast<int>(std::min(quarters, 32.0)));
}

// floor(v * q / 4 + 1/2) = floor((2 v q + 4) / 8)
int DisplayScale::ToDevice(int logical) const { return static_cast<int>(FloorDiv(2LL * logical * m_quarters + 4, 8)); }

// The largest v with ToDevice(v) <= d: v * q / 4 + 1/2 < d + 1, so
// v < (4 d + 2) / q, v = ceil((4 d + 2) / q) - 1 = floor((4 d + 2 - 1) / q).
int DisplayScale::ToLogical(int device) const { return static_cast<int>(FloorDiv(4LL * device + 1, m_quarters)); }

int DisplayScale::Length(int logical) const {
  if (logical <= 0) {
    return logical;
  }
  const int length = static_cast<int>((2LL * logical * m_quarters + 4) / 8);
  return length < 1 ? 1 : length;
}

PixelRect DisplayScale::ToDevice(const PixelRect& logical) const {
  const int left = ToDevice(logical.x);
  const int top = ToDevice(logical.y);
  return PixelRect{left, top, ToDevice(logical.x + logical.width) - left, ToDevice(logical.y + logical.height) - top};
}

}  // namespace fw
