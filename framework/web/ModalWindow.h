#pragma once

#include "AfxTypes.h"
#include "PageEvent.h"

namespace fw {

// A window on the page: a dialog or a message box.  Every window of the
// program is modal, so the innermost one takes the input; the others only
// paint.
class ModalWindow {
 public:
  explicit ModalWindow(int id) : m_id(id) {}
  virtual ~ModalWindow() = default;
  ModalWindow(const ModalWindow&) = delete;
  ModalWindow& operator=(const ModalWindow&) = delete;

  [[nodiscard]] int Id() const { return m_id; }
  [[nodiscard]] bool Ended() const { return m_ended; }
  [[nodiscard]] INT_PTR Result() const { return m_result; }
  void End(INT_PTR result) {
    if (!m_ended) {
      m_ended = true;
      m_result = result;
    }
  }

  // `innermost`: whether the window takes input now.
  virtual void HandleEvent(const PageEvent& event, bool innermost) = 0;

 private:
  int m_id;
  bool m_ended = false;
  INT_PTR m_result = 0;
};

}  // namespace fw
