#include "DrawnWindow.h"

#include "KeyOffer.h"
#include "MessageDelivery.h"

namespace fw {

LRESULT DrawnWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToWindow(Handle(), message, wParam, lParam);
}

bool DrawnWindow::OfferKey(const WindowKeyMessage& key, const KeyStroke& stroke) {
  return PreTranslateKey(Handle(), key.message, key.wParam, HeldKeys{stroke.shift, stroke.ctrl, stroke.alt});
}

}  // namespace fw
