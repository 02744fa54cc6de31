#include "FltkBackend.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <unistd.h>

#include <array>
#include <climits>

#include "CDialog.h"
#include "Codepage1252.h"
#include "DialogStyle.h"
#include "DialogTemplate.h"
#include "DialogWindow.h"
#include "EmbeddedResources.h"
#include "KeyStrokes.h"
#include "MessageBoxLayout.h"
#include "MessageDelivery.h"
#include "NativeIcon.h"
#include "WindowManagerHints.h"

namespace fw {

namespace {

// A window on the modal stack for as long as it runs.
class ModalScope {
 public:
  ModalScope(FltkDisplay& display, DialogWindow& window) : m_display(display), m_window(window) {
    m_display.PushModal(&m_window);
  }
  ~ModalScope() {
    m_display.PopModal(&m_window);
    m_window.hide();
    // The window below takes the keys again.
    if (Fl_Window* below = m_display.TopModal(); below != nullptr && below->shown()) {
      FocusWithoutWindowManager(fl_display, fl_xid(below));
    }
    Fl::flush();
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  FltkDisplay& m_display;
  DialogWindow& m_window;
};

}  // namespace

FltkBackend::FltkBackend() {
  Fl::background(static_cast<uchar>(GetRValue(DialogStyle::kFace)), static_cast<uchar>(GetGValue(DialogStyle::kFace)),
                 static_cast<uchar>(GetBValue(DialogStyle::kFace)));
  // The focus of a dialog is its own (DialogControls), not FLTK's.
  Fl::visible_focus(0);
  Fl::add_system_handler(&FltkBackend::SystemEvent, this);
}

FltkBackend::~FltkBackend() { Fl::remove_system_handler(&FltkBackend::SystemEvent); }

DialogWindow* FltkBackend::WindowOf(HWND handle) const {
  for (Fl_Window* window : m_display.ModalWindows()) {
    auto* dialog = static_cast<DialogWindow*>(window);
    if (handle != nullptr && dialog->Handle() == handle) {
      return dialog;
    }
  }
  return nullptr;
}

DialogWindow* FltkBackend::InnermostWindow() const { return static_cast<DialogWindow*>(m_display.TopModal()); }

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
    auto* window = static_cast<DialogWindow*>(backend->m_display.WindowOfXid(xevent->xkey.window));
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
  auto* window = static_cast<DialogWindow*>(backend->m_display.WindowOfXid(xevent->xmotion.window));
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

INT_PTR FltkBackend::RunModal(DialogWindow& window) {
  // A modal dialog is shown by its modal loop even when its template isn't
  // visible, as the platform's dialog manager does.
  window.ShowModal();
  while (!window.Ended()) {
    Fl::wait();
  }
  return window.Result();
}

INT_PTR FltkBackend::RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) {
  const std::optional<std::span<const std::byte>> bytes = ResourceData(kRtDialog, static_cast<WORD>(templateId));
  const std::optional<DialogTemplate> dialogTemplate = bytes ? DialogTemplate::Parse(*bytes) : std::nullopt;
  if (!dialogTemplate) {
    return -1;
  }
  DialogLayout layout = DialogLayout::Build(*dialogTemplate, m_display.FontFor(DialogFont::Of(*dialogTemplate)).units,
                                            NativeIcon::kBigSize);
  // A dialog without a parent is owned by the window the user is in.
  DialogWindow* owner = parent != nullptr ? WindowOf(parent) : InnermostWindow();
  DialogWindow window(m_display, std::move(layout), DialogManager::Kind::Dialog, owner,
                      [this](std::uint16_t id) { return IconOf(id); });
  struct Attachment {
    CDialog& dialog;
    ~Attachment() { dialog.Detach(); }
  };
  const ModalScope modal(m_display, window);
  dialog.Attach(window.Handle());
  const Attachment attachment{dialog};
  Deliver(dialog, WM_INITDIALOG, 0, 0);
  return window.Ended() ? window.Result() : RunModal(window);
}

int FltkBackend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const FltkDisplay::UiFont& font = m_display.FontFor(DialogFont{});
  const DisplayScale& scale = m_display.Scale();
  const std::string message = text != nullptr ? text : "";
  // The text's extent in the font as it is drawn, wrapped where the box
  // would grow wider than two thirds of the screen.
  fl_font(font.flFont, font.deviceSize);
  int width = scale.ToDevice(MessageBoxLayout::MaxTextWidth(scale.ExtentToLogical(Fl::w())));
  int height = 0;
  fl_measure(Codepage1252::ToUtf8(message).c_str(), width, height, 0);
  DialogLayout layout =
      MessageBoxLayout::Build(caption != nullptr ? caption : "", message, scale.ExtentToLogical(width) + 1,
                              scale.ExtentToLogical(height) + 1, type, font.units, NativeIcon::kBigSize);
  DialogWindow box(m_display, std::move(layout), DialogManager::Kind::Message, WindowOf(owner),
                   [this](std::uint16_t id) { return IconOf(id); });
  const ModalScope modal(m_display, box);
  return static_cast<int>(RunModal(box));
}

