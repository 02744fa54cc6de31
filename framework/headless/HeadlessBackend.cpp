#include "HeadlessBackend.h"

#include <algorithm>

#include "CDialog.h"
#include "DialogManager.h"
#include "MessageDelivery.h"
#include "WindowRegistry.h"

namespace fw {

namespace {

// A device whose release is counted, so tests can see that every device
// context was given back.
class CountedDevice : public RecordingDevice {
 public:
  CountedDevice(std::vector<RecordedCall>& log, int dpi, int& released)
      : RecordingDevice(log, dpi), m_released(released) {}
  ~CountedDevice() override { ++m_released; }

 private:
  int& m_released;
};

}  // namespace

// A window without controls: the dialog manager's answers are the window
// messages it sends, delivered as the window system would.  There is no
// focus to show and no window menu to open.
class HeadlessBackend::Dialog : public DialogSink {
 public:
  Dialog(HeadlessBackend& backend, HWND handle)
      : manager(DialogLayout{}, DialogManager::Kind::Dialog, *this), m_backend(backend), m_handle(handle) {}

  void SetFocus(int /*index*/) override {}
  void OpenWindowMenu(const POINT* /*at*/) override {}
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override {
    return m_backend.Post(m_handle, message, wParam, lParam);
  }

  DialogManager manager;

 private:
  HeadlessBackend& m_backend;
  HWND m_handle;
};

HeadlessBackend::HeadlessBackend() = default;
HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend::Window* HeadlessBackend::Find(HWND window) {
  const auto found = m_windows.find(window);
  return found == m_windows.end() ? nullptr : &found->second;
}

LRESULT HeadlessBackend::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ++m_dispatching;
  const LRESULT result = SendToWindow(window, message, wParam, lParam);
  if (--m_dispatching == 0) {
    PaintInvalidWindows();
  }
  return result;
}

void HeadlessBackend::PaintInvalidWindows() {
  ++m_dispatching;
  for (int paints = 0; paints < kMaxPaints; ++paints) {
    const auto invalid =
        std::find_if(m_windows.begin(), m_windows.end(), [](const auto& entry) { return entry.second.invalid; });
    if (invalid == m_windows.end()) {
      break;
    }
    invalid->second.invalid = false;
    if (CWnd* object = WindowFromHandle(invalid->first)) {
      Deliver(*object, WM_PAINT, 0, 0);
    }
  }
  --m_dispatching;
}

LRESULT HeadlessBackend::Click(HWND window, UINT controlId) {
  return Post(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(controlId), static_cast<int>(BN_CLICKED)), 0);
}

void HeadlessBackend::SetClientSize(int width, int height) {
  m_clientWidth = width;
  m_clientHeight = height;
  for (auto& [handle, window] : m_windows) {
    window.clientWidth = width;
    window.clientHeight = height;
  }
}

void HeadlessBackend::SetIconic(HWND window, bool iconic) {
  if (Window* w = Find(window)) {
    w->iconic = iconic;
  }
}

INT_PTR HeadlessBackend::RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) {
  const HWND handle = reinterpret_cast<HWND>(m_nextHandle++);
  Window& window = m_windows[handle];
  window.object = &dialog;
  window.templateId = templateId;
  window.parent = parent;
  window.clientWidth = m_clientWidth;
  window.clientHeight = m_clientHeight;
  window.dialog = std::make_shared<Dialog>(*this, handle);
  const DialogManager& manager = window.dialog->manager;
  dialog.Attach(handle);

  Deliver(dialog, WM_INITDIALOG, 0, 0);
  if (!manager.Ended() && !m_scripts.empty()) {
    ModalScript script = std::move(m_scripts.front());
    m_scripts.pop_front();
    script(handle);
  }
  if (!manager.Ended()) {
    EndDialog(handle, IDCANCEL);
  }
  const INT_PTR result = manager.Result();
  dialog.Detach();
  m_windows.erase(handle);
  return result;
}

void HeadlessBackend::EndDialog(HWND window, INT_PTR result) {
  if (Window* w = Find(window)) {
    w->dialog->manager.End(result);
  }
}

