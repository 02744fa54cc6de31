/*
 * Wraps one Xlib connection for the tests. It sends synthetic keys, reads titles, properties,
 * geometry and EWMH state, walks the window tree, captures pixels into Image, and maps or destroys
 * helper windows. The error handler set in the constructor discards server errors, so a window
 * that disappears during a query shows up as a failed return value and the test process keeps
 * running.
 */
#include "XConnection.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <stdexcept>

namespace {

// Returning 0 discards the error, where Xlib's default handler would print it and exit the
// process.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Treats each byte as a Latin-1 code point. For example, 0xFC gives 0xC0|(0xFC>>6) = 0xC3, then
// 0x80|(0xFC&0x3F) = 0xBC.
std::string Latin1ToUtf8(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6));
      out += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return out;
}

}  // namespace

XConnection::XConnection(const std::string& displayName) {
  m_display = XOpenDisplay(displayName.c_str());
  if (m_display == nullptr) {
    throw std::runtime_error("cannot open display " + displayName);
  }
  // The handler applies to the whole process, and so to every other open display as well.
  XSetErrorHandler(IgnoreErrors);
}

XConnection::~XConnection() { XCloseDisplay(m_display); }

// Sends a press and then a release straight to the window through XSendEvent, with no modifier
// state. The events arrive marked as sent, and a keysym name Xlib does not know gives keycode 0.
void XConnection::SendKey(Window window, const std::string& keysym) {
  for (const bool press : {true, false}) {
    XKeyEvent key{};
    key.type = press ? KeyPress : KeyRelease;
    key.display = m_display;
    key.window = window;
    key.root = Root();
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    key.keycode = XKeysymToKeycode(m_display, XStringToKeysym(keysym.c_str()));
    XEvent event{};
    event.xkey = key;
    XSendEvent(m_display, window, True, press ? KeyPressMask : KeyReleaseMask, &event);
  }
  XFlush(m_display);
}

Window XConnection::Root() const { return XDefaultRootWindow(m_display); }

XConnection::Rect XConnection::ScreenRect() const {
  const int screen = XDefaultScreen(m_display);
  return Rect{0, 0, XDisplayWidth(m_display, screen), XDisplayHeight(m_display, screen)};
}

Atom XConnection::InternAtom(const char* name) { return XInternAtom(m_display, name, False); }

