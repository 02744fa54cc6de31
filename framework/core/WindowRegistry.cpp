#include "WindowRegistry.h"

#include <map>

#include "CWnd.h"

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

void AttachWindow(CWnd& window, HWND handle) {
  window.m_hWnd = handle;
  Windows()[handle] = &window;
}

void DetachWindow(CWnd& window) {
  Windows().erase(window.m_hWnd);
  window.m_hWnd = nullptr;
}

}  // namespace fw
