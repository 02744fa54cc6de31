/*
 * Implements a backend for tests: windows are records, drawing goes into RecordingDevice logs, and
 * GDI objects, help calls, clipboard copies and message boxes are counted or recorded. Every
 * message goes through Post, which tracks how deeply dispatches are nested in m_dispatching. Only
 * when the outermost one returns does PaintInvalidWindows deliver WM_PAINT to windows flagged
 * invalid. Closed sets that flag on the owner of a shown modal window, and RunModal feeds each
 * dialog the next queued script before ending it.
 */
#include "HeadlessBackend.h"

#include "MessageBoxLayout.h"
#include "MessageDelivery.h"
#include "WindowRegistry.h"

namespace fw {

namespace {

// A device whose release is counted, so tests can see that every device
// context was given back.
class CountedDevice : public RecordingDevice {
 public:
  // The counter is a backend field, so it outlives every device handed out.
  CountedDevice(std::vector<RecordedCall>& log, int dpi, int& released)
      : RecordingDevice(log, dpi), m_released(released) {}
  // clientDevicesOpened minus clientDevicesReleased is the number of client devices still alive.
  ~CountedDevice() override { ++m_released; }

 private:
  int& m_released;
};

}  // namespace

HeadlessBackend::Window::Window(HeadlessBackend& backend, HWND handle, DialogLayout layout, DialogManager::Kind kind,
                                DrawnWindow* owner)
    : DrawnWindow(std::move(layout), kind, owner),
      m_backend(backend),
      m_handle(handle),
      m_messageBox(kind == DialogManager::Kind::Message) {}

LRESULT HeadlessBackend::Window::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  // Routing through Post makes messages the dialog manager sends paint afterwards, just like
  // test-driven ones.
  return m_backend.Post(m_handle, message, wParam, lParam);
}

HeadlessBackend::HeadlessBackend() : DrawnBackend({}) {}
HeadlessBackend::~HeadlessBackend() = default;

// Example: A's handler posts B; depth goes 1, 2, then back to 1 after B without painting, and to 0
// after A, which paints.
LRESULT HeadlessBackend::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++m_dispatching;
  const LRESULT result = SendToWindow(window, message, wParam, lParam);
  if (--m_dispatching == 0) {
    PaintInvalidWindows();
  }
  return result;
}

void HeadlessBackend::PaintInvalidWindows() {
  // The raised depth keeps Posts made while painting from starting a nested paint loop.
  ++m_dispatching;
  for (int paints = 0; paints < kMaxPaints; ++paints) {
    Window* invalid = nullptr;
    for (DrawnWindow* window : Windows().All()) {
      if (static_cast<Window*>(window)->invalid) {
        invalid = static_cast<Window*>(window);
        break;
      }
    }
    if (invalid == nullptr) {
      break;
    }
    // The flag is cleared before WM_PAINT, so a window that invalidates itself while painting is
    // found again on the next pass, up to kMaxPaints passes.
    invalid->invalid = false;
    if (CWnd* object = WindowFromHandle(invalid->Handle())) {
      Deliver(*object, WM_PAINT, 0, 0);
    }
  }
  --m_dispatching;
}

void HeadlessBackend::Key(HWND window, const KeyStroke& stroke) {
  Window* w = Find(window);
  if (w == nullptr) {
    return;
  }
  ++m_dispatching;
  w->Manager().Key(stroke);
  if (--m_dispatching == 0) {
    PaintInvalidWindows();
  }
}

LRESULT HeadlessBackend::Click(HWND window, UINT controlId) {
  // The control id goes in the low word and BN_CLICKED in the high word; lParam carries no control
  // handle.
  return Post(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(controlId), static_cast<int>(BN_CLICKED)), 0);
}

// This changes windows that already exist, and the stored size that MakeDialog copies into later
// dialogs.
void HeadlessBackend::SetClientSize(int width, int height) {
  m_clientWidth = width;
  m_clientHeight = height;
  for (DrawnWindow* window : Windows().All()) {
    static_cast<Window*>(window)->clientWidth = width;
    static_cast<Window*>(window)->clientHeight = height;
  }
}

void HeadlessBackend::SetIconic(HWND window, bool iconic) {
  if (Window* w = Find(window)) {
    w->iconic = iconic;
  }
}

// ---------------------------------------------------------------------------
// Dialogs and message boxes

std::optional<DialogLayout> HeadlessBackend::LayoutOf(UINT templateId) {
  if (m_layOutDialogs) {
    return DrawnBackend::LayoutOf(templateId);
  }
  // A window is a record without controls, whatever its template says.
  return DialogLayout{};
}

std::unique_ptr<DrawnWindow> HeadlessBackend::MakeDialog(UINT templateId, DialogLayout layout, DrawnWindow* owner) {
  // Window handles and GDI objects share m_nextHandle, so no handle is given out twice.
  auto window = std::make_unique<Window>(*this, NewHandle(), std::move(layout), DialogManager::Kind::Dialog, owner);
  window->templateId = templateId;
  window->clientWidth = m_clientWidth;
  window->clientHeight = m_clientHeight;
  return window;
}

