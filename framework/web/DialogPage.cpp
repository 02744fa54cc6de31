#include "DialogPage.h"

#include "Backend.h"
#include "CWnd.h"
#include "Codepage1252.h"
#include "DialogActionMessage.h"
#include "PageImports.h"
#include "PageStyle.h"

namespace fw {

DialogPage::DialogPage(int id, int owner, DialogLayout layout) : ModalWindow(id), m_layout(std::move(layout)) {
  pk_window_create(id, owner, Codepage1252::ToUtf8(m_layout.caption).c_str(), m_layout.width, m_layout.height);
  CreateControls();
}

DialogPage::~DialogPage() { pk_window_destroy(Id()); }

void DialogPage::CreateControls() {
  for (std::size_t i = 0; i < m_layout.controls.size(); ++i) {
    const DialogControl& control = m_layout.controls[i];
    const PixelRect& r = control.rect;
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

LRESULT DialogPage::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = WindowFromHandle(Handle());
  return object != nullptr ? Deliver(*object, message, wParam, lParam) : 0;
}

void DialogPage::Show() {
  pk_window_show(Id());
  SetFocus(m_layout.FirstFocus());
  Send(WM_PAINT);
}

void DialogPage::SetIcon(HICON icon) { pk_window_icon(Id(), IconNumber(icon)); }

void DialogPage::SetFocus(int index) {
  m_focus = index;
  pk_focus(Id(), index);
}

void DialogPage::Click(int index) {
  if (index < 0 || index >= static_cast<int>(m_layout.controls.size()) ||
      !m_layout.controls[static_cast<std::size_t>(index)].Focusable()) {
    return;
  }
  SetFocus(index);
  Send(WM_COMMAND, MAKEWPARAM(m_layout.controls[static_cast<std::size_t>(index)].id, static_cast<int>(BN_CLICKED)), 0);
}

// The dialog manager's keyboard, whose rules are the framework's; this only
// carries out the answer.
void DialogPage::HandleKey(const PageEvent& event) {
  const DialogAction action = DialogKeyboard::Translate(m_layout, m_focus, StrokeOf(event));
  if (action.focus >= 0) {
    SetFocus(action.focus);
  }
  if (action.kind == DialogAction::Kind::SystemMenu) {
    OpenMenu(0, 0);
  } else if (const std::optional<DialogActionMessage> message = DialogActionMessage::Of(action)) {
    Send(message->message, message->wParam);
  }
}

void DialogPage::HandleEvent(const PageEvent& event, bool innermost) {
  if (event.type == PageEvent::Type::Expose) {
    Send(WM_PAINT);
    return;
  }
  if (!innermost) {
    return;
  }
  switch (event.type) {
    case PageEvent::Type::Mouse: {
      const auto message = static_cast<UINT>(event.a);
      Send(message, static_cast<WPARAM>(event.d), MAKELPARAM(event.b, event.c));
      // The program has no use for the middle button: it opens the window
      // menu, as on Linux.
      if (message == WM_MBUTTONDOWN && !Ended()) {
        OpenMenu(event.b, event.c);
      }
      break;
    }
    case PageEvent::Type::Key:
      HandleKey(event);
      break;
    case PageEvent::Type::Click:
      Click(event.a);
      break;
    case PageEvent::Type::Focus:
      if (event.a >= 0 && event.a < static_cast<int>(m_layout.controls.size()) &&
          m_layout.controls[static_cast<std::size_t>(event.a)].Focusable()) {
        SetFocus(event.a);
      }
      break;
    case PageEvent::Type::MenuRequest:
      OpenMenu(event.a, event.b);
      break;
    case PageEvent::Type::Command:
      Send(WM_SYSCOMMAND, static_cast<WPARAM>(event.a), 0);
      break;
    case PageEvent::Type::Close:
      Send(WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case PageEvent::Type::None:
    case PageEvent::Type::Expose:
      break;
  }
}

}  // namespace fw
