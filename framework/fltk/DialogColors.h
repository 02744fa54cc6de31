#pragma once

#include <FL/Enumerations.H>

#include "AfxTypes.h"

namespace fw {

// The colours of dialogs and their controls.
inline constexpr COLORREF kDialogBackground = RGB(212, 208, 200);
inline const Fl_Color kFaceColor = fl_rgb_color(212, 208, 200);
inline const Fl_Color kHighlightColor = fl_rgb_color(255, 255, 255);
inline const Fl_Color kShadowColor = fl_rgb_color(128, 128, 128);

}  // namespace fw
