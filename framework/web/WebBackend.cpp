#include "WebBackend.h"

#include <algorithm>

#include "CDialog.h"
#include "CanvasDevice.h"
#include "Codepage1252.h"
#include "DialogPage.h"
#include "DialogStyle.h"
#include "DialogTemplate.h"
#include "IconResource.h"
#include "MessageBoxPage.h"
#include "MessageDelivery.h"
#include "PageImports.h"
#include "PageStyle.h"
#include "ProgramResources.h"
#include "ResFile.h"

namespace fw {

ModalWindow* WebBackend::WindowOf(HWND window) const {
  const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                  [window](const ModalWindow* w) { return w->Handle() == window; });
  return found != m_windows.end() ? *found : nullptr;
}

namespace {

// A page window in the backend's list for as long as it lives.
class Listed {
 public:
  Listed(std::vector<ModalWindow*>& windows, ModalWindow& window) : m_windows(windows), m_window(window) {
    m_windows.push_back(&m_window);
  }
  ~Listed() { m_windows.erase(std::find(m_windows.begin(), m_windows.end(), &m_window)); }
  Listed(const Listed&) = delete;
  Listed& operator=(const Listed&) = delete;

 private:
  std::vector<ModalWindow*>& m_windows;
  ModalWindow& m_window;
};

}  // namespace

WebBackend::WebBackend() {
  // The page's style sheet takes the dialogs' colours from the one place
  // that defines them.
  for (const auto& [name, value] : DialogStyle::CssProperties()) {
    pk_style(name, value.c_str());
  }
}

DialogPage* WebBackend::DialogOf(HWND window) const { return dynamic_cast<DialogPage*>(WindowOf(window)); }

// ---------------------------------------------------------------------------
// Dialogs

INT_PTR WebBackend::RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) {
  const std::optional<std::span<const std::byte>> bytes = ResourceData(kRtDialog, static_cast<WORD>(templateId));
  if (!bytes) {
    return -1;
  }
  const std::optional<DialogTemplate> dialogTemplate = DialogTemplate::Parse(*bytes);
  if (!dialogTemplate) {
    return -1;
  }
  // A dialog without a parent is owned by the window the user is in.
  int owner = 0;
  if (const DialogPage* parentPage = DialogOf(parent)) {
    owner = parentPage->Id();
  } else if (const ModalWindow* innermost = m_page.Innermost()) {
    owner = innermost->Id();
  }
  const DialogFont font = DialogFont::Of(*dialogTemplate);
  DialogPage window(m_page.NewWindowId(), owner,
                    DialogLayout::Build(*dialogTemplate, m_page.UnitsOf(font), SystemMetrics(SM_CXICON)));
  const Listed listed(m_windows, window);
  dialog.Attach(window.Handle());

  struct Cleanup {
    WebBackend& backend;
    CDialog& dialog;
    DialogPage& window;
    ~Cleanup() {
      dialog.Detach();
      backend.m_bigIcons.erase(window.Handle());
    }
  } const cleanup{*this, dialog, window};

  Deliver(dialog, WM_INITDIALOG, 0, 0);
  if (!window.Ended()) {
    // A modal dialog is shown by its modal loop even when its template isn't
    // visible, as the platform's dialog manager does.
    window.Show();
    m_page.RunModal(window);
  }
  return window.Result();
}

void WebBackend::EndDialog(HWND window, INT_PTR result) {
  if (ModalWindow* page = WindowOf(window)) {
    page->End(result);
  }
}

LRESULT WebBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ModalWindow* page = WindowOf(window);
  if (page == nullptr) {
    return 0;
  }
  if (const std::optional<LRESULT> handled = page->Manager().DefaultProc(message, wParam, lParam)) {
    return *handled;
  }
  if (DialogOf(window) == nullptr) {
    return 0;
  }
  switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      if (message != WM_PAINT && wParam != 0) {
        CanvasDevice::FromHandle(reinterpret_cast<HDC>(wParam))->EraseBackground();
      } else {
        CanvasDevice(page->Id()).EraseBackground();
      }
      return 1;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Window state.  Page windows are never minimised; the main window always
