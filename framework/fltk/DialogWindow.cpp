#include "DialogWindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "BackBufferDevice.h"
#include "Codepage1252.h"
#include "DialogColors.h"
#include "FltkDisplay.h"
#include "NativeIcon.h"
#include "WindowManagerHints.h"

namespace fw {

DialogWindow::DialogWindow(const WindowStack& windows, FltkDisplay& display, DialogLayout layout,
                           DialogManager::Kind kind, DialogWindow* owner, const DialogControls::IconLookup& icons)
    : Fl_Window(0, 0, 100, 100),
      DrawnWindow(std::move(layout), kind, owner),
      m_windows(windows),
      m_display(display),
      m_layout(Manager().Layout()),
      m_systemMenu(owner == nullptr) {
  const DisplayScale& scale = m_display.Scale();
  const FltkDisplay::UiFont& font = m_display.FontFor(m_layout.font);
  const int width = std::max(1, scale.ToDevice(m_layout.width));
  const int height = std::max(1, scale.ToDevice(m_layout.height));
  size(width, height);
  copy_label(Codepage1252::ToUtf8(m_layout.caption).c_str());
  xclass(m_display.WindowClass().c_str());
  color(kFaceColor);
  callback(&DialogWindow::CloseRequested, this);

  begin();
  m_controls = std::make_unique<DialogControls>(
      m_layout, scale, DialogControls::Style{font.flFont, font.deviceSize}, icons, [this](int index) {
        if (const std::optional<MouseButton> button = PointerInput::EventButton()) {
          Manager().ButtonClicked(index, *button);
        }
      });
  // Controls keep their place and size when the window is resized: they all
  // lie above and left of this anchor, which takes the change.
  m_resizeAnchor = new Fl_Box(width, height, 0, 0);
  m_resizeAnchor->hide();
  end();
  resizable(m_resizeAnchor);
}

DialogWindow::~DialogWindow() {
  m_destroying = true;
  hide();
}

void DialogWindow::CloseRequested(Fl_Widget* /*widget*/, void* data) {
  // The window manager's close button.
  auto* window = static_cast<DialogWindow*>(data);
  if (window->TakesInput()) {
    window->Manager().CloseRequested();
  }
}

void DialogWindow::SetFocus(int index) { m_controls->SetFocus(index); }

void DialogWindow::ShowControlText(int index) {
  m_controls->ShowText(index);
  redraw();
}

void DialogWindow::OpenWindowMenu(const POINT* at) {
  // From the keyboard where the platform opens it, at the window's top-left
  // corner; for a click where the pointer is (the event being translated).
  if (at != nullptr) {
    ShowSystemMenu(Fl::event_x_root(), Fl::event_y_root());
  } else {
    ShowSystemMenu(x(), y());
  }
}

// ---------------------------------------------------------------------------
// Showing and ending

void DialogWindow::ShowModal() {
  const PixelRect work = m_display.WorkArea();
  if (m_maximized && !EwmhWindowManagerRunning(fl_display)) {
    // No window manager to maximise it: the window covers the work area.
    resize(work.x, work.y, work.width, work.height);
  }
  if ((m_layout.style & style::kThickFrame) == 0 && !m_maximized) {
    size_range(w(), h(), w(), h());
  } else {
    size_range(1, 1);
  }
  m_icons.Apply(*this);
  WindowManagerHints::For(m_layout, m_display.Scale(), static_cast<DialogWindow*>(Owner()), work, w(), h(), m_maximized)
      .ShowManaged(*this);
  FocusWithoutWindowManager(fl_display, fl_xid(this));
  Manager().Start();
}

void DialogWindow::SetMaximized(bool maximized) {
  m_maximized = maximized;
  if (shown()) {
    RequestMaximized(fl_display, fl_xid(this), maximized);
  }
}

BOOL DialogWindow::ShowWindow(int command) {
  const bool wasVisible = shown() && !m_iconic;
  switch (command) {
    case SW_HIDE:
      hide();
      break;
    case SW_SHOWMAXIMIZED:
      SetMaximized(true);
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
      if (shown()) {
        iconize();
      }
      break;
    default:
      if (shown()) {
        show();
      }
      break;
  }
  return wasVisible ? TRUE : FALSE;
}

void DialogWindow::ShowSystemMenu(int rootX, int rootY) {
  const FltkDisplay::UiFont& font = m_display.FontFor(DialogFont{});
  const std::optional<UINT_PTR> chosen = m_systemMenu.Popup(rootX, rootY, font.flFont, font.deviceSize);
  if (chosen && TakesInput()) {
    Send(WM_SYSCOMMAND, *chosen, 0);
  }
}

// ---------------------------------------------------------------------------
// The platform's default processing

LRESULT DialogWindow::NativeDefaultProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_PAINT:
      PaintDialog();
      return 0;
    case WM_ICONERASEBKGND:
    case WM_ERASEBKGND:
      if (wParam != 0) {
        BackBufferDevice::FromHandle(reinterpret_cast<HDC>(wParam))->EraseBackground();
      } else {
        EnsureBuffer();
        m_buffer.Fill(PixelRect{0, 0, w(), h()}, FltkDisplay::Pixel(kDialogBackground));
      }
      return 1;
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          return ShowWindow(SW_MINIMIZE);
        case SC_MAXIMIZE:
          return ShowWindow(SW_SHOWMAXIMIZED);
        case SC_RESTORE:
          if (m_maximized && !m_iconic) {
            SetMaximized(false);
          }
          show();
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

std::optional<RECT> DialogWindow::ClientRect() const {
  const DisplayScale& scale = m_display.Scale();
  return RECT{0, 0, scale.ExtentToLogical(w()), scale.ExtentToLogical(h())};
}

// ---------------------------------------------------------------------------
// Drawing

void DialogWindow::EnsureBuffer() { m_buffer.Ensure(w(), h(), FltkDisplay::Pixel(kDialogBackground)); }

std::unique_ptr<Device> DialogWindow::ClientDevice() {
  EnsureBuffer();
  return std::make_unique<BackBufferDevice>(m_display, m_buffer, m_controls->VisibleAreas(),
                                            [this](const PixelRect& area) { Present(area); });
}

// The default processing of WM_PAINT: the background and the controls.
void DialogWindow::PaintDialog() {
  EnsureBuffer();
  m_buffer.Fill(PixelRect{0, 0, m_buffer.Width(), m_buffer.Height()}, FltkDisplay::Pixel(kDialogBackground));
  fl_begin_offscreen(m_buffer.Drawable());
  m_controls->Draw(false);
  fl_end_offscreen();
  Present(PixelRect{0, 0, m_buffer.Width(), m_buffer.Height()});
}

// Copies a changed area of the back buffer to the screen, unless a paint
// is running, which presents everything at its end.
void DialogWindow::Present(const PixelRect& area) {
  if (m_painting || !shown() || m_iconic) {
    return;
  }
  m_buffer.CopyTo(fl_xid(this), area);
}

void DialogWindow::draw() {
  EnsureBuffer();
  if ((damage() & ~FL_DAMAGE_CHILD) == 0) {
    // Only controls changed (a button pressed, the focus moved): they paint
    // themselves over whatever the dialog drew there.
    fl_begin_offscreen(m_buffer.Drawable());
    const PixelRect changed = m_controls->Draw(true);
    fl_end_offscreen();
    m_buffer.CopyTo(fl_xid(this), changed);
    return;
  }
  // The window is painted the way the platform paints it: WM_PAINT, whose
  // default processing draws the background and the controls, and whose
  // handler in the program may draw more.  The result appears in one copy.
  m_painting = true;
  Send(WM_PAINT, 0, 0);
  m_painting = false;
  m_buffer.CopyTo(fl_xid(this), PixelRect{0, 0, m_buffer.Width(), m_buffer.Height()});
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

void DialogWindow::KeyPressed(const KeyStroke& stroke) {
  if (TakesInput()) {
    Manager().Key(stroke);
  }
}

void DialogWindow::PointerMoved(int x, int y, unsigned int xState) {
  if (TakesInput()) {
    const DisplayScale& scale = m_display.Scale();
    Manager().Pointer(PointerInput::Motion(xState, scale.ToLogical(x), scale.ToLogical(y)));
  }
}

int DialogWindow::handle(int event) {
  switch (event) {
    case FL_KEYBOARD:
    case FL_SHORTCUT:
    case FL_KEYUP:
      // Keys come through the backend's event filter (KeyPressed).
      return 1;
    case FL_PUSH:
    case FL_RELEASE: {
      if (!TakesInput()) {
        return 1;
      }
      // A release that FLTK owes a pressed push button goes to it.
      if (event == FL_RELEASE && Fl::pushed() != nullptr && Fl::pushed() != this) {
        return Fl_Window::handle(event);
      }
      const DisplayScale& scale = m_display.Scale();
      const std::optional<PointerEvent> pointer =
          m_pointer.Button(event, scale.ToLogical(Fl::event_x()), scale.ToLogical(Fl::event_y()));
      // The push button that the dialog manager gives the press to tracks
      // it as FLTK's button does, and reports its click.
      if (pointer && Manager().Pointer(*pointer) >= 0) {
        return Fl_Window::handle(event);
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
