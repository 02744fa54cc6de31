#include "WebBackend.h"

#include <algorithm>

#include "CDialog.h"
#include "CanvasDevice.h"
#include "Codepage1252.h"
#include "DialogPage.h"
#include "DialogTemplate.h"
#include "IconResource.h"
#include "MessageBoxPage.h"
#include "PageImports.h"
#include "PageStyle.h"
#include "ProgramResources.h"
#include "ResFile.h"

namespace fw {

namespace {

// Pens, brushes and fonts need nothing on the page: the device reads their
// description when they are selected.  A handle only has to be unique.
struct GdiObject {};

}  // namespace

DialogPage* WebBackend::DialogOf(HWND window) const {
  const auto found =
      std::find_if(m_dialogs.begin(), m_dialogs.end(), [window](const DialogPage* d) { return d->Handle() == window; });
  return found != m_dialogs.end() ? *found : nullptr;
}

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
  m_dialogs.push_back(&window);
  AttachWindow(dialog, window.Handle());

  struct Cleanup {
    WebBackend& backend;
    CDialog& dialog;
    DialogPage& window;
    ~Cleanup() {
      DetachWindow(dialog);
      backend.m_dialogs.erase(std::find(backend.m_dialogs.begin(), backend.m_dialogs.end(), &window));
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
  if (DialogPage* page = DialogOf(window)) {
    page->End(result);
  }
}

LRESULT WebBackend::DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  DialogPage* page = DialogOf(window);
  if (page == nullptr) {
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
    case WM_CLOSE:
      return Send(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          // The dialog manager turns the Close command into Cancel.
          return Send(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
        case SC_KEYMENU:
          page->OpenMenu(0, 0);
          return 0;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

LRESULT WebBackend::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = WindowFromHandle(window);
  return object != nullptr ? Deliver(*object, message, wParam, lParam) : 0;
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

BOOL WebBackend::IsIconic(HWND /*window*/) { return FALSE; }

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
  for (DialogPage* page : m_dialogs) {
    if (page->Menu().Handle() == menu) {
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

std::unique_ptr<Device> WebBackend::BeginPaint(HWND window) { return ClientDevice(window); }

HGDIOBJ WebBackend::CreatePen(const PenDesc& /*pen*/) { return reinterpret_cast<HGDIOBJ>(new GdiObject{}); }

HGDIOBJ WebBackend::CreateBrush(const BrushDesc& /*brush*/) { return reinterpret_cast<HGDIOBJ>(new GdiObject{}); }

HGDIOBJ WebBackend::CreateFont(const LOGFONT& /*font*/) { return reinterpret_cast<HGDIOBJ>(new GdiObject{}); }

void WebBackend::DeleteObject(HGDIOBJ object) { delete reinterpret_cast<GdiObject*>(object); }

int WebBackend::ScreenDeviceCaps(int index) { return index == LOGPIXELSY || index == LOGPIXELSX ? kLogicalDpi : 0; }

int WebBackend::SystemMetrics(int index) {
  switch (index) {
    case SM_CXICON:
    case SM_CYICON:
      return kIconSize;
    case SM_CXSMICON:
    case SM_CYSMICON:
      return kSmallIconSize;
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
    for (const int size : {kIconSize, kSmallIconSize}) {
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
  m_page.RunModal(box);
  return static_cast<int>(box.Result());
}

BOOL WebBackend::CallHelpEngine(HWND /*window*/, const char* /*helpFile*/, UINT /*command*/, DWORD_PTR /*data*/) {
  // A page has no help engine for the program's help files.
  return FALSE;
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
