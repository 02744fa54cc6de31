#include "ModalWindow.h"

#include "Backend.h"
#include "PageImports.h"

namespace fw {

void ModalWindow::SetFocus(int index) { pk_focus(Id(), index); }

LRESULT ModalWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToWindow(Handle(), message, wParam, lParam);
}

bool ModalWindow::OfferKey(const WindowKeyMessage& key, const KeyStroke& stroke) {
  return PreTranslateKey(Handle(), key.message, key.wParam, HeldKeys{stroke.shift, stroke.ctrl, stroke.alt});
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
      m_manager.Mouse(static_cast<UINT>(event.a), static_cast<WPARAM>(event.d), MAKELPARAM(event.b, event.c));
      break;
    case PageEvent::Type::Key:
      m_manager.Key(StrokeOf(event));
      break;
    case PageEvent::Type::Click:
      m_manager.PressButton(event.a);
      break;
    case PageEvent::Type::Focus:
      m_manager.PressControl(event.a);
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
