/*
 * Builds a modal dialog window on the page from its laid-out template and carries out the window's
 * requests on it. The constructor creates the page window and then one page element per push
 * button, static text or static icon; later calls address those elements by their position in the
 * layout. Painting goes through WM_PAINT, whose default handling erases the client area through a
 * CanvasDevice.
 */
#include "DialogPage.h"

#include "ActiveBackend.h"
#include "CanvasDevice.h"
#include "Codepage1252.h"
#include "PageImports.h"
#include "PageStyle.h"

namespace fw {

DialogPage::DialogPage(int id, DrawnWindow* owner, DialogLayout layout)
    : ModalWindow(id, std::move(layout), DialogManager::Kind::Dialog, owner) {
  // The layout was moved into the base class, so its laid-out form is read back from the manager.
  const DialogLayout& laidOut = Manager().Layout();
  pk_window_create(id, OwnerId(), Codepage1252::ToUtf8(laidOut.caption).c_str(), laidOut.width, laidOut.height);
  CreateControls();
}

DialogPage::~DialogPage() { pk_window_destroy(Id()); }

void DialogPage::CreateControls() {
  const DialogLayout& layout = Manager().Layout();
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const DialogControl& control = layout.controls[i];
    const PixelRect& r = control.rect;
    // The control's position in the layout is its page index, matching the index of Click events
    // and of ShowControlText.
    const int index = static_cast<int>(i);
    const std::string label = Codepage1252::ToUtf8(control.label.label);
    switch (control.kind) {
      case ControlKind::PushButton:
        pk_button_add(Id(), index, r.x, r.y, r.width, r.height, label.c_str(), control.label.mnemonicIndex,
                      control.isDefault ? 1 : 0, control.visible ? 1 : 0);
        break;
      case ControlKind::StaticIcon:
        pk_static_icon_add(Id(), index, r.x, r.y, r.width,
                           IconNumber(control.iconId ? GetBackend().IconFromResource(*control.iconId) : nullptr),
                           control.visible ? 1 : 0);
        break;
      case ControlKind::StaticText:
        pk_static_add(Id(), index, r.x, r.y, r.width, r.height, label.c_str(), control.label.mnemonicIndex,
                      control.visible ? 1 : 0);
        break;
      case ControlKind::Other:
        break;
    }
  }
}

void DialogPage::ShowControlText(int index) {
  // Expects index to be a position in the layout; other kinds of control keep no text on the page.
  const DialogControl& control = Manager().Layout().controls[static_cast<std::size_t>(index)];
  if (control.kind == ControlKind::PushButton || control.kind == ControlKind::StaticText) {
    pk_control_text(Id(), index, Codepage1252::ToUtf8(control.label.label).c_str(), control.label.mnemonicIndex);
  }
}

void DialogPage::Show() {
  pk_window_show(Id());
  Manager().Start();
  Paint();
}

std::optional<RECT> DialogPage::ClientRect() const {
  int width = 0;
  int height = 0;
  pk_client_size(Id(), &width, &height);
  return RECT{0, 0, width, height};
}

std::unique_ptr<Device> DialogPage::ClientDevice() { return std::make_unique<CanvasDevice>(Id()); }

void DialogPage::DescribeClientArea(ClientAreaText text, const std::string& announcement) {
  pk_client_describe(Id(), Codepage1252::ToUtf8(text.name).c_str(), Codepage1252::ToUtf8(text.description).c_str(),
                     Codepage1252::ToUtf8(announcement).c_str());
}

HICON DialogPage::SetIcon(HICON icon, bool big) {
  const HICON previous = m_bigIcon;
  // The page shows the latest icon, big or small, but only the big one is remembered and returned.
  if (big) {
    m_bigIcon = icon;
  }
  pk_window_icon(Id(), IconNumber(icon));
  return previous;
}

LRESULT DialogPage::NativeDefaultProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
  switch (message) {
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      // An erase message with a device in wParam draws into that device; WM_PAINT, or an erase
      // without one, uses a temporary device whose destructor sends its commands at the end of the
      // statement.
      if (message != WM_PAINT && wParam != 0) {
        CanvasDevice::FromHandle(reinterpret_cast<HDC>(wParam))->EraseBackground();
      } else {
        CanvasDevice(Id()).EraseBackground();
      }
      return 1;
    default:
      return 0;
  }
}

void DialogPage::Paint() { Send(WM_PAINT, 0, 0); }

void DialogPage::OpenWindowMenu(const POINT* at) {
  if (at != nullptr) {
    m_menu.Open(Id(), at->x, at->y);
  } else {
    m_menu.Open(Id(), 0, 0);
  }
}

}  // namespace fw
