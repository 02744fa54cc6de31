/*
 * Delivers messages to window objects and reports framework exceptions instead of letting them
 * leave the handler.
 */
#include "MessageDelivery.h"

#include "ActiveBackend.h"
#include "CException.h"
#include "CWnd.h"
#include "WindowRegistry.h"

namespace fw {

LRESULT Deliver(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return window.WindowProc(message, wParam, lParam);
  } catch (const CException& e) {
    e.ReportError();
    // A message whose handler threw gets the result 0.
    return 0;
  }
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = WindowFromHandle(window);
  // Handles without an object, such as message boxes, get the platform's default processing.
  return object != nullptr ? Deliver(*object, message, wParam, lParam)
                           : GetBackend().DefaultProc(window, message, wParam, lParam);
}

}  // namespace fw
