/*
 * Implements the browser backend by turning DrawnBackend's requests into page windows and calls on
 * the page's imports. Dialogs and message boxes get fresh window ids from m_page and run modally
 * through Page::RunModal. Icons are read from the embedded resources, handed to the page once per
 * id and from then on named by that id. Texts leave the program in code page 1252 and reach the
 * page as UTF-8.
 */
#include "WebBackend.h"

#include "Codepage1252.h"
#include "DialogPage.h"
#include "DialogStyle.h"
#include "EmbeddedResources.h"
#include "IconResource.h"
#include "MessageBoxPage.h"
#include "PageImports.h"
#include "PageStyle.h"
#include "ResFile.h"
#include "WindowMenu.h"

namespace fw {

// The style properties and the Close entry's name go to the page once, when the backend is made.
WebBackend::WebBackend() : DrawnBackend(EmbeddedResources()) {
  // The page's style sheet takes the dialogs' colours from the one place
  // that defines them.
  for (const auto& [name, value] : DialogStyle::CssProperties()) {
    pk_style(name, value.c_str());
  }
  pk_close_button_name(Codepage1252::ToUtf8(WindowMenu::CloseName()).c_str());
}

// ---------------------------------------------------------------------------
// Dialogs and message boxes

std::unique_ptr<DrawnWindow> WebBackend::MakeDialog(UINT /*templateId*/, DialogLayout layout, DrawnWindow* owner) {
  // The template id is not used; the dialog is built from its layout alone.
  return std::make_unique<DialogPage>(m_page.NewWindowId(), owner, std::move(layout));
}

std::unique_ptr<DrawnWindow> WebBackend::MakeMessageBox(DrawnWindow* owner, const std::string& text,
                                                        const std::string& caption, UINT type) {
  return std::make_unique<MessageBoxPage>(m_page.NewWindowId(), owner, text, caption, type);
}

void WebBackend::RunModal(DrawnWindow& window) {
  // The caller must pass a window that is a ModalWindow, as the static_cast does not check it.
  auto& page = static_cast<ModalWindow&>(window);
  page.Show();
  Page::RunModal(page, Windows());
}

// ---------------------------------------------------------------------------
// The screen: the page

PixelRect WebBackend::Screen() {
  int width = 0;
  int height = 0;
  // The size comes from pk_client_size for window 0; if the import writes nothing, the screen is
  // an empty rectangle at the origin.
  pk_client_size(0, &width, &height);
  return PixelRect{0, 0, width, height};
}

// ---------------------------------------------------------------------------
// Resources and shell services

HICON WebBackend::IconFromResource(WORD id) {
  // Hits and misses are both cached, so each id's resource is read at most once, and a cached miss
  // returns null again.
  if (const auto found = m_icons.find(id); found != m_icons.end()) {
    return found->second ? IconOfNumber(id) : nullptr;
  }
  bool defined = false;
  if (const ResFile* resources = Resources()) {
    // Both sizes are tried, and an image is defined only when its decoded size matches exactly, so
    // an icon that has just one of the two sizes still counts as defined.
    for (const int size : {DialogStyle::kIconSize, DialogStyle::kSmallIconSize}) {
      std::optional<IconResource::Image> image = IconResource::Load(*resources, id, size);
      if (image && image->width == size && image->height == size) {
        pk_icon_define(id, size, image->argb.data());
        defined = true;
      }
    }
  }
  // An id with no image of either size is stored as false and returns null; otherwise the handle
  // is the id itself, so id 101 gives the handle whose value is 101.
  m_icons.emplace(id, defined);
  return defined ? IconOfNumber(id) : nullptr;
}

std::string WebBackend::ModulePath() {
  // The address of the program's script names the program, as the path of
  // an executable does.
  std::string path(1024, '\0');
  pk_module_path(path.data(), static_cast<int>(path.size()));
  // The path is cut at the first NUL the import wrote, and the rest of the 1024-byte buffer is
  // dropped.
  path.resize(path.find('\0'));
  return path;
}

// The browser writes the clipboard later; what is known now is what was
// started (PageImports.h).
ClipboardCopy WebBackend::CopyToClipboard(HWND window, const RECT& picture, const char* text) {
  // Only dialog pages can copy; a message box or an unknown handle copies nothing.
  const auto* page = dynamic_cast<const DialogPage*>(WindowOf(window));
  if (page == nullptr) {
    return ClipboardCopy::Nothing;
  }
  // An empty or inverted rectangle is sent as 0 by 0; for example, left 10 and right 10 give width
  // 0 and height 0.
  const bool empty = picture.right <= picture.left || picture.bottom <= picture.top;
  const int width = empty ? 0 : picture.right - picture.left;
  const int height = empty ? 0 : picture.bottom - picture.top;
  // The import's 0 and 1 mean picture and text, or text alone; any other result means nothing was
  // started.
  switch (pk_clipboard_copy(page->Id(), picture.left, picture.top, width, height, Codepage1252::ToUtf8(text).c_str())) {
    case 0:
      return ClipboardCopy::PictureAndText;
    case 1:
      return ClipboardCopy::TextOnly;
    default:
      return ClipboardCopy::Nothing;
  }
}

}  // namespace fw
