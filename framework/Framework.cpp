// The core's glue between window objects and the backend.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "Backend.h"
#include "CException.h"
#include "CWinApp.h"
#include "CWnd.h"

namespace fw {

namespace {

// Null until SetBackend is called. GetBackend then aborts the process rather than return a missing
// backend.
Backend* g_backend = nullptr;

// The modifiers of the key press being offered.
HeldKeys g_held;

// Maps each native handle to its window object. AttachWindow fills it, DetachWindow empties it,
// and WindowFromHandle reads it to dispatch messages.
std::map<HWND, CWnd*>& Windows() {
  static std::map<HWND, CWnd*> windows;
  return windows;
}

}  // namespace

Backend& GetBackend() {
  if (g_backend == nullptr) {
    std::fputs("no window system backend is active\n", stderr);
    std::abort();
  }
  return *g_backend;
}

void SetBackend(Backend* backend) { g_backend = backend; }

// A CException thrown by a handler is reported here and the message answers 0, so it never unwinds
// into the backend's native event loop.
LRESULT Deliver(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return window.WindowProc(message, wParam, lParam);
  } catch (const CException& e) {
    e.ReportError();
    return 0;
  }
}

bool PreTranslateKey(HWND window, UINT message, WPARAM wParam, HeldKeys held) {
  CWnd* object = WindowFromHandle(window);
  if (object == nullptr) {
    return false;
  }
  // The guard restores the previous modifiers on every exit, a throw included. Nested key offers
  // each see their own held keys, and AfxIsKeyHeld reflects only the key being offered.
  struct Restore {
    HeldKeys saved;
    ~Restore() { g_held = saved; }
  } const restore{g_held};
  g_held = held;
  MSG msg{};
  msg.hwnd = window;
  msg.message = message;
  msg.wParam = wParam;
  try {
    return object->PreTranslateMessage(&msg) != FALSE;
  } catch (const CException& e) {
    e.ReportError();
    // A failed pre-translation counts as handled, so the key goes no further.
    return true;
  }
}

LRESULT SendToWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* object = WindowFromHandle(window);
  // Handles with no registered object get the platform's default processing.
  return object != nullptr ? Deliver(*object, message, wParam, lParam)
                           : GetBackend().DefaultProc(window, message, wParam, lParam);
}

CWnd* WindowFromHandle(HWND window) {
  const auto found = Windows().find(window);
  return found == Windows().end() ? nullptr : found->second;
}

void AttachWindow(CWnd& window, HWND handle) {
  window.m_hWnd = handle;
  Windows()[handle] = &window;
}

void DetachWindow(CWnd& window) {
  // Erases by the current handle before clearing it. Clearing first would erase the null key and
  // leave the old entry behind.
  Windows().erase(window.m_hWnd);
  window.m_hWnd = nullptr;
}

// Without an application object the exit code is 1. When InitInstance fails, ExitInstance supplies
// the code and Run is skipped.
int AppMain() {
  CWinApp* app = AfxGetApp();
  if (app == nullptr) {
    return 1;
  }
  app->InitNames(GetBackend().ModulePath());
  if (!app->InitInstance()) {
    return app->ExitInstance();
  }
  return app->Run();
}

}  // namespace fw

#if !defined(_WIN32)
int GetSystemMetrics(int index) { return fw::GetBackend().SystemMetrics(index); }
#endif

// Only Shift, Ctrl and Alt are tracked; any other key reads as not held.
bool AfxIsKeyHeld(UINT virtualKey) {
  const fw::HeldKeys& held = fw::g_held;
  return (virtualKey == VK_SHIFT && held.shift) || (virtualKey == VK_CONTROL && held.ctrl) ||
         (virtualKey == VK_MENU && held.alt);
}