// The length 4096 counts 32-bit units, so at most 16384 bytes are read. An absent property,
// another type, or a format other than 8 gives nullopt.
std::optional<std::string> XConnection::StringProperty(Window window, Atom property, Atom type) {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(m_display, window, property, 0, 4096, False, type, &actualType, &format, &count, &remaining,
                         &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  std::optional<std::string> result;
  if (actualType == type && format == 8) {
    result = std::string(reinterpret_cast<const char*>(data), count);
  }
  XFree(data);
  return result;
}

// Prefers the UTF-8 EWMH name and falls back to WM_NAME converted from Latin-1. A window with
// neither gives an empty string.
std::string XConnection::Title(Window window) {
  if (auto name = StringProperty(window, InternAtom("_NET_WM_NAME"), InternAtom("UTF8_STRING"))) {
    return *name;
  }
  if (auto name = StringProperty(window, XA_WM_NAME, XA_STRING)) {
    return Latin1ToUtf8(*name);
  }
  return {};
}

// Depth-first, with children in stacking order from the bottom, and each parent before its own
// children. Only viewable windows are matched or descended into. A failed XQueryTree, as for a
// window destroyed in the meantime, ends that branch quietly.
void XConnection::Collect(Window window, const std::string& title, std::vector<Window>& found) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0) {
    return;
  }
  for (unsigned int i = 0; i < count; ++i) {
    const Window child = children[i];
    if (Shown(child)) {
      if (Title(child) == title) {
        found.push_back(child);
      }
      Collect(child, title, found);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
}

std::vector<Window> XConnection::FindWindows(const std::string& title) {
  std::vector<Window> found;
  Collect(Root(), title, found);
  return found;
}

// Gives the instance and class names, or two empty strings when the window has no WM_CLASS. A null
// field becomes an empty string.
std::pair<std::string, std::string> XConnection::WmClass(Window window) {
  XClassHint hint{};
  if (XGetClassHint(m_display, window, &hint) == 0) {
    return {};
  }
  std::pair<std::string, std::string> names(hint.res_name != nullptr ? hint.res_name : "",
                                            hint.res_class != nullptr ? hint.res_class : "");
  XFree(hint.res_name);
  XFree(hint.res_class);
  return names;
}

// Only the root's direct children are checked, because override-redirect windows are not
// reparented into window-manager frames.
std::vector<Window> XConnection::OverrideRedirectWindows() {
  std::vector<Window> found;
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(m_display, Root(), &root, &parent, &children, &count) == 0) {
    return found;
  }
  for (unsigned int i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(m_display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
        attributes.override_redirect != 0) {
      found.push_back(children[i]);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

// Unlike Collect, descends into unmapped windows too, using an explicit stack. It lists every
// titled window with its id, size and whether it is viewable.
std::string XConnection::DescribeWindows() {
  std::string text;
  std::vector<Window> pending{Root()};
  while (!pending.empty()) {
    const Window window = pending.back();
    pending.pop_back();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0) {
      continue;
    }
    for (unsigned int i = 0; i < count; ++i) {
      pending.push_back(children[i]);
      XWindowAttributes attributes;
      const std::string title = Title(children[i]);
      if (!title.empty() && XGetWindowAttributes(m_display, children[i], &attributes) != 0) {
        text += "  window " + std::to_string(children[i]) + " \"" + title + "\" " + std::to_string(attributes.width) +
                "x" + std::to_string(attributes.height) +
                (attributes.map_state == IsViewable ? " viewable" : " not viewable") + "\n";
      }
    }
    if (children != nullptr) {
      XFree(children);
    }
  }
  return text.empty() ? std::string("  no window has a title\n") : text;
}

// The size comes from the attributes, border excluded. The position is the window's origin
// translated to root coordinates, so a framed window reports where it sits on the screen rather
// than its offset inside the frame.
std::optional<XConnection::Rect> XConnection::Geometry(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(m_display, window, &attributes) == 0) {
    return std::nullopt;
  }
  int x = 0;
  int y = 0;
  Window child = 0;
  if (XTranslateCoordinates(m_display, window, Root(), 0, 0, &x, &y, &child) == 0) {
    return std::nullopt;
  }
  return Rect{x, y, attributes.width, attributes.height};
}

bool XConnection::Shown(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(m_display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

std::vector<std::string> XConnection::NetWmState(Window window) {
  std::vector<std::string> names;
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(m_display, window, InternAtom("_NET_WM_STATE"), 0, 64, False, XA_ATOM, &actualType, &format,
                         &count, &remaining, &data) != Success ||
      data == nullptr) {
    return names;
  }
  // Xlib returns format-32 items as one long each, whatever the word size, which is why they are
  // read as Atom here and as long in WorkArea.
  const auto* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count; ++i) {
    char* name = XGetAtomName(m_display, atoms[i]);
    if (name != nullptr) {
      names.emplace_back(name);
      XFree(name);
    }
  }
  XFree(data);
  return names;
}

// Takes x, y, width and height for the first desktop from _NET_WORKAREA. It falls back to the
// whole screen when the property is absent or holds fewer than four values.
XConnection::Rect XConnection::WorkArea() {
  Atom actualType = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  Rect area = ScreenRect();
  if (XGetWindowProperty(m_display, Root(), InternAtom("_NET_WORKAREA"), 0, 4, False, XA_CARDINAL, &actualType, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (count >= 4 && format == 32) {
      const auto* values = reinterpret_cast<const long*>(data);
      area = Rect{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                  static_cast<int>(values[3])};
    }
    XFree(data);
  }
  return area;
}

// The result may be None or PointerRoot rather than a client window. The revert mode is dropped.
Window XConnection::Focus() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(m_display, &focus, &revert);
  return focus;
}

// A window that is not viewable gives an empty Image instead of a request that XGetImage would
// fail.
Image XConnection::Capture(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(m_display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
    return {};
  }
  return Capture(window, Rect{0, 0, attributes.width, attributes.height});
}

// Produces one value per pixel, row by row. With the 32-bit 0xRRGGBB layout, words are read
// directly from each row, stepping by bytes_per_line, and the top byte is masked off. Any other
// layout goes through XGetPixel and keeps the server's pixel value as it is. A rect that does not
// fit the window gives an empty Image.
Image XConnection::Capture(Window window, const Rect& rect) {
  XImage* image = XGetImage(m_display, window, rect.x, rect.y, static_cast<unsigned int>(rect.width),
                            static_cast<unsigned int>(rect.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height));
  const bool direct32 = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0x00FF00 &&
                        image->blue_mask == 0x0000FF;
  std::size_t index = 0;
  for (int y = 0; y < image->height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line);
    for (int x = 0; x < image->width; ++x) {
      pixels[index++] = direct32 ? (row[x] & 0xFFFFFFU) : static_cast<std::uint32_t>(XGetPixel(image, x, y));
    }
  }
  Image result(image->width, image->height, std::move(pixels));
  XDestroyImage(image);
  return result;
}

Image XConnection::CaptureRoot() { return Capture(Root()); }

// Override-redirect keeps the window manager from framing or placing the window. XSync means the
// server has mapped it by the time this returns. The caller removes it with DestroyWindow.
Window XConnection::CreateCover(const Rect& rect) {
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = 0x3366CC;
  const Window window = XCreateWindow(m_display, Root(), rect.x, rect.y, static_cast<unsigned int>(rect.width),
                                      static_cast<unsigned int>(rect.height), 0, CopyFromParent, InputOutput, nullptr,
                                      CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(m_display, window);
  XSync(m_display, False);
  return window;
}

// The message goes to the root with both substructure masks, so the window manager receives it
// rather than the client. Any change in state happens later, whenever the manager acts on it.
void XConnection::RequestRestore(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = InternAtom("_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 0;  // remove
  event.xclient.data.l[1] = static_cast<long>(InternAtom("_NET_WM_STATE_MAXIMIZED_VERT"));
  event.xclient.data.l[2] = static_cast<long>(InternAtom("_NET_WM_STATE_MAXIMIZED_HORZ"));
  event.xclient.data.l[3] = 2;  // from the user
  XSendEvent(m_display, Root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XSync(m_display, False);
}

// The sync makes sure the window is gone before the next query or capture.
void XConnection::DestroyWindow(Window window) {
  XDestroyWindow(m_display, window);
  XSync(m_display, False);
}
