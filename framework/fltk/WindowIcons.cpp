/*
 * Keeps a window's big and small icon handles and passes their images to FLTK each time one of
 * them changes.
 */
#include "WindowIcons.h"

#include <FL/Fl_Window.H>

#include "NativeIcon.h"

namespace fw {

HICON WindowIcons::Set(Fl_Window& window, HICON icon, bool big) {
  HICON& slot = big ? m_big : m_small;
  const HICON previous = slot;
  slot = icon;
  Apply(window);
  return previous;
}

void WindowIcons::Apply(Fl_Window& window) const {
  const Fl_RGB_Image* images[2] = {nullptr, nullptr};
  int count = 0;
  if (NativeIcon* big = NativeIcon::FromHandle(m_big)) {
    images[count++] = big->Big();
  }
  if (NativeIcon* small = NativeIcon::FromHandle(m_small)) {
    // The small image is skipped when it is the very image already listed as big, so the same
    // image is never handed over twice.
    if (count == 0 || small->Small() != images[0]) {
      images[count++] = small->Small();
    }
  }
  if (count > 0) {
    window.icons(images, count);
  }
}

}  // namespace fw
