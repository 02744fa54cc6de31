#pragma once

#include "DialogLayout.h"
#include "ModalWindow.h"
#include "WindowMenu.h"

namespace fw {

// A modal dialog on the page, built from its template through the portable
// layout: push buttons and static controls are page elements over the
// client canvas.  It translates the page's events into the dialog's window
// messages, with the keyboard following the portable dialog keyboard.
class DialogPage : public ModalWindow {
 public:
  // `owner` is the page window it belongs to, or 0 for the main window,
  // which fills the page.
  DialogPage(int id, int owner, DialogLayout layout);
  ~DialogPage() override;

  [[nodiscard]] HWND Handle() const { return HandleOf(Id()); }
  static HWND HandleOf(int id) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(id)); }

  // Shows the window, puts the focus on the first tab stop and paints it.
  void Show();
  void SetIcon(HICON icon);
  WindowMenu& Menu() { return m_menu; }
  // Opens the window menu at (x, y) in client coordinates.
  void OpenMenu(int x, int y) { m_menu.Open(Id(), x, y); }

  void HandleEvent(const PageEvent& event, bool innermost) override;

 private:
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void CreateControls();
  void SetFocus(int index);
  void Click(int index);
  void HandleKey(const PageEvent& event);

  DialogLayout m_layout;
  WindowMenu m_menu;
  int m_focus = -1;
};

}  // namespace fw
