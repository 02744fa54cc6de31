/*
 * Routes the page's input events to a window's dialog manager and answers the focus and owner
 * queries it needs against the page.
 */
#include "ModalWindow.h"

#include "PageImports.h"

namespace fw {

int ModalWindow::OwnerId() const {
  // The owner is taken to be a page window; a window without one has owner 0.
  const auto* owner = static_cast<const ModalWindow*>(Owner());
  return owner != nullptr ? owner->Id() : 0;
}

void ModalWindow::SetFocus(int index) { pk_focus(Id(), index); }

void ModalWindow::HandleEvent(const PageEvent& event, bool takesInput) {
  // Expose is handled even while another window has the input, so a window under a nested modal
  // still repaints.
  if (event.type == PageEvent::Type::Expose) {
    Paint();
    return;
  }
  if (!takesInput) {
    return;
  }
  switch (event.type) {
    case PageEvent::Type::Mouse:
      // The page found the client canvas under the pointer: the buttons lie
      // over it as elements of their own.
      Manager().PointerOnClient(PointerOf(event));
      break;
    case PageEvent::Type::LeftPress:
    case PageEvent::Type::Tap:
      // Presses and taps go through this window's own click counter, which decides whether the
      // press counts as a double click.
      Manager().PointerOnClient(PressOf(event, m_clicks));
      break;
    case PageEvent::Type::Key:
      Manager().Key(StrokeOf(event));
      break;
    case PageEvent::Type::Click:
      Manager().ButtonClicked(event.a, static_cast<MouseButton>(event.b));
      break;
    case PageEvent::Type::ButtonDown:
      Manager().ButtonPressed(event.a, static_cast<MouseButton>(event.b));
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
      Manager().CloseRequested();
      break;
    case PageEvent::Type::None:
    case PageEvent::Type::Expose:
      break;
  }
}

}  // namespace fw