std::unique_ptr<DrawnWindow> HeadlessBackend::MakeMessageBox(DrawnWindow* owner, const std::string& text,
                                                             const std::string& caption, UINT type) {
  // The call is logged even when no layout is built; an owner-less box records a null owner.
  messageBoxes.push_back({owner != nullptr ? owner->Handle() : nullptr, text, caption, type});
  DialogLayout layout;
  if (m_layOutDialogs) {
    // The text width is 6 pixels per byte, so a 20-character text is laid out as 120 by 13 pixels.
    layout = MessageBoxLayout::Build(caption, text, kMessageCharWidth * static_cast<int>(text.size()),
                                     kMessageLineHeight, type, DialogBaseUnits{});
  }
  return std::make_unique<Window>(*this, NewHandle(), std::move(layout), DialogManager::Kind::Message, owner);
}

void HeadlessBackend::RunModal(DrawnWindow& drawn) {
  auto& window = static_cast<Window&>(drawn);
  window.shown = true;
  window.Manager().Start();
  // Message boxes end with IDOK right away and consume no script.
  if (window.IsMessageBox()) {
    window.End(IDOK);
    return;
  }
  if (!m_scripts.empty()) {
    const ModalScript script = std::move(m_scripts.front());
    // The script is popped before it runs, so a dialog the script opens takes the following
    // script.
    m_scripts.pop_front();
    script(window.Handle());
  }
  if (!window.Ended()) {
    window.End(IDCANCEL);
  }
}

void HeadlessBackend::Closed(DrawnWindow& drawn) {
  const auto& window = static_cast<const Window&>(drawn);
  // Only windows shown by a modal run uncover their owner; the paint comes when the outermost
  // dispatch ends.
  if (window.shown && window.Owner() != nullptr) {
    static_cast<Window*>(window.Owner())->invalid = true;
  }
}

LRESULT HeadlessBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  defaultCalls.push_back({window, message, wParam, lParam});
  return DrawnBackend::DefaultProc(window, message, wParam, lParam);
}

LRESULT HeadlessBackend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Window state

BOOL HeadlessBackend::Window::ShowWindow(int command) {
  lastShowCommand = command;
  // Any other command, such as a restore, clears iconic.
  iconic = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE;
  return TRUE;
}

HICON HeadlessBackend::Window::SetIcon(HICON icon, bool big) {
  // The previous icon is returned, as with WM_SETICON.
  HICON& slot = big ? bigIcon : smallIcon;
  const HICON previous = slot;
  slot = icon;
  return previous;
}

// ---------------------------------------------------------------------------
// Drawing

std::unique_ptr<Device> HeadlessBackend::Window::ClientDevice() {
  if (m_backend.m_failClientDevices) {
    // A failed open is not counted in clientDevicesOpened.
    return nullptr;
  }
  ++m_backend.clientDevicesOpened;
  return std::make_unique<CountedDevice>(m_backend.clientDrawing, m_backend.m_logPixelsY,
                                         m_backend.clientDevicesReleased);
}

std::unique_ptr<Device> HeadlessBackend::BeginPaint(HWND window) {
  if (Find(window) == nullptr) {
    return nullptr;
  }
  // Paint devices log into paintDrawing and are not counted; an unknown window gets no device.
  return std::make_unique<RecordingDevice>(paintDrawing, m_logPixelsY);
}

HGDIOBJ HeadlessBackend::NewObject() {
  // DeleteObject decrements whatever handle it gets, so liveObjects is objects created minus
  // deletions, and 0 means balanced.
  ++liveObjects;
  return reinterpret_cast<HGDIOBJ>(m_nextHandle++);
}

HGDIOBJ HeadlessBackend::CreatePen(const PenDesc& /*pen*/) { return NewObject(); }
HGDIOBJ HeadlessBackend::CreateBrush(const BrushDesc& /*brush*/) { return NewObject(); }
HGDIOBJ HeadlessBackend::CreateFont(const LOGFONT& /*font*/) { return NewObject(); }
void HeadlessBackend::DeleteObject(HGDIOBJ /*object*/) { --liveObjects; }

int HeadlessBackend::ScreenDeviceCaps(int index) {
  // Both axes report the same dpi; any other index gives 0.
  return index == LOGPIXELSY || index == LOGPIXELSX ? m_logPixelsY : 0;
}

// ---------------------------------------------------------------------------
// Resources and shell services

std::optional<std::span<const std::byte>> HeadlessBackend::ResourceData(WORD type, WORD id) {
  // With no lookup installed, no resource exists.
  return m_resources ? m_resources(type, id) : std::nullopt;
}

HICON HeadlessBackend::IconFromResource(WORD id) {
  // Each id maps to its own handle; no resource data is read.
  return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x100000 + id));
}

ClipboardCopy HeadlessBackend::CopyToClipboard(HWND window, const RECT& picture, const char* text) {
  clipboardCalls.push_back({window, picture, text});
  return clipboardAnswer;
}

BOOL HeadlessBackend::CallHelpEngine(HWND window, const char* helpFile, UINT command, DWORD_PTR data) {
  // A null file is recorded as an empty string; the call always reports failure.
  helpCalls.push_back({window, helpFile != nullptr ? helpFile : "", command, data});
  return FALSE;
}

}  // namespace fw
