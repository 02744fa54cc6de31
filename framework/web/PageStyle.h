#pragma once

#include <cstdint>

#include "AfxTypes.h"

namespace fw {

// The page works in the program's logical pixels, CSS pixels of 96 per inch,
// whatever the screen's resolution; the canvases draw at the device's.
inline constexpr int kLogicalDpi = 96;

// An icon handle is the number of its icon resource, which the page's script
// knows the images of.
inline int IconNumber(HICON icon) { return static_cast<int>(reinterpret_cast<std::intptr_t>(icon)); }
inline HICON IconOfNumber(int number) { return reinterpret_cast<HICON>(static_cast<std::intptr_t>(number)); }

}  // namespace fw
