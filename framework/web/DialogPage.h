#pragma once

#include "DialogLayout.h"
#include "ModalWindow.h"
#include "WindowMenu.h"

namespace fw {

// A modal dialog on the page, built from its template through the portable
// layout: push buttons and static controls are page elements over the
// client canvas.
class DialogPage : public ModalWindow {
 public:
  // `owner` is the page window it belongs to, or 0 for the main window,
  // which fills the page.
  DialogPage(int id, int owner, DialogLayout layout);
  ~DialogPage() override;

  // Shows the window, puts the focus on the first tab stop and paints it.
  void Show();
  void SetIcon(HICON icon);
  WindowMenu& Menu() { return m_menu; }

 protected:
  void Paint() override;
  // Opens the window menu at a click's place, from the keyboard at the
  // client area's top-left corner.
  void OpenWindowMenu(const POINT* at) override;

 private:
  void CreateControls();

  WindowMenu m_menu;
};

}  // namespace fw