LRESULT HeadlessBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  defaultCalls.push_back({window, message, wParam, lParam});
  if (Window* w = Find(window)) {
    return w->dialog->manager.DefaultProc(message, wParam, lParam).value_or(0);
  }
  return 0;
}

LRESULT HeadlessBackend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return Post(window, message, wParam, lParam);
}

BOOL HeadlessBackend::GetClientRect(HWND window, RECT* rect) {
  const Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  *rect = RECT{0, 0, w->clientWidth, w->clientHeight};
  return TRUE;
}

BOOL HeadlessBackend::IsIconic(HWND window) {
  const Window* w = Find(window);
  return w != nullptr && w->iconic ? TRUE : FALSE;
}

BOOL HeadlessBackend::ShowWindow(HWND window, int command) {
  Window* w = Find(window);
  if (w == nullptr) {
    return FALSE;
  }
  w->lastShowCommand = command;
  w->iconic = command == SW_SHOWMINIMIZED || command == SW_MINIMIZE;
  return TRUE;
}

HICON HeadlessBackend::SetIcon(HWND window, HICON icon, BOOL big) {
  Window* w = Find(window);
  if (w == nullptr) {
    return nullptr;
  }
  HICON& slot = big ? w->bigIcon : w->smallIcon;
  const HICON previous = slot;
  slot = icon;
  return previous;
}

HMENU HeadlessBackend::GetSystemMenu(HWND window, BOOL /*revert*/) {
  return Find(window) != nullptr ? reinterpret_cast<HMENU>(window) : nullptr;
}

BOOL HeadlessBackend::AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  Window* w = Find(reinterpret_cast<HWND>(menu));
  if (w == nullptr) {
    return FALSE;
  }
  w->systemMenu.push_back({flags, id, text != nullptr ? text : ""});
  return TRUE;
}

std::unique_ptr<Device> HeadlessBackend::ClientDevice(HWND window) {
  if (m_failClientDevices || Find(window) == nullptr) {
    return nullptr;
  }
  ++clientDevicesOpened;
  return std::make_unique<CountedDevice>(clientDrawing, m_logPixelsY, clientDevicesReleased);
}

std::unique_ptr<Device> HeadlessBackend::BeginPaint(HWND window) {
  if (Find(window) == nullptr) {
    return nullptr;
  }
  return std::make_unique<RecordingDevice>(paintDrawing, m_logPixelsY);
}

HGDIOBJ HeadlessBackend::NewObject() {
  ++liveObjects;
  return reinterpret_cast<HGDIOBJ>(m_nextHandle++);
}

HGDIOBJ HeadlessBackend::CreatePen(const PenDesc& /*pen*/) { return NewObject(); }
HGDIOBJ HeadlessBackend::CreateBrush(const BrushDesc& /*brush*/) { return NewObject(); }
HGDIOBJ HeadlessBackend::CreateFont(const LOGFONT& /*font*/) { return NewObject(); }
void HeadlessBackend::DeleteObject(HGDIOBJ /*object*/) { --liveObjects; }

int HeadlessBackend::ScreenDeviceCaps(int index) {
  return index == LOGPIXELSY || index == LOGPIXELSX ? m_logPixelsY : 0;
}

int HeadlessBackend::SystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return 32;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return 16;
    case SM_CXSCREEN:
      return m_clientWidth;
    case SM_CYSCREEN:
      return m_clientHeight;
    default:
      return 0;
  }
}

std::optional<std::span<const std::byte>> HeadlessBackend::ResourceData(WORD type, WORD id) {
  return m_resources ? m_resources(type, id) : std::nullopt;
}

HICON HeadlessBackend::IconFromResource(WORD id) {
  return reinterpret_cast<HICON>(static_cast<std::uintptr_t>(0x100000 + id));
}

int HeadlessBackend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  messageBoxes.push_back({owner, text != nullptr ? text : "", caption != nullptr ? caption : "", type});
  if (Window* w = Find(owner)) {
    w->invalid = true;
  }
  return IDOK;
}

BOOL HeadlessBackend::CallHelpEngine(HWND window, const char* helpFile, UINT command, DWORD_PTR data) {
  helpCalls.push_back({window, helpFile != nullptr ? helpFile : "", command, data});
  return FALSE;
}

}  // namespace fw
