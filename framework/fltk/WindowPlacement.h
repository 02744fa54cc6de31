#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace fw {

// Places a dialog or message box as the platform does: centred over the
// window that owns it when that one is on screen, else centred on the
// screen's work area.
inline void CentreWindow(Fl_Window& window, Fl_Window* owner) {
  if (owner != nullptr && owner->shown()) {
    window.position(owner->x() + (owner->w() - window.w()) / 2, owner->y() + (owner->h() - window.h()) / 2);
    return;
  }
  int X = 0, Y = 0, W = 0, H = 0;
  Fl::screen_work_area(X, Y, W, H);
  window.position(X + (W - window.w()) / 2, Y + (H - window.h()) / 2);
}

}  // namespace fw
