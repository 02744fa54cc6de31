#include "ModalWindow.h"

#include "MessageDelivery.h"
#include "PageImports.h"

namespace fw {

void ModalWindow::SetFocus(int index) { pk_focus(Id(), index); }

LRESULT ModalWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToWindow(Handle(), message, wParam, lParam);
}

void ModalWindow::HandleEvent(const PageEvent& event, bool innermost) {
  if (event.type == PageEvent::Type::Expose) {
    Paint();
    return;
  }
  if (!innermost) {
    return;
  }
  switch (event.type) {
    case PageEvent::Type::Mouse:
      // The page found the client canvas under the pointer: the buttons lie
      // over it as elements of their own.
      m_manager.PointerOnClient(PointerOf(event));
      break;
    case PageEvent::Type::Key:
      m_manager.Key(StrokeOf(event));
      break;
    case PageEvent::Type::Click:
      m_manager.ButtonClicked(event.a, static_cast<MouseButton>(event.b));
      break;
    case PageEvent::Type::ButtonDown:
      m_manager.ButtonPressed(event.a, static_cast<MouseButton>(event.b));
      break;
    case PageEvent::Type::MenuRequest: {
      const POINT at{event.a, event.b};
      OpenWindowMenu(&at);
      break;
    }
    case PageEvent::Type::Command:
      Send(WM_SYSCOMMAND, static_cast<WPARAM>(event.a), 0);
      break;
    case PageEvent::Type::Close:
      m_manager.CloseRequested();
      break;
    case PageEvent::Type::None:
    case PageEvent::Type::Expose:
      break;
  }
}

}  // namespace fw
