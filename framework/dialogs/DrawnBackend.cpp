/*
 * Runs drawn dialogs and message boxes as modal windows and answers the window calls that name a
 * drawn window by its handle. Dialog templates come from the program's resource file and become
 * layouts measured in their own font. A modal run puts the window on the modal stack, attaches the
 * dialog object, delivers WM_INITDIALOG and runs the modal loop unless the window has already
 * ended. Each call that takes a handle looks it up with WindowOf and answers FALSE, null or 0 when
 * no drawn window has it.
 */
#include "DrawnBackend.h"

#include "CDialog.h"
#include "CWinApp.h"
#include "DialogStyle.h"
#include "DialogTemplate.h"
#include "MessageDelivery.h"

namespace fw {

// A window among the modal windows for as long as it runs.
class DrawnBackend::ModalRun {
 public:
  // The destructor undoes the push on every exit from the enclosing scope, exceptions included,
  // and calls Closed only after the pop.
  ModalRun(DrawnBackend& backend, DrawnWindow& window) : m_backend(backend), m_window(window) {
    m_backend.m_windows.Push(m_window);
  }
  ~ModalRun() {
    m_backend.m_windows.Pop(m_window);
    m_backend.Closed(m_window);
  }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

 private:
  DrawnBackend& m_backend;
  DrawnWindow& m_window;
};

namespace {

// A dialog's window object attached to its window for as long as it runs.
class Attachment {
 public:
  // Detach runs in the destructor, so the object is detached however RunModalDialog returns.
  Attachment(CDialog& dialog, HWND handle) : m_dialog(dialog) { m_dialog.Attach(handle); }
  ~Attachment() { m_dialog.Detach(); }
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;

 private:
  CDialog& m_dialog;
};

}  // namespace

DrawnBackend::DrawnBackend(std::span<const std::byte> programResources)
    : m_resources(ResFile::Parse(programResources)) {}

// ---------------------------------------------------------------------------
// Dialogs and message boxes

std::optional<DialogLayout> DrawnBackend::LayoutOf(UINT templateId) {
  // A missing resource and a template that fails to parse both give nullopt. The base units come
  // from the template's font, or the default font when the template sets none.
  const std::optional<std::span<const std::byte>> bytes = ResourceData(kRtDialog, static_cast<WORD>(templateId));
  const std::optional<DialogTemplate> dialogTemplate = bytes ? DialogTemplate::Parse(*bytes) : std::nullopt;
  if (!dialogTemplate) {
    return std::nullopt;
  }
  return DialogLayout::Build(*dialogTemplate, UnitsOf(DialogFont::Of(*dialogTemplate)), DialogStyle::kIconSize);
}

INT_PTR DrawnBackend::RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) {
  std::optional<DialogLayout> layout = LayoutOf(templateId);
  if (!layout) {
    // For a missing template, no window is made and WM_INITDIALOG is not sent.
    return -1;
  }
  // A dialog without a parent is owned by the window the user is in.
  DrawnWindow* owner = parent != nullptr ? WindowOf(parent) : m_windows.Innermost();
  const std::unique_ptr<DrawnWindow> window = MakeDialog(templateId, std::move(*layout), owner);
  // Destruction runs in reverse order: the object is detached, then the window leaves the modal
  // stack and Closed runs, and only then is the window freed.
  const ModalRun run(*this, *window);
  const Attachment attachment(dialog, window->Handle());
  // It is delivered after attaching, so the handler sees the handle. If the window has ended by
  // then, the modal loop is skipped and its result is returned.
  Deliver(dialog, WM_INITDIALOG, 0, 0);
  if (!window->Ended()) {
    // A modal dialog is shown by its modal loop even when its template
    // isn't visible, as the platform's dialog manager does.
    RunModal(*window);
  }
  return window->Result();
}

int DrawnBackend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const std::unique_ptr<DrawnWindow> box =
      MakeMessageBox(WindowOf(owner), text != nullptr ? text : "", caption != nullptr ? caption : "", type);
  const ModalRun run(*this, *box);
  RunModal(*box);
  return static_cast<int>(box->Result());
}

void DrawnBackend::EndDialog(HWND window, INT_PTR result) {
  if (DrawnWindow* drawn = WindowOf(window)) {
    // A handle that names no drawn window is ignored.
    drawn->End(result);
    WakeModalLoop();
  }
}

LRESULT DrawnBackend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToWindow(window, message, wParam, lParam);
}

