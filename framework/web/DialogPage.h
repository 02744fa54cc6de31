#pragma once

#include "DialogLayout.h"
#include "ModalWindow.h"
#include "PageMenu.h"

namespace fw {

// A modal dialog on the page, built from its template through the portable
// layout: push buttons and static controls are page elements over the
// client canvas.
class DialogPage : public ModalWindow {
 public:
  // Without an owner it is the main window, which fills the page.
  DialogPage(int id, DrawnWindow* owner, DialogLayout layout);
  ~DialogPage() override;

  // Shows the window, puts the focus on the first tab stop and paints it.
  void Show() override;
  WindowMenu* Menu() override { return &m_menu; }
  LRESULT NativeDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Page windows are never minimised; the main window always fills the
  // page, as a maximised window fills the screen.
  [[nodiscard]] std::optional<RECT> ClientRect() const override;
  BOOL ShowWindow(int /*command*/) override { return TRUE; }
  // Shows `icon` in the window-menu button; returns the big icon before.
  HICON SetIcon(HICON icon, bool big) override;
  std::unique_ptr<Device> ClientDevice() override;
  // The client canvas's words for a screen reader.  The canvas is a
  // focusable element of its own, which has the focus whenever the keys
  // edit it, so `takesFocus` has nothing to add here.
  void DescribeClientArea(ClientAreaText text, const std::string& announcement) override;
  void ShowControlText(int index) override;

 protected:
  void Paint() override;
  // Opens the window menu at a click's place, from the keyboard at the
  // client area's top-left corner.
  void OpenWindowMenu(const POINT* at) override;

 private:
  void CreateControls();

  PageMenu m_menu;
  HICON m_bigIcon = nullptr;
};

}  // namespace fw
