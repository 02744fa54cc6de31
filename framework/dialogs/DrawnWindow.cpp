#include "DrawnWindow.h"

#include "MessageDelivery.h"

namespace fw {

LRESULT DrawnWindow::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  return SendToWindow(Handle(), message, wParam, lParam);
}

}  // namespace fw
