#include "MessageBoxPage.h"

#include "Codepage1252.h"
#include "DialogKeyboard.h"
#include "MessageBoxLayout.h"
#include "PageImports.h"

namespace fw {

namespace {

constexpr UINT kIconMask = 0x00F0;

}  // namespace

MessageBoxPage::MessageBoxPage(int id, int owner, const std::string& text, const std::string& caption, UINT type)
    : ModalWindow(id) {
  m_layout.caption = caption;
  m_layout.controls.push_back(MessageBoxLayout::OkButton());
  pk_message_box(id, owner, Codepage1252::ToUtf8(caption).c_str(), Codepage1252::ToUtf8(text).c_str(),
                 static_cast<int>(type & kIconMask));
  pk_focus(id, 0);
}

MessageBoxPage::~MessageBoxPage() { pk_window_destroy(Id()); }

void MessageBoxPage::HandleEvent(const PageEvent& event, bool innermost) {
  if (!innermost) {
    return;
  }
  switch (event.type) {
    case PageEvent::Type::Click:
    case PageEvent::Type::Close:
      End(IDOK);
      break;
    case PageEvent::Type::Key: {
      const DialogAction action = DialogKeyboard::Translate(m_layout, 0, StrokeOf(event));
      // A message box with only OK gives OK for Cancel and Close as well.
      if (action.kind == DialogAction::Kind::Click || action.kind == DialogAction::Kind::Close) {
        End(IDOK);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace fw
