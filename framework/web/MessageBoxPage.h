#pragma once

#include <string>

#include "DialogLayout.h"
#include "ModalWindow.h"

namespace fw {

// A message box on the page: its caption, text, icon and one OK button, as
// a modal overlay.  Enter, Space, Escape, Alt+F4, the close button and OK end
// it, by the portable dialog keyboard's rules for a dialog with one default
// push button.
class MessageBoxPage : public ModalWindow {
 public:
  // Texts in code page 1252.
  MessageBoxPage(int id, int owner, const std::string& text, const std::string& caption, UINT type);
  ~MessageBoxPage() override;

  void HandleEvent(const PageEvent& event, bool innermost) override;

 private:
  DialogLayout m_layout;
};

}  // namespace fw
