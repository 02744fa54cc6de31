#pragma once

#include <cstdint>

#include "AfxTypes.h"
#include "DialogManager.h"
#include "PageEvent.h"

namespace fw {

// A window on the page: a dialog or a message box.  Every window of the
// program is modal, so the innermost one takes the input; the others only
// paint.  It translates the page's events into the calls of its dialog
// manager and carries out the manager's answers on the page.
class ModalWindow : protected DialogSink {
 public:
  ModalWindow(int id, DialogLayout layout, DialogManager::Kind kind)
      : m_id(id), m_manager(std::move(layout), kind, *this) {}
  virtual ~ModalWindow() = default;
  ModalWindow(const ModalWindow&) = delete;
  ModalWindow& operator=(const ModalWindow&) = delete;

  [[nodiscard]] int Id() const { return m_id; }
  [[nodiscard]] HWND Handle() const { return HandleOf(m_id); }
  static HWND HandleOf(int id) { return reinterpret_cast<HWND>(static_cast<std::intptr_t>(id)); }

  [[nodiscard]] DialogManager& Manager() { return m_manager; }
  [[nodiscard]] bool Ended() const { return m_manager.Ended(); }
  [[nodiscard]] INT_PTR Result() const { return m_manager.Result(); }
  void End(INT_PTR result) { m_manager.End(result); }

  // `innermost`: whether the window takes input now.
  void HandleEvent(const PageEvent& event, bool innermost);

 protected:
  // The client area was resized or cleared.
  virtual void Paint() {}

  // DialogSink.  A window without a window menu (a message box) opens none.
  void SetFocus(int index) override;
  void OpenWindowMenu(const POINT* /*at*/) override {}
  LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool OfferKey(const WindowKeyMessage& key, const KeyStroke& stroke) override;

 private:
  int m_id;
  DialogManager m_manager;
};

}  // namespace fw
