#include "MessageBoxPage.h"

#include "Codepage1252.h"
#include "MessageBoxLayout.h"
#include "PageImports.h"

namespace fw {

namespace {

constexpr UINT kIconMask = 0x00F0;

}  // namespace

// The page lays the box out around its text; the manager needs only its
// button.
DialogLayout MessageBoxPage::Layout(const std::string& caption) {
  DialogLayout layout;
  layout.caption = caption;
  layout.controls.push_back(MessageBoxLayout::OkButton());
  return layout;
}

MessageBoxPage::MessageBoxPage(int id, DrawnWindow* owner, const std::string& text, const std::string& caption,
                               UINT type)
    : ModalWindow(id, Layout(caption), DialogManager::Kind::Message, owner) {
  pk_message_box(id, OwnerId(), Codepage1252::ToUtf8(caption).c_str(), Codepage1252::ToUtf8(text).c_str(),
                 static_cast<int>(type & kIconMask));
  Manager().Start();
}

MessageBoxPage::~MessageBoxPage() { pk_window_destroy(Id()); }

}  // namespace fw
