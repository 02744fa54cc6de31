/*
 * Carries the dialog manager's requests out under this window's own handle, and stores a control's
 * text in the manager's layout before the native widget shows it.
 */
#include "DrawnWindow.h"

#include <utility>

#include "KeyOffer.h"
#include "MessageDelivery.h"

namespace fw {

LRESULT DrawnWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToWindow(Handle(), message, wParam, lParam);
}

bool DrawnWindow::SetControlText(int id, std::string text) {
  const int index = m_manager.SetControlText(id, std::move(text));
  // A negative index means the layout has no control with that id.
  if (index < 0) {
    return false;
  }
  ShowControlText(index);
  return true;
}

bool DrawnWindow::OfferKey(const WindowKeyMessage& key, const KeyStroke& stroke) {
  return PreTranslateKey(Handle(), key.message, key.wParam, HeldKeys{stroke.shift, stroke.ctrl, stroke.alt});
}

}  // namespace fw
