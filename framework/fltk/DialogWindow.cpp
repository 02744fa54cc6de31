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
#include "CWinApp.h"
#include "Codepage1252.h"
#include "DialogButton.h"
#include "DialogColors.h"
#include "DialogKeyboard.h"
#include "FltkBackend.h"
#include "KeyStrokes.h"
#include "NativeIcon.h"
#include "StaticControl.h"
#include "WindowPlacement.h"

namespace fw {

namespace {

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
  const DialogFont templateFont = DialogFont::Of(dialogTemplate);
  const FltkBackend::DialogFont font = m_backend.DialogFontFor(templateFont.face, templateFont.pointSize);
  m_layout =
      DialogLayout::Build(dialogTemplate, DialogBaseUnits{font.baseX, font.baseY}, m_backend.SystemMetrics(SM_CXICON));
  const int width = m_layout.width;
  const int height = m_layout.height;
  size(width, height);
  copy_label(Codepage1252::ToUtf8(dialogTemplate.caption).c_str());
  xclass(AfxGetAppWindowClass());
  color(kFaceColor);
  labelfont(font.flFont);
  labelsize(font.pixelSize);
  callback(&DialogWindow::CloseRequested, this);

  begin();
  CreateControls();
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

void DialogWindow::CreateControls() {
  for (const DialogControl& layout : m_layout.controls) {
    const PixelRect& r = layout.rect;
    Control control;
    if (layout.kind == ControlKind::PushButton) {
      const std::string utf8 = Codepage1252::ToUtf8(layout.text);
      const int id = layout.id;
      control.button =
          new DialogButton(r.x, r.y, r.width, r.height, utf8.c_str(), layout.isDefault, [this, id] { Click(id); });
      control.widget = control.button;
    } else if (layout.kind == ControlKind::StaticIcon) {
      NativeIcon* icon = layout.iconId ? NativeIcon::FromHandle(m_backend.IconFromResource(*layout.iconId)) : nullptr;
      control.widget = new StaticControl(r.x, r.y, r.width, r.height, icon);
    } else {
      const bool noPrefix = (layout.style & style::kSsNoPrefix) != 0;
      const std::string utf8 = Codepage1252::ToUtf8(layout.text);
      control.widget = new StaticControl(r.x, r.y, r.width, r.height, utf8.c_str(), noPrefix);
    }
    if (!layout.visible) {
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
  if (const int first = m_layout.FirstFocus(); first >= 0) {
    m_controls[static_cast<std::size_t>(first)].widget->take_focus();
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
  const int index = m_layout.ButtonAt(x, y);
  return index >= 0 ? m_controls[static_cast<std::size_t>(index)].button : nullptr;
}

void DialogWindow::PointerMoved(int x, int y, unsigned int xState) {
  if (!Accepting() || ButtonAt(x, y) != nullptr) {
    return;
  }
  Send(WM_MOUSEMOVE, KeyFlags(xState), MAKELPARAM(x, y));
}

int DialogWindow::FocusedControl() const {
  for (std::size_t index = 0; index < m_controls.size(); ++index) {
    if (m_controls[index].widget == Fl::focus()) {
      return static_cast<int>(index);
    }
  }
  return -1;
}

// The dialog manager's keyboard, whose rules are the framework's; this only
// translates the key and carries out the answer.
void DialogWindow::HandleKey() {
  const DialogAction action = DialogKeyboard::Translate(m_layout, FocusedControl(), StrokeOfEvent());
  if (action.focus >= 0) {
    m_controls[static_cast<std::size_t>(action.focus)].widget->take_focus();
  }
  switch (action.kind) {
    case DialogAction::Kind::Click:
      Click(action.id);
      break;
    case DialogAction::Kind::Help:
      Send(WM_COMMAND, MAKEWPARAM(static_cast<int>(ID_HELP), 0), 0);
      break;
    case DialogAction::Kind::Close:
      Send(WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case DialogAction::Kind::SystemMenu:
      ShowSystemMenu(0, 0);
      break;
    case DialogAction::Kind::Focus:
    case DialogAction::Kind::Nothing:
      break;
  }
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
