#pragma once

#include <cstdint>

#include "AfxTypes.h"
#include "ClickCounter.h"
#include "DrawnWindow.h"
#include "PageEvent.h"

namespace fw {

// A window on the page: a dialog or a message box.  It translates the
// page's events into the calls of its dialog manager and carries out the
// manager's answers on the page.
class ModalWindow : public DrawnWindow {
 public:
  ModalWindow(int id, DialogLayout layout, DialogManager::Kind kind, DrawnWindow* owner)
      : DrawnWindow(std::move(layout), kind, owner), m_id(id) {}

  [[nodiscard]] int Id() const { return m_id; }
  [[nodiscard]] HWND Handle() const override { return HandleOf(m_id); }
  static HWND HandleOf(int id) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(id)); }
  // The page window of the owner, or 0 for none.
  [[nodiscard]] int OwnerId() const;

  // Shows the window, ready for its modal loop.
  virtual void Show() {}
  // `takesInput`: whether the window takes input now (WindowStack).
  void HandleEvent(const PageEvent& event, bool takesInput);

 protected:
  // The client area was resized or cleared.
  virtual void Paint() {}

  // DialogSink.  A window without a window menu (a message box) opens none.
  void SetFocus(int index) override;
  void OpenWindowMenu(const POINT* /*at*/) override {}

 private:
  int m_id;
  ClickCounter m_clicks;
};

}  // namespace fw
