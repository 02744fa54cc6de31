#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Image.h"

// The tests' own connection to the X server: finding the program's windows,
// reading their geometry and properties, and taking screenshots.  Errors
// from windows that vanish while they are examined are expected and
// ignored.
class XConnection {
 public:
  struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
  };

  explicit XConnection(const std::string& displayName);
  ~XConnection();
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;

  [[nodiscard]] Display* Get() const { return m_display; }
  [[nodiscard]] Window Root() const;
  [[nodiscard]] Rect ScreenRect() const;

  // Viewable windows whose title (_NET_WM_NAME in UTF-8, else WM_NAME in
  // Latin-1) is `title`, anywhere in the window tree.
  std::vector<Window> FindWindows(const std::string& title);
  // Viewable children of the root that bypass the window manager (menus,
  // tooltips).
  std::vector<Window> OverrideRedirectWindows();
  // Every top-level window with its title, size and map state, one a line,
  // for the message of a failed test.
  std::string DescribeWindows();
  // The window's title as UTF-8, empty if it has none.
  std::string Title(Window window);
  // The window's WM_CLASS: its instance name and its class name.
  std::pair<std::string, std::string> WmClass(Window window);

  // Position relative to the root window and size, or nothing if the
  // window is gone.
  std::optional<Rect> Geometry(Window window);
  [[nodiscard]] bool Shown(Window window);
  // Names of the atoms in the window's _NET_WM_STATE.
  std::vector<std::string> NetWmState(Window window);
  // The root's _NET_WORKAREA for the first desktop, or the whole screen.
  Rect WorkArea();
  // The window that has the keyboard focus.
  Window Focus();

  // The window's contents, as they are on the screen; empty if the window
  // is not viewable.
  Image Capture(Window window);
  // Part of the window's contents, `rect` in window coordinates.
  Image Capture(Window window, const Rect& rect);
  Image CaptureRoot();

  // A plain window that bypasses the window manager, to cover part of the
  // screen.
  Window CreateCover(const Rect& rect);
  void DestroyWindow(Window window);
  // Sends a key press and its release to the window with XSendEvent, as a
  // program that synthesises input does: the server's own keyboard state
  // does not change.  `keysym` is an X keysym name such as "F1".
  void SendKey(Window window, const std::string& keysym);
  // Asks the window manager to restore a maximised window, as its button or
  // keys do for the user.
  void RequestRestore(Window window);

 private:
  Atom InternAtom(const char* name);
  std::optional<std::string> StringProperty(Window window, Atom property, Atom type);
  void Collect(Window window, const std::string& title, std::vector<Window>& found);

  Display* m_display = nullptr;
};
