#pragma once

#include <string>

#include "DialogLayout.h"
#include "ModalWindow.h"

namespace fw {

// A message box on the page: its caption, text, icon and one OK button, as
// a modal overlay.  Its dialog manager ends it as every message box ends:
// Enter, Space, Escape, Alt+F4, the close button and OK give OK.
class MessageBoxPage : public ModalWindow {
 public:
  // Texts in code page 1252.
  MessageBoxPage(int id, DrawnWindow* owner, const std::string& text, const std::string& caption, UINT type);
  ~MessageBoxPage() override;

 private:
  static DialogLayout Layout(const std::string& caption);
};

}  // namespace fw
