#pragma once

#include <cstdint>

#include "AfxTypes.h"

namespace fw {

// The page works in the program's logical pixels, CSS pixels of 96 per inch,
// whatever the screen's resolution; the canvases draw at the device's.
inline constexpr int kLogicalDpi = 96;

// The dialog background, as on the other platforms (the page's style sheet
// uses the same colour).
inline constexpr COLORREF kDialogFace = RGB(212, 208, 200);

// The system's icon sizes.
inline constexpr int kIconSize = 32;
inline constexpr int kSmallIconSize = 16;

// An icon handle is the number of its icon resource, which the page's script
// knows the images of.
inline int IconNumber(HICON icon) { return static_cast<int>(reinterpret_cast<std::intptr_t>(icon)); }
inline HICON IconOfNumber(int number) { return reinterpret_cast<HICON>(static_cast<std::intptr_t>(number)); }

}  // namespace fw
