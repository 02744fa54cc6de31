/*
 * Keeps the handle-to-window-object map, created on first use and shared by all three functions.
 */
#include "WindowRegistry.h"

#include <map>

namespace fw {

namespace {

std::map<HWND, CWnd*>& Windows() {
  static std::map<HWND, CWnd*> windows;
  return windows;
}

}  // namespace

CWnd* WindowFromHandle(HWND window) {
  const auto found = Windows().find(window);
  return found == Windows().end() ? nullptr : found->second;
}

// A handle registered again points at the newer object.
void RegisterWindow(HWND handle, CWnd& window) { Windows()[handle] = &window; }

void UnregisterWindow(HWND handle) { Windows().erase(handle); }

}  // namespace fw
