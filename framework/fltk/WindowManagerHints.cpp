/*
 * Builds and applies the X11 hints that decide how the window manager decorates, places and treats
 * a window: Motif functions and decorations, normal size hints, EWMH window type and state, and
 * transient-for. For places the window from the dialog layout and the owner's frame. ShowManaged
 * then maps the window with the server grabbed and calls Apply, so the hints are in place before
 * the window manager reacts. Free functions request maximising by a client message, detect an EWMH
 * window manager, focus a window when no manager runs, and read frame extents.
 */
#include "WindowManagerHints.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

namespace fw {

namespace {

// The Motif window manager hints, as /usr/include/Xm/MwmUtil.h defines
// them; every desktop's window manager reads them.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncResize = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncMinimize = 1L << 3;
constexpr long kMwmFuncMaximize = 1L << 4;
constexpr long kMwmFuncClose = 1L << 5;
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorResizeH = 1L << 2;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;
constexpr long kMwmDecorMinimize = 1L << 5;
constexpr long kMwmDecorMaximize = 1L << 6;

// Interns the atom, creating it if the server does not know it yet.
Atom AtomOf(Display* display, const char* name) { return XInternAtom(display, name, False); }

// Replaces the property with 32-bit atoms; an empty list leaves the property present but empty.
void SetAtoms(Display* display, Window window, const char* property, const std::vector<Atom>& atoms) {
  XChangeProperty(display, window, AtomOf(display, property), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

}  // namespace

WindowManagerHints WindowManagerHints::For(const DialogLayout& layout, const DisplayScale& scale, Fl_Window* owner,
                                           const PixelRect& workArea, int clientWidth, int clientHeight,
                                           bool maximized) {
  FrameExtents frame;
  PixelRect ownerClient;
  // An owner that is not shown counts as no owner: the frame stays zero, there is no owner
  // rectangle, and the window gets the main window's hints.
  const bool owned = owner != nullptr && owner->shown();
  if (owned) {
    // The new window has no frame yet, so the owner's frame sizes are used to size the outer
    // rectangle; an absent property leaves them at zero.
    frame = FrameExtentsOf(fl_display, fl_xid(owner));
    ownerClient = PixelRect{owner->x(), owner->y(), owner->w(), owner->h()};
  }
  // Only style and position are copied, with the position scaled to device pixels, the unit Place
  // works in.
  DialogLayout where;
  where.style = layout.style;
  where.x = scale.ToDevice(layout.x);
  where.y = scale.ToDevice(layout.y);
  // Place works with the outer size: a 400 x 300 client with a frame of 2, 2, 30 and 2 is placed
  // as 404 x 332.
  const PixelRect outer = where.Place(workArea, owned ? &ownerClient : nullptr, clientWidth + frame.left + frame.right,
                                      clientHeight + frame.top + frame.bottom);
  WindowManagerHints hints;
  hints.style = layout.style;
  hints.owner = owned ? fl_xid(owner) : 0;
  // Keeps the frame's top-left from Place but the client's size, because the size hints below are
  // given in client sizes.
  hints.outer = PixelRect{outer.x, outer.y, clientWidth, clientHeight};
  hints.maximized = maximized;
  return hints;
}

void WindowManagerHints::ShowManaged(Fl_Window& window) const {
  // Positioned before show, so the X window is created at that place.
  window.position(outer.x, outer.y);
  // While the server is grabbed, other clients, the window manager included, cannot act between
  // the map and the hints.
  XGrabServer(fl_display);
  window.show();
  Apply(fl_display, fl_xid(&window));
  XUngrabServer(fl_display);
  XFlush(fl_display);
}

void WindowManagerHints::Apply(Display* display, Window window) const {
  const bool owned = owner != 0;
  const bool caption = (style & style::kCaption) == style::kCaption;
  const bool sysMenu = (style & style::kSysMenu) != 0;
  const bool sizable = (style & style::kThickFrame) != 0;
  const bool minimizeBox = (style & style::kMinimizeBox) != 0;
  const bool maximizeBox = (style & style::kMaximizeBox) != 0;

  // The decorations are the template's; the functions add what the desktop
  // may do to the main window without a button for it: minimise it from a
  // task bar, and maximise it when the program asks.
  long functions = kMwmFuncMove;
  if (sysMenu) {
    functions |= kMwmFuncClose;
  }
  if (sizable) {
    functions |= kMwmFuncResize;
  }
  if (minimizeBox || !owned) {
    functions |= kMwmFuncMinimize;
  }
  // Maximising needs resizing, so the two are granted together.
  if (maximizeBox || (!owned && maximized)) {
    functions |= kMwmFuncMaximize | kMwmFuncResize;
  }
  // Example: an owned dialog with a caption and a system menu but no boxes gets move and close as
  // functions, and border, title and menu as decorations.
  long decorations = kMwmDecorBorder;
  if (caption) {
    decorations |= kMwmDecorTitle | (sysMenu ? kMwmDecorMenu : 0);
  }
  decorations |=
      (sizable ? kMwmDecorResizeH : 0) | (minimizeBox ? kMwmDecorMinimize : 0) | (maximizeBox ? kMwmDecorMaximize : 0);
  // The five longs are flags, functions, decorations, input mode and status; only functions and
  // decorations are flagged as present.
  const long motif[5] = {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
  const Atom motifAtom = AtomOf(display, "_MOTIF_WM_HINTS");
  XChangeProperty(display, window, motifAtom, motifAtom, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);

  // The position is the frame's top-left, as the platform places windows;
  // a window that may not be resized keeps its size.
  XSizeHints* size = XAllocSizeHints();
  // USPosition marks the position as the one chosen for the window.
  size->flags = USPosition | PPosition | PWinGravity | PMinSize;
  size->x = outer.x;
  size->y = outer.y;
  size->win_gravity = NorthWestGravity;
  // The client size is the minimum, so the window never shrinks below its template.
  size->min_width = outer.width;
  size->min_height = outer.height;
  if (maximized) {
    // Maximised, the window takes the work area less the frame, even where
    // that is smaller than the template.
    size->min_width = 1;
    size->min_height = 1;
  }
  // Equal minimum and maximum fix the size: a 300 x 200 dialog without a sizing border stays 300 x
  // 200, while a maximise box or the maximised state lifts the limit.
  if (!sizable && !maximized && !maximizeBox) {
    size->flags |= PMaxSize;
    size->max_width = outer.width;
    size->max_height = outer.height;
  }
  XSetWMNormalHints(display, window, size);
  XFree(size);

  // Owned windows are typed as dialogs, windows without an owner as normal windows.
  SetAtoms(display, window, "_NET_WM_WINDOW_TYPE",
           {AtomOf(display, owned ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL")});
  std::vector<Atom> state;
  if (owned) {
    XSetTransientForHint(display, window, owner);
    state.push_back(AtomOf(display, "_NET_WM_STATE_MODAL"));
  } else {
    // Deleting the property ensures that a transient hint left from an earlier owned showing does
    // not remain.
    XDeleteProperty(display, window, XA_WM_TRANSIENT_FOR);
  }
  if (maximized) {
    state.push_back(AtomOf(display, "_NET_WM_STATE_MAXIMIZED_VERT"));
    state.push_back(AtomOf(display, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  }
  // Written even when empty, which replaces any earlier state such as a previous maximise.
  SetAtoms(display, window, "_NET_WM_STATE", state);
}

void RequestMaximized(Display* display, Window window, bool maximized) {
  // EWMH state changes are requested by a client message sent to the root window, where the window
  // manager listens for substructure events.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomOf(display, "_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = maximized ? 1 : 0;  // add or remove
  event.xclient.data.l[1] = static_cast<long>(AtomOf(display, "_NET_WM_STATE_MAXIMIZED_VERT"));
  event.xclient.data.l[2] = static_cast<long>(AtomOf(display, "_NET_WM_STATE_MAXIMIZED_HORZ"));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XFlush(display);
}

bool EwmhWindowManagerRunning(Display* display) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The root property must yield exactly one item; the window it names is not examined further.
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), AtomOf(display, "_NET_SUPPORTING_WM_CHECK"), 0, 1, False,
                         XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && count == 1;
  // The data is freed whenever it is set, whether or not the check passed.
  if (data != nullptr) {
    XFree(data);
  }
  return found;
}

void FocusWithoutWindowManager(Display* display, Window window) {
  // With a window manager running, focusing is left to it.
  if (EwmhWindowManagerRunning(display)) {
    return;
  }
  // Without a window manager a map takes effect at once; the window must be
  // viewable before it can take the focus.
  XSync(display, False);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable) {
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XFlush(display);
  }
}

FrameExtents FrameExtentsOf(Display* display, Window window) {
  FrameExtents extents;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Four 32-bit CARDINALs in the order left, right, top, bottom, which is the order of
  // FrameExtents' fields.
  if (XGetWindowProperty(display, window, AtomOf(display, "_NET_FRAME_EXTENTS"), 0, 4, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr) {
    // Any other shape of property leaves the extents at zero.
    if (count == 4 && format == 32) {
      // Xlib hands out 32-bit items as longs, so the data is read as long even where long is 64
      // bits.
      const auto* values = reinterpret_cast<const long*>(data);
      extents = FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                             static_cast<int>(values[3])};
    }
    XFree(data);
  }
  return extents;
}

}  // namespace fw