// fills the page, as a maximised window fills the screen.

BOOL WebBackend::GetClientRect(HWND window, RECT* rect) {
  DialogPage* page = DialogOf(window);
  if (page == nullptr) {
    return FALSE;
  }
  int width = 0;
  int height = 0;
  pk_client_size(page->Id(), &width, &height);
  *rect = RECT{0, 0, width, height};
  return TRUE;
}

BOOL WebBackend::ShowWindow(HWND window, int /*command*/) { return DialogOf(window) != nullptr ? TRUE : FALSE; }

HICON WebBackend::SetIcon(HWND window, HICON icon, BOOL big) {
  DialogPage* page = DialogOf(window);
  if (page == nullptr) {
    return nullptr;
  }
  HICON& slot = m_bigIcons[window];
  const HICON previous = slot;
  if (big != FALSE) {
    slot = icon;
  }
  page->SetIcon(icon);
  return previous;
}

HMENU WebBackend::GetSystemMenu(HWND window, BOOL revert) {
  DialogPage* page = DialogOf(window);
  if (page == nullptr) {
    return nullptr;
  }
  if (revert) {
    page->Menu().Reset();
    return nullptr;
  }
  return page->Menu().Handle();
}

BOOL WebBackend::AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
  for (ModalWindow* window : m_windows) {
    auto* page = dynamic_cast<DialogPage*>(window);
    if (page != nullptr && page->Menu().Handle() == menu) {
      page->Menu().Append(flags, id, text);
      return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Drawing

std::unique_ptr<Device> WebBackend::ClientDevice(HWND window) {
  DialogPage* page = DialogOf(window);
  return page != nullptr ? std::make_unique<CanvasDevice>(page->Id()) : nullptr;
}

int WebBackend::SystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return DialogStyle::kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return DialogStyle::kSmallIconSize;
    case SM_CXSCREEN:
    case SM_CYSCREEN: {
      int width = 0;
      int height = 0;
      pk_client_size(0, &width, &height);
      return index == SM_CXSCREEN ? width : height;
    }
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Resources and shell services

std::optional<std::span<const std::byte>> WebBackend::ResourceData(WORD type, WORD id) {
  const ResFile* resources = ProgramResources();
  return resources != nullptr ? resources->Find(type, id) : std::nullopt;
}

HICON WebBackend::IconFromResource(WORD id) {
  if (const auto found = m_icons.find(id); found != m_icons.end()) {
    return found->second ? IconOfNumber(id) : nullptr;
  }
  bool defined = false;
  if (const ResFile* resources = ProgramResources()) {
    for (const int size : {DialogStyle::kIconSize, DialogStyle::kSmallIconSize}) {
      std::optional<IconResource::Image> image = IconResource::Load(*resources, id, size);
      if (image && image->width == size && image->height == size) {
        pk_icon_define(id, size, image->argb.data());
        defined = true;
      }
    }
  }
  m_icons.emplace(id, defined);
  return defined ? IconOfNumber(id) : nullptr;
}

int WebBackend::ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const DialogPage* ownerPage = DialogOf(owner);
  MessageBoxPage box(m_page.NewWindowId(), ownerPage != nullptr ? ownerPage->Id() : 0, text != nullptr ? text : "",
                     caption != nullptr ? caption : "", type);
  const Listed listed(m_windows, box);
  m_page.RunModal(box);
  return static_cast<int>(box.Result());
}

std::string WebBackend::ModulePath() {
  // The address of the program's script names the program, as the path of
  // an executable does.
  std::string path(1024, '\0');
  pk_module_path(path.data(), static_cast<int>(path.size()));
  path.resize(path.find('\0'));
  return path;
}

void WebBackend::DescribeClientArea(HWND window, const char* name, const char* description, const char* announcement) {
  if (const DialogPage* page = DialogOf(window)) {
    pk_client_describe(page->Id(), Codepage1252::ToUtf8(name).c_str(), Codepage1252::ToUtf8(description).c_str(),
                       Codepage1252::ToUtf8(announcement).c_str());
  }
}

}  // namespace fw