LRESULT DrawnBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DrawnWindow* drawn = WindowOf(window);
  if (drawn == nullptr) {
    return 0;
  }
  // The dialog manager's default processing comes first; the native default runs only for the
  // messages it leaves.
  if (const std::optional<LRESULT> handled = drawn->Manager().DefaultProc(message, wParam, lParam)) {
    return *handled;
  }
  return drawn->NativeDefaultProc(message, wParam, lParam);
}

BOOL DrawnBackend::SetControlText(HWND dialog, int id, const char* text) {
  DrawnWindow* drawn = WindowOf(dialog);
  // FALSE when the handle is unknown or the window's SetControlText fails; a null text sets an
  // empty one.
  return drawn != nullptr && drawn->SetControlText(id, text != nullptr ? text : "") ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------
// The calls that name a window

BOOL DrawnBackend::GetClientRect(HWND window, RECT* rect) {
  const DrawnWindow* drawn = WindowOf(window);
  // The caller's rect is written only on success.
  const std::optional<RECT> client = drawn != nullptr ? drawn->ClientRect() : std::nullopt;
  if (!client) {
    return FALSE;
  }
  *rect = *client;
  return TRUE;
}

BOOL DrawnBackend::IsIconic(HWND window) {
  const DrawnWindow* drawn = WindowOf(window);
  return drawn != nullptr && drawn->Iconic() ? TRUE : FALSE;
}

BOOL DrawnBackend::ShowWindow(HWND window, int command) {
  DrawnWindow* drawn = WindowOf(window);
  return drawn != nullptr ? drawn->ShowWindow(command) : FALSE;
}

HICON DrawnBackend::SetIcon(HWND window, HICON icon, BOOL big) {
  DrawnWindow* drawn = WindowOf(window);
  return drawn != nullptr ? drawn->SetIcon(icon, big != FALSE) : nullptr;
}

std::unique_ptr<Device> DrawnBackend::ClientDevice(HWND window) {
  DrawnWindow* drawn = WindowOf(window);
  return drawn != nullptr ? drawn->ClientDevice() : nullptr;
}

void DrawnBackend::DescribeClientArea(HWND window, const char* name, const char* description, const char* announcement,
                                      bool takesFocus) {
  if (DrawnWindow* drawn = WindowOf(window)) {
    drawn->DescribeClientArea({name != nullptr ? name : "", description != nullptr ? description : "", takesFocus},
                              announcement != nullptr ? announcement : "");
  }
}

// ---------------------------------------------------------------------------
// Accessibility

AccessibleNode DrawnBackend::Accessible() {
  const CWinApp* app = AfxGetApp();
  // The name is empty when there is no application object or it has no name.
  const std::string name = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
  return AccessibleTree::Build(name, m_windows, [this](const DrawnWindow& window) {
    RECT client{};
    // The bounds are the client size placed at the origin; if GetClientRect fails, the zeroed rect
    // gives 0 by 0.
    GetClientRect(window.Handle(), &client);
    return PixelRect{0, 0, client.right - client.left, client.bottom - client.top};
  });
}

// ---------------------------------------------------------------------------
// The window menu

HMENU DrawnBackend::GetSystemMenu(HWND window, BOOL revert) {
  DrawnWindow* drawn = WindowOf(window);
  WindowMenu* menu = drawn != nullptr ? drawn->Menu() : nullptr;
  if (menu == nullptr) {
    return nullptr;
  }
  if (revert) {
    // A revert resets the menu and returns null instead of its handle.
    menu->Reset();
    return nullptr;
  }
  return menu->Handle();
}

BOOL DrawnBackend::AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  // The menu handle is matched by scanning each window's menu; FALSE when no window has it.
  for (DrawnWindow* window : m_windows.All()) {
    if (WindowMenu* windowMenu = window->Menu(); windowMenu != nullptr && windowMenu->Handle() == menu) {
      windowMenu->Append(flags, id, text);
      return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// The system and the program's resources

int DrawnBackend::SystemMetrics(int index) {
  switch (index) {
    // Icon sizes come from DialogStyle, the same value LayoutOf gives SS_ICON controls; indices
    // not listed give 0.
    case SM_CXICON:
    case SM_CYICON:
      return DialogStyle::kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return DialogStyle::kSmallIconSize;
    case SM_CXSCREEN:
      return Screen().width;
    case SM_CYSCREEN:
      return Screen().height;
    default:
      return 0;
  }
}

std::optional<std::span<const std::byte>> DrawnBackend::ResourceData(WORD type, WORD id) {
  const ResFile* resources = Resources();
  // With no resources, the result is nullopt and no lookup is made.
  return resources != nullptr ? resources->Find(type, id) : std::nullopt;
}

}  // namespace fw
