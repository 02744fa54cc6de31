#pragma once

#include <FL/Enumerations.H>

#include "AfxTypes.h"
#include "DialogStyle.h"

namespace fw {

// The colours of dialogs and their controls, as FLTK takes them.
inline constexpr COLORREF kDialogBackground = DialogStyle::kFace;
inline Fl_Color FlColor(COLORREF color) {
  return fl_rgb_color(static_cast<uchar>(GetRValue(color)), static_cast<uchar>(GetGValue(color)),
                      static_cast<uchar>(GetBValue(color)));
}
inline const Fl_Color kFaceColor = FlColor(DialogStyle::kFace);
inline const Fl_Color kHighlightColor = FlColor(DialogStyle::kHighlight);
inline const Fl_Color kShadowColor = FlColor(DialogStyle::kShadow);

}  // namespace fw