void FltkBackend::EndDialog(HWND window, INT_PTR result) {
  if (DialogWindow* dialog = WindowOf(window)) {
    dialog->End(result);
  }
}

LRESULT FltkBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogWindow* dialog = WindowOf(window);
  return dialog != nullptr ? dialog->DefaultProc(message, wParam, lParam) : 0;
}

// ---------------------------------------------------------------------------
// Window state

BOOL FltkBackend::GetClientRect(HWND window, RECT* rect) {
  DialogWindow* dialog = WindowOf(window);
  if (dialog == nullptr) {
    return FALSE;
  }
  *rect = dialog->ClientRect();
  return TRUE;
}

BOOL FltkBackend::IsIconic(HWND window) {
  DialogWindow* dialog = WindowOf(window);
  return dialog != nullptr && dialog->Iconic() ? TRUE : FALSE;
}

BOOL FltkBackend::ShowWindow(HWND window, int command) {
  DialogWindow* dialog = WindowOf(window);
  return dialog != nullptr ? dialog->Show(command) : FALSE;
}

HICON FltkBackend::SetIcon(HWND window, HICON icon, BOOL big) {
  DialogWindow* dialog = WindowOf(window);
  return dialog != nullptr ? dialog->SetIcon(icon, big != FALSE) : nullptr;
}

HMENU FltkBackend::GetSystemMenu(HWND window, BOOL revert) {
  DialogWindow* dialog = WindowOf(window);
  if (dialog == nullptr) {
    return nullptr;
  }
  if (revert) {
    dialog->Menu().Reset();
    return nullptr;
  }
  return dialog->Menu().Handle();
}

BOOL FltkBackend::AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  for (Fl_Window* window : m_display.ModalWindows()) {
    SystemMenu& systemMenu = static_cast<DialogWindow*>(window)->Menu();
    if (systemMenu.Handle() == menu) {
      systemMenu.Append(flags, id, text);
      return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Drawing

std::unique_ptr<Device> FltkBackend::ClientDevice(HWND window) {
  DialogWindow* dialog = WindowOf(window);
  return dialog != nullptr ? dialog->CreateDevice() : nullptr;
}

int FltkBackend::SystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return NativeIcon::kBigSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return NativeIcon::kSmallSize;
    case SM_CXSCREEN:
      return m_display.Scale().ExtentToLogical(DisplayWidth(fl_display, fl_screen));
    case SM_CYSCREEN:
      return m_display.Scale().ExtentToLogical(DisplayHeight(fl_display, fl_screen));
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Resources and shell services

const ResFile* FltkBackend::Resources() {
  if (!m_resourcesRead) {
    m_resourcesRead = true;
    m_resources = ResFile::Parse(EmbeddedResources());
  }
  return m_resources ? &*m_resources : nullptr;
}

std::optional<std::span<const std::byte>> FltkBackend::ResourceData(WORD type, WORD id) {
  const ResFile* resources = Resources();
  if (resources == nullptr) {
    return std::nullopt;
  }
  return resources->Find(type, id);
}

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

}  // namespace fw
