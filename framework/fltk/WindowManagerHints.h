#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "DialogLayout.h"
#include "DisplayScale.h"

class Fl_Window;

namespace fw {

// What the window manager is told about one of the program's windows, from
// its template's styles.  The desktop decorates and manages the window by
// these: a dialog without maximise box and sizing border gets neither, a
// dialog with an owner is a dialog of that window (transient, modal, no
// minimise or maximise), a window without owner is the program's main
// window, which the desktop may minimise and the program may maximise.
struct WindowManagerHints {
  std::uint32_t style = 0;  // the template's window style
  Window owner = 0;         // the owner's X window, or 0
  PixelRect outer;          // the frame's position and the client size, device pixels
  bool maximized = false;   // to be shown maximised

  // The hints for a dialog of `layout` with a client area of `clientWidth`
  // x `clientHeight` device pixels, placed as the dialog manager places it
  // (DialogLayout::Place) over its owner's client area, with the owner's
  // frame taken for its own.
  static WindowManagerHints For(const DialogLayout& layout, const DisplayScale& scale, Fl_Window* owner,
                                const PixelRect& workArea, int clientWidth, int clientHeight, bool maximized);

  // Shows `window` at the position and with the hints, set before the
  // window manager first looks at the window: the server is held while the
  // window is made, mapped and given its hints.
  void ShowManaged(Fl_Window& window) const;

  void Apply(Display* display, Window window) const;
};

// Asks the window manager to maximise (or restore) a managed window.
void RequestMaximized(Display* display, Window window, bool maximized);

// Whether a window manager that follows the desktop conventions (EWMH)
// runs on the display.
bool EwmhWindowManagerRunning(Display* display);

// Gives a shown window the input focus where no window manager runs: there
// nobody else gives a new window the focus, or gives it back to the window
// below when one goes, and keys would still go to the window they went to
// before.
void FocusWithoutWindowManager(Display* display, Window window);

// The window manager's frame around a window (_NET_FRAME_EXTENTS), or
// zeros.
struct FrameExtents {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};
FrameExtents FrameExtentsOf(Display* display, Window window);

}  // namespace fw
