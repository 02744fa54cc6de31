#include "FltkBackend.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <unistd.h>

#include <array>
#include <climits>

#include "AccessibilityModule.h"
#include "Codepage1252.h"
#include "DialogStyle.h"
#include "DialogWindow.h"
#include "EmbeddedResources.h"
#include "KeyStrokes.h"
#include "MessageBoxLayout.h"
#include "NativeIcon.h"
#include "WindowManagerHints.h"
#include "X11Clipboard.h"

namespace fw {

FltkBackend::FltkBackend() : DrawnBackend(EmbeddedResources()) {
  Fl::background(static_cast<uchar>(GetRValue(DialogStyle::kFace)), static_cast<uchar>(GetGValue(DialogStyle::kFace)),
                 static_cast<uchar>(GetBValue(DialogStyle::kFace)));
  // The focus of a dialog is its own (DialogControls), not FLTK's.
  Fl::visible_focus(0);
  Fl::add_system_handler(&FltkBackend::SystemEvent, this);
  // Makes the pipe by which Fl::awake wakes the loop (WakeModalLoop).  The
  // program's one thread holds FLTK's lock from here on; Fl::wait gives it
  // up only while it waits.
  Fl::lock();
}

void FltkBackend::StartAccessibility() {
  if (m_accessibilityTried) {
    return;
  }
  m_accessibilityTried = true;
  m_accessibility = AccessibilityModule::Start(
      fl_display, ModulePath(), [this] { return Accessible(); },
      [this](HWND window, const PixelRect& bounds) { return OnScreen(window, bounds); });
}

FltkBackend::~FltkBackend() {
  m_accessibility.reset();
  Fl::remove_system_handler(&FltkBackend::SystemEvent);
}

DialogWindow* FltkBackend::DialogOf(HWND handle) const { return static_cast<DialogWindow*>(WindowOf(handle)); }

DialogWindow* FltkBackend::DialogOfXid(unsigned long xid) const {
  for (DrawnWindow* window : Windows().All()) {
    auto* dialog = static_cast<DialogWindow*>(window);
    if (dialog->shown() && fl_xid(dialog) == xid) {
      return dialog;
    }
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Events FLTK would handle less well on its own.
//
// Motion is merged the way the platform merges a pending mouse move with
// the next one: of a run of queued motion events of one window only the
// newest is delivered, so a slow redraw never builds a backlog.
//
// Keys go to the window they were sent to, with the meaning the event
// alone gives them.  FLTK would route them through its own idea of the
// focused widget, which lags behind the window manager's focus after a
// modal window closes, and a key sent with XSendEvent, which moves no
// focus, could land in the wrong window.

int FltkBackend::SystemEvent(void* event, void* data) {
  auto* backend = static_cast<FltkBackend*>(data);
  auto* xevent = static_cast<XEvent*>(event);
  if (xevent->type == KeyPress || xevent->type == KeyRelease) {
    // A popup menu tracks the keyboard through FLTK.
    DialogWindow* window = backend->DialogOfXid(xevent->xkey.window);
    if (window == nullptr || Fl::grab() != nullptr) {
      return 0;
    }
    if (xevent->type == KeyPress) {
      window->KeyPressed(StrokeOfXKey(xevent->xkey));
    }
    return 1;
  }
  if (xevent->type != MotionNotify) {
    return 0;
  }
  DialogWindow* window = backend->DialogOfXid(xevent->xmotion.window);
  // A popup menu or a pressed button tracks the pointer through FLTK.
  if (window == nullptr || Fl::grab() != nullptr || (Fl::pushed() != nullptr && Fl::pushed() != window)) {
    return 0;
  }
  // Events already read come first; the socket is asked only when none are.
  if (XEventsQueued(fl_display, QueuedAlready) > 0 || XEventsQueued(fl_display, QueuedAfterReading) > 0) {
    XEvent next;
    XPeekEvent(fl_display, &next);
    if (next.type == MotionNotify && next.xmotion.window == xevent->xmotion.window) {
      return 1;
    }
  }
  window->PointerMoved(xevent->xmotion.x, xevent->xmotion.y, xevent->xmotion.state);
  return 1;
}

// ---------------------------------------------------------------------------
// Dialogs and message boxes

DialogBaseUnits FltkBackend::UnitsOf(const DialogFont& font) { return m_display.FontFor(font).units; }

std::unique_ptr<DrawnWindow> FltkBackend::MakeDialog(UINT /*templateId*/, DialogLayout layout, DrawnWindow* owner) {
  return std::make_unique<DialogWindow>(Windows(), m_display, std::move(layout), DialogManager::Kind::Dialog,
                                        static_cast<DialogWindow*>(owner),
                                        [this](std::uint16_t id) { return IconOf(id); });
}

std::unique_ptr<DrawnWindow> FltkBackend::MakeMessageBox(DrawnWindow* owner, const std::string& text,
                                                         const std::string& caption, UINT type) {
  const FltkDisplay::UiFont& font = m_display.FontFor(DialogFont{});
  const DisplayScale& scale = m_display.Scale();
  // The text's extent in the font as it is drawn, wrapped where the box
  // would grow wider than two thirds of the screen.
  fl_font(font.flFont, font.deviceSize);
  int width = scale.ToDevice(MessageBoxLayout::MaxTextWidth(scale.ExtentToLogical(Fl::w())));
  int height = 0;
  fl_measure(Codepage1252::ToUtf8(text).c_str(), width, height, 0);
  DialogLayout layout =
      MessageBoxLayout::Build(caption, text, scale.ExtentToLogical(width) + 1, scale.ExtentToLogical(height) + 1, type,
                              font.units, NativeIcon::kBigSize);
  return std::make_unique<DialogWindow>(Windows(), m_display, std::move(layout), DialogManager::Kind::Message,
                                        static_cast<DialogWindow*>(owner),
                                        [this](std::uint16_t id) { return IconOf(id); });
}

void FltkBackend::RunModal(DrawnWindow& window) {
  auto& dialog = static_cast<DialogWindow&>(window);
  dialog.ShowModal();
  while (!dialog.Ended()) {
    if (m_accessibility) {
      m_accessibility->Sync();
    }
    Fl::wait();
    // The bridge's set-up talks to the bus; the first picture need not wait
    // for it, and a screen reader hears of the window once it listens.
    StartAccessibility();
  }
}

// FLTK runs a timer's callback at the start of Fl::wait and then waits for
// the next event; Fl::awake ends that wait.
void FltkBackend::WakeModalLoop() { Fl::awake(); }

void FltkBackend::Closed(DrawnWindow& window) {
  static_cast<DialogWindow&>(window).hide();
  // The window below takes the keys again.
  if (auto* below = static_cast<DialogWindow*>(Windows().Innermost()); below != nullptr && below->shown()) {
    FocusWithoutWindowManager(fl_display, fl_xid(below));
  }
  Fl::flush();
  if (m_accessibility) {
    m_accessibility->Sync();
  }
}

// ---------------------------------------------------------------------------
// Window state

PixelRect FltkBackend::OnScreen(HWND window, const PixelRect& bounds) const {
  DialogWindow* dialog = DialogOf(window);
  if (dialog == nullptr || !dialog->shown()) {
    return PixelRect{};
  }
  const DisplayScale& scale = m_display.Scale();
  return PixelRect{dialog->x() + scale.ToDevice(bounds.x), dialog->y() + scale.ToDevice(bounds.y),
                   scale.ToDevice(bounds.width), scale.ToDevice(bounds.height)};
}

PixelRect FltkBackend::Screen() {
  const DisplayScale& scale = m_display.Scale();
  return PixelRect{0, 0, scale.ExtentToLogical(DisplayWidth(fl_display, fl_screen)),
                   scale.ExtentToLogical(DisplayHeight(fl_display, fl_screen))};
}

// ---------------------------------------------------------------------------
// Resources and shell services

NativeIcon* FltkBackend::IconOf(WORD id) {
  if (const auto found = m_icons.find(id); found != m_icons.end()) {
    return found->second.get();
  }
  const ResFile* resources = Resources();
  std::unique_ptr<NativeIcon> icon = resources != nullptr ? NativeIcon::Load(*resources, id) : nullptr;
  return m_icons.emplace(id, std::move(icon)).first->second.get();
}

HICON FltkBackend::IconFromResource(WORD id) {
  NativeIcon* icon = IconOf(id);
  return icon != nullptr ? icon->Handle() : nullptr;
}

std::string FltkBackend::ModulePath() {
  std::array<char, PATH_MAX> path{};
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) {
    return program_invocation_name != nullptr ? program_invocation_name : "";
  }
  return std::string(path.data(), static_cast<std::size_t>(length));
}

ClipboardCopy FltkBackend::CopyToClipboard(HWND window, const RECT& picture, const char* text) {
  if (!m_clipboard) {
    m_clipboard = std::make_unique<X11Clipboard>(fl_display);
  }
  DialogWindow* dialog = DialogOf(window);
  const PixelRect logical{picture.left, picture.top, picture.right - picture.left, picture.bottom - picture.top};
  return m_clipboard->Copy(dialog != nullptr ? &dialog->Buffer() : nullptr, m_display.Scale().ToDevice(logical),
                           text != nullptr ? text : "");
}

}  // namespace fw
