#include "DialogWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Backend.h"
#include "Codepage1252.h"
#include "DialogButton.h"
#include "DialogColors.h"
#include "FltkBackend.h"
#include "NativeIcon.h"
#include "StaticControl.h"
#include "WindowPlacement.h"

namespace fw {

namespace {

constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kBsTypeMask = 0x0F;
constexpr std::uint32_t kBsDefPushButton = 0x01;
constexpr std::uint32_t kSsTypeMask = 0x1F;
constexpr std::uint32_t kSsIcon = 0x03;
constexpr std::uint32_t kSsNoPrefix = 0x80;

// Dialog units to pixels, rounded as the platform's MulDiv rounds.
int MulDiv(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

char MnemonicOf(const std::string& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '&') {
      if (text[i + 1] == '&') {
        ++i;
        continue;
      }
      return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
  }
  return 0;
}

WPARAM KeyFlags(unsigned int xState) {
  WPARAM flags = 0;
  if ((xState & Button1Mask) != 0) flags |= MK_LBUTTON;
  if ((xState & Button2Mask) != 0) flags |= MK_MBUTTON;
  if ((xState & Button3Mask) != 0) flags |= MK_RBUTTON;
  if ((xState & ShiftMask) != 0) flags |= MK_SHIFT;
  if ((xState & ControlMask) != 0) flags |= MK_CONTROL;
  return flags;
}

WPARAM EventKeyFlags() {
  const int state = Fl::event_state();
  WPARAM flags = 0;
  if ((state & FL_BUTTON1) != 0) flags |= MK_LBUTTON;
  if ((state & FL_BUTTON2) != 0) flags |= MK_MBUTTON;
  if ((state & FL_BUTTON3) != 0) flags |= MK_RBUTTON;
  if ((state & FL_SHIFT) != 0) flags |= MK_SHIFT;
  if ((state & FL_CTRL) != 0) flags |= MK_CONTROL;
  return flags;
}

Atom AtomOf(const char* name) { return XInternAtom(fl_display, name, False); }

// The platform's double-click rectangle: the second press must be this
// close to the first.
constexpr int kDoubleClickDistance = 4;

}  // namespace

DialogWindow::DialogWindow(FltkBackend& backend, const DialogTemplate& dialogTemplate, DialogWindow* owner)
    : Fl_Window(0, 0, 100, 100), m_backend(backend), m_owner(owner) {
  const FltkBackend::DialogFont font =
      m_backend.DialogFontFor(dialogTemplate.hasFont ? dialogTemplate.typeface : std::string("MS Sans Serif"),
                              dialogTemplate.hasFont ? dialogTemplate.pointSize : 8);
  const int width = std::max(1, MulDiv(dialogTemplate.cx, font.baseX, 4));
  const int height = std::max(1, MulDiv(dialogTemplate.cy, font.baseY, 8));
  size(width, height);
  copy_label(Codepage1252::ToUtf8(dialogTemplate.caption).c_str());
  xclass("Polykurv");
  color(kFaceColor);
  labelfont(font.flFont);
  labelsize(font.pixelSize);
  callback(&DialogWindow::CloseRequested, this);

  begin();
  CreateControls(dialogTemplate, font.baseX, font.baseY);
  for (Control& control : m_controls) {
    control.widget->labelfont(font.flFont);
    control.widget->labelsize(font.pixelSize);
  }
  // Controls keep their place and size when the window is resized: they all
  // lie above and left of this anchor, which takes the change.
  m_resizeAnchor = new Fl_Box(width, height, 0, 0);
  m_resizeAnchor->hide();
  end();
  resizable(m_resizeAnchor);
  size_range(1, 1);
}

DialogWindow::~DialogWindow() {
  m_destroying = true;
  hide();
  FreeBackBuffer();
}

void DialogWindow::CreateControls(const DialogTemplate& dialogTemplate, int baseX, int baseY) {
  for (const DialogTemplate::Item& item : dialogTemplate.items) {
    const int x = MulDiv(item.x, baseX, 4);
    const int y = MulDiv(item.y, baseY, 8);
    const int w = MulDiv(item.cx, baseX, 4);
    const int h = MulDiv(item.cy, baseY, 8);
    Control control;
    control.id = item.id;
    control.tabStop = (item.style & kWsTabStop) != 0;
    if (item.windowClass.IsOrdinal(DialogTemplate::kButton)) {
      const bool isDefault = (item.style & kBsTypeMask) == kBsDefPushButton;
      const std::string utf8 = Codepage1252::ToUtf8(item.text.name);
      const int id = item.id;
      control.button = new DialogButton(x, y, w, h, utf8.c_str(), isDefault, [this, id] { Click(id); });
      control.widget = control.button;
      control.mnemonic = MnemonicOf(item.text.name);
    } else if (item.windowClass.IsOrdinal(DialogTemplate::kStatic) && (item.style & kSsTypeMask) == kSsIcon) {
      NativeIcon* icon = nullptr;
      if (item.text.ordinal) {
        icon = NativeIcon::FromHandle(m_backend.IconFromResource(*item.text.ordinal));
      } else if (!item.text.name.empty()) {
        icon = nullptr;
      }
      // An icon control takes the size of its icon.
      const int size = m_backend.SystemMetrics(SM_CXICON);
      control.widget = new StaticControl(x, y, size, size, icon);
    } else {
      const bool noPrefix = (item.style & kSsNoPrefix) != 0;
      const std::string utf8 = Codepage1252::ToUtf8(item.text.name);
      control.widget = new StaticControl(x, y, w, h, utf8.c_str(), noPrefix);
      if (!noPrefix) {
        control.mnemonic = MnemonicOf(item.text.name);
      }
    }
    if ((item.style & 0x10000000) == 0) {  // not WS_VISIBLE
      control.widget->hide();
    }
    m_controls.push_back(control);
  }
}

void DialogWindow::CloseRequested(Fl_Widget* /*widget*/, void* data) {
  // The window manager's close button.
  auto* window = static_cast<DialogWindow*>(data);
  if (window->Accepting()) {
    window->Send(WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

LRESULT DialogWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = WindowFromHandle(Handle());
  return object != nullptr ? Deliver(*object, message, wParam, lParam) : 0;
}

void DialogWindow::Click(int id) {
  if (!m_ended) {
    Send(WM_COMMAND, MAKEWPARAM(id, static_cast<int>(BN_CLICKED)), 0);
  }
}

bool DialogWindow::Accepting() const { return !m_ended && m_backend.TopModal() == this; }

// ---------------------------------------------------------------------------
// Showing, ending, window state

void DialogWindow::ShowModal() {
  set_modal();
  if (m_maximized) {
    int X = 0, Y = 0, W = 0, H = 0;
    Fl::screen_work_area(X, Y, W, H);
    resize(X, Y, W, H);
  } else {
    CentreWindow(*this, m_owner);
    // A dialog without a sizing border keeps its size; the window manager
    // then offers no maximise button either.
    size_range(w(), h(), w(), h());
  }
  ApplyIcons();
  show();
  if (m_maximized) {
    Maximize();
  }
  // The focus starts on the first tab stop.
  for (Control& control : m_controls) {
    if (control.tabStop && control.button != nullptr && control.widget->visible()) {
      control.widget->take_focus();
      break;
    }
  }
}

void DialogWindow::End(INT_PTR result) {
  if (!m_ended) {
    m_ended = true;
    m_result = result;
  }
}

// FLTK 1.3 cannot maximise: the window covers the work area and asks the
// window manager for the maximised state, through the property while the
// manager has not taken the window yet and through a message after.
void DialogWindow::Maximize() {
  m_maximized = true;
  int X = 0, Y = 0, W = 0, H = 0;
  Fl::screen_work_area(X, Y, W, H);
  if (!shown()) {
    resize(X, Y, W, H);
    return;
  }
  const Window xid = fl_xid(this);
  const Atom state = AtomOf("_NET_WM_STATE");
  const Atom vertical = AtomOf("_NET_WM_STATE_MAXIMIZED_VERT");
  const Atom horizontal = AtomOf("_NET_WM_STATE_MAXIMIZED_HORZ");
  Atom atoms[2] = {vertical, horizontal};
  XChangeProperty(fl_display, xid, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(atoms), 2);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xid;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = static_cast<long>(vertical);
  event.xclient.data.l[2] = static_cast<long>(horizontal);
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False, SubstructureNotifyMask | SubstructureRedirectMask,
             &event);
  XFlush(fl_display);
}

void DialogWindow::Minimize() {
  if (shown()) {
    iconize();
  }
}

BOOL DialogWindow::Show(int command) {
  const bool wasVisible = shown() && !m_iconic;
  switch (command) {
    case SW_HIDE:
      hide();
      break;
    case SW_SHOWMAXIMIZED:
      Maximize();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      Minimize();
      break;
    default:
      if (shown()) {
        show();
      }
      break;
  }
  return wasVisible ? TRUE : FALSE;
}

HICON DialogWindow::SetIcon(HICON icon, bool big) {
  HICON& slot = big ? m_bigIcon : m_smallIcon;
  const HICON previous = slot;
  slot = icon;
  ApplyIcons();
  return previous;
}

void DialogWindow::ApplyIcons() {
  const Fl_RGB_Image* images[2] = {nullptr, nullptr};
  int count = 0;
  if (NativeIcon* big = NativeIcon::FromHandle(m_bigIcon)) {
    images[count++] = big->Big();
  }
  if (NativeIcon* small = NativeIcon::FromHandle(m_smallIcon)) {
    if (count == 0 || small->Small() != images[0]) {
      images[count++] = small->Small();
    }
  }
  if (count > 0) {
    icons(images, count);
  }
}

void DialogWindow::ShowSystemMenu(int x, int y) {
  const std::optional<UINT_PTR> chosen = m_systemMenu.Popup(x, y);
  if (chosen && Accepting()) {
    Send(WM_SYSCOMMAND, *chosen, 0);
  }
}

// ---------------------------------------------------------------------------
// Drawing

void DialogWindow::EnsureBackBuffer() {
  const int width = std::max(w(), 1);
  const int height = std::max(h(), 1);
  if (m_back != 0 && width == m_backWidth && height == m_backHeight) {
    return;
  }
  FreeBackBuffer();
  Display* display = fl_display;
  const Window root = RootWindow(display, fl_screen);
  m_back = XCreatePixmap(display, root, static_cast<unsigned int>(width), static_cast<unsigned int>(height),
                         static_cast<unsigned int>(fl_visual->depth));
  m_backWidth = width;
  m_backHeight = height;
  XGCValues values{};
  values.graphics_exposures = False;
  m_gc = XCreateGC(display, m_back, GCGraphicsExposures, &values);
  m_xftDraw = XftDrawCreate(display, m_back, fl_visual->visual, fl_colormap);
  FillBackground(0, 0, width, height);
}

void DialogWindow::FreeBackBuffer() {
  if (m_xftDraw != nullptr) {
    XftDrawDestroy(m_xftDraw);
    m_xftDraw = nullptr;
  }
  if (m_gc != nullptr) {
    XFreeGC(fl_display, m_gc);
    m_gc = nullptr;
  }
  if (m_back != 0) {
    XFreePixmap(fl_display, m_back);
    m_back = 0;
  }
}

void DialogWindow::FillBackground(int x, int y, int width, int height) {
  EnsureBackBuffer();
  XSetForeground(
      fl_display, m_gc,
      fl_xpixel(static_cast<uchar>(GetRValue(kDialogBackground)), static_cast<uchar>(GetGValue(kDialogBackground)),
                static_cast<uchar>(GetBValue(kDialogBackground))));
  XFillRectangle(fl_display, m_back, m_gc, x, y, static_cast<unsigned int>(std::max(width, 0)),
                 static_cast<unsigned int>(std::max(height, 0)));
}

void DialogWindow::FillBackgroundAroundControls(int left, int top, int right, int bottom) {
  if (left >= right || top >= bottom) {
    return;
  }
  EnsureBackBuffer();
  Region area = XCreateRegion();
  XRectangle rect{static_cast<short>(left), static_cast<short>(top), static_cast<unsigned short>(right - left),
                  static_cast<unsigned short>(bottom - top)};
  XUnionRectWithRegion(&rect, area, area);
  for (const Control& control : m_controls) {
    const Fl_Widget* widget = control.widget;
    if (widget->visible()) {
      Region spared = XCreateRegion();
      XRectangle box{static_cast<short>(widget->x()), static_cast<short>(widget->y()),
                     static_cast<unsigned short>(widget->w()), static_cast<unsigned short>(widget->h())};
      XUnionRectWithRegion(&box, spared, spared);
      XSubtractRegion(area, spared, area);
      XDestroyRegion(spared);
    }
  }
  XSetRegion(fl_display, m_gc, area);
  FillBackground(left, top, right - left, bottom - top);
  XSetClipMask(fl_display, m_gc, None);
  XDestroyRegion(area);
}

void DialogWindow::PaintDialog() {
  EnsureBackBuffer();
  FillBackground(0, 0, m_backWidth, m_backHeight);
  {
    fl_begin_offscreen(m_back);
    for (const Control& control : m_controls) {
      if (control.widget->visible()) {
        control.widget->draw();
        control.widget->clear_damage();
      }
    }
    fl_end_offscreen();
  }
  if (!m_painting) {
    Present(0, 0, m_backWidth, m_backHeight);
  }
}

void DialogWindow::Present(int x, int y, int width, int height) {
  if (m_painting || !shown() || m_iconic || m_back == 0) {
    return;
  }
  XCopyArea(fl_display, m_back, fl_xid(this), m_gc, x, y, static_cast<unsigned int>(width),
            static_cast<unsigned int>(height), x, y);
  XFlush(fl_display);
}

void DialogWindow::draw() {
  EnsureBackBuffer();
  if ((damage() & ~FL_DAMAGE_CHILD) == 0) {
    // Only controls changed (a button pressed, the focus moved): they paint
    // themselves over whatever the dialog drew there.
    fl_begin_offscreen(m_back);
    for (const Control& control : m_controls) {
      if (control.widget->visible() && control.widget->damage() != 0) {
        control.widget->draw();
        control.widget->clear_damage();
      }
    }
    fl_end_offscreen();
    for (const Control& control : m_controls) {
      const Fl_Widget* widget = control.widget;
      XCopyArea(fl_display, m_back, fl_xid(this), m_gc, widget->x(), widget->y(),
                static_cast<unsigned int>(std::max(widget->w(), 1)),
                static_cast<unsigned int>(std::max(widget->h(), 1)), widget->x(), widget->y());
    }
    return;
  }
  // The window is painted the way the platform paints it: WM_PAINT, whose
  // default processing draws the background and the controls, and whose
  // handler in the program may draw more.  The result appears in one copy.
  m_painting = true;
  Send(WM_PAINT, 0, 0);
  m_painting = false;
  XCopyArea(fl_display, m_back, fl_xid(this), m_gc, 0, 0, static_cast<unsigned int>(m_backWidth),
            static_cast<unsigned int>(m_backHeight), 0, 0);
}

void DialogWindow::resize(int x, int y, int width, int height) {
  Fl_Window::resize(x, y, width, height);
  // The anchor of the layout stays at the bottom-right corner.
  if (m_resizeAnchor != nullptr) {
    m_resizeAnchor->resize(width, height, 0, 0);
  }
}

// ---------------------------------------------------------------------------
// Input

DialogButton* DialogWindow::ButtonAt(int x, int y) const {
  for (const Control& control : m_controls) {
    const Fl_Widget* widget = control.widget;
    if (control.button != nullptr && widget->visible() && x >= widget->x() && x < widget->x() + widget->w() &&
        y >= widget->y() && y < widget->y() + widget->h()) {
      return control.button;
    }
  }
  return nullptr;
}

void DialogWindow::PointerMoved(int x, int y, unsigned int xState) {
  if (!Accepting() || ButtonAt(x, y) != nullptr) {
    return;
  }
  Send(WM_MOUSEMOVE, KeyFlags(xState), MAKELPARAM(x, y));
}

void DialogWindow::MoveFocus(bool backwards) {
  std::vector<Fl_Widget*> stops;
  for (const Control& control : m_controls) {
    if (control.tabStop && control.button != nullptr && control.widget->visible()) {
      stops.push_back(control.widget);
    }
  }
  if (stops.empty()) {
    return;
  }
  const auto current = std::find(stops.begin(), stops.end(), Fl::focus());
  std::size_t index = 0;
  if (current != stops.end()) {
    const std::size_t at = static_cast<std::size_t>(current - stops.begin());
    index = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
  } else if (backwards) {
    index = stops.size() - 1;
  }
  stops[index]->take_focus();
}

// The dialog manager's keyboard: Tab, Enter, Escape, Space, mnemonics, F1,
// Alt+F4 and Alt+Space.
bool DialogWindow::HandleKey() {
  const int key = Fl::event_key();
  const int state = Fl::event_state();
  const bool shift = (state & FL_SHIFT) != 0;
  const bool ctrl = (state & FL_CTRL) != 0;
  const bool alt = (state & FL_ALT) != 0;
  const bool meta = (state & FL_META) != 0;
  auto* focused = dynamic_cast<DialogButton*>(Fl::focus());
  if (focused != nullptr && focused->window() != this) {
    focused = nullptr;
  }

  if (key == FL_Tab && !ctrl && !alt) {
    MoveFocus(shift);
    return true;
  }
  if ((key == FL_Enter || key == FL_KP_Enter) && !alt) {
    for (const Control& control : m_controls) {
      if (focused != nullptr && control.button == focused) {
        Click(control.id);
        return true;
      }
    }
    for (const Control& control : m_controls) {
      if (control.button != nullptr && control.button->IsDefault()) {
        Click(control.id);
        return true;
      }
    }
    return true;
  }
  if (key == FL_Escape) {
    Click(IDCANCEL);
    return true;
  }
  if (key == ' ' && alt && !ctrl) {
    ShowSystemMenu(0, 0);
    return true;
  }
  if (key == ' ' && !alt && !ctrl) {
    for (const Control& control : m_controls) {
      if (focused != nullptr && control.button == focused) {
        Click(control.id);
        return true;
      }
    }
    return true;
  }
  if (key == FL_F + 1 && !shift && !ctrl && !alt) {
    Send(WM_COMMAND, MAKEWPARAM(static_cast<int>(ID_HELP), 0), 0);
    return true;
  }
  if (key == FL_F + 4 && alt && !ctrl) {
    Send(WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
  }
  if (key >= 'a' && key <= 'z' && !ctrl && !meta) {
    for (const Control& control : m_controls) {
      if (control.mnemonic == static_cast<char>(key) && control.widget->visible()) {
        if (control.button != nullptr) {
          control.button->take_focus();
          Click(control.id);
          return true;
        }
      }
    }
  }
  return true;
}

int DialogWindow::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      if (Accepting()) {
        HandleKey();
      }
      return 1;
    case FL_KEYUP:
      return 1;
    case FL_PUSH: {
      if (!Accepting()) {
        return 1;
      }
      const int x = Fl::event_x();
      const int y = Fl::event_y();
      if (ButtonAt(x, y) != nullptr) {
        return Fl_Window::handle(event);
      }
      const LPARAM position = MAKELPARAM(x, y);
      switch (Fl::event_button()) {
        case FL_LEFT_MOUSE: {
          // The second press of a double click is the double-click message;
          // a third press starts over.
          const bool near =
              std::abs(x - m_lastPressX) <= kDoubleClickDistance && std::abs(y - m_lastPressY) <= kDoubleClickDistance;
          const bool isDouble = Fl::event_clicks() > 0 && near && !m_lastPressDouble;
          m_lastPressDouble = isDouble;
          m_lastPressX = x;
          m_lastPressY = y;
          Send(isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, EventKeyFlags(), position);
          break;
        }
        case FL_RIGHT_MOUSE:
          Send(WM_RBUTTONDOWN, EventKeyFlags(), position);
          break;
        case FL_MIDDLE_MOUSE:
          Send(WM_MBUTTONDOWN, EventKeyFlags(), position);
          // The program has no use for the middle button: it opens the
          // system menu, which the window manager's title bar doesn't offer.
          if (Accepting()) {
            ShowSystemMenu(x, y);
          }
          break;
        default:
          break;
      }
      return 1;
    }
    case FL_RELEASE: {
      if (!Accepting()) {
        return 1;
      }
      const LPARAM position = MAKELPARAM(Fl::event_x(), Fl::event_y());
      switch (Fl::event_button()) {
        case FL_LEFT_MOUSE:
          Send(WM_LBUTTONUP, EventKeyFlags(), position);
          break;
        case FL_RIGHT_MOUSE:
          Send(WM_RBUTTONUP, EventKeyFlags(), position);
          break;
        case FL_MIDDLE_MOUSE:
          Send(WM_MBUTTONUP, EventKeyFlags(), position);
          break;
        default:
          break;
      }
      return 1;
    }
    case FL_DRAG:
    case FL_MOVE:
      // Motion comes through the backend's event filter, which merges
      // queued motion; this only sees what FLTK reports on its own.
      if (Fl::pushed() == nullptr || Fl::pushed() == this) {
        return 1;
      }
      return Fl_Window::handle(event);
    case FL_HIDE:
      if (!m_destroying && shown()) {
        m_iconic = true;
      }
      return Fl_Window::handle(event);
    case FL_SHOW:
      m_iconic = false;
      return Fl_Window::handle(event);
    default:
      return Fl_Window::handle(event);
  }
}

}  // namespace fw
