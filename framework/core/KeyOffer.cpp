/*
 * Offers key messages to a dialog's window object before its dialog manager sees them, publishing
 * the press's modifiers in a global that AfxIsKeyHeld reads during the call.
 */
#include "KeyOffer.h"

#include "CException.h"
#include "CWnd.h"
#include "WindowRegistry.h"

namespace fw {

namespace {

// The modifiers of the key press being offered.
HeldKeys g_held;

}  // namespace

bool PreTranslateKey(HWND window, UINT message, WPARAM wParam, HeldKeys held) {
  CWnd* object = WindowFromHandle(window);
  if (object == nullptr) {
    return false;
  }
  struct Restore {
    HeldKeys saved;
    ~Restore() { g_held = saved; }
  } const restore{g_held};
  g_held = held;
  // Only the window, message and wParam are filled; lParam and the rest stay zero.
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  try {
    return object->PreTranslateMessage(&msg) != FALSE;
  } catch (const CException& e) {
    e.ReportError();
    // A handler that threw counts as having taken the key, so the dialog manager does not act on
    // it too.
    return true;
  }
}

}  // namespace fw

bool AfxIsKeyHeld(UINT virtualKey) {
  const fw::HeldKeys& held = fw::g_held;
  // Any other key answers false, even when it is held.
  return (virtualKey == VK_SHIFT && held.shift) || (virtualKey == VK_CONTROL && held.ctrl) ||
         (virtualKey == VK_MENU && held.alt);
}
