// The core's glue between window objects and the backend.
#include <cstring>
#include <map>

#include "AfxMessageBox.h"
#include "Backend.h"
#include "CDialog.h"
#include "CException.h"
#include "CString.h"
#include "CWinApp.h"

namespace fw {

namespace {

Backend* g_backend = nullptr;

std::map<HWND, CWnd*>& Windows() {
  static std::map<HWND, CWnd*> windows;
  return windows;
}

}  // namespace

Backend& GetBackend() {
  if (g_backend == nullptr) {
    std::fputs("Polykurv: no window system backend is active\n", stderr);
    std::abort();
  }
  return *g_backend;
}

void SetBackend(Backend* backend) { g_backend = backend; }

LRESULT Deliver(CWnd& window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    return window.WindowProc(message, wParam, lParam);
  } catch (const CException& e) {
    e.ReportError();
    return 0;
  }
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
  Windows().erase(window.m_hWnd);
  window.m_hWnd = nullptr;
}

}  // namespace fw

int AfxMessageBox(const char* text, UINT type) {
  const CWinApp* app = AfxGetApp();
  const char* caption = app != nullptr && app->m_pszAppName != nullptr ? app->m_pszAppName : "";
  const CDialog* owner = CDialog::Active();
  // A message without an icon of its own gets the exclamation mark, so that
  // every error the framework reports looks like one.
  constexpr UINT kIconMask = 0x00F0;
  if ((type & kIconMask) == 0) {
    type |= MB_ICONEXCLAMATION;
  }
  return fw::GetBackend().ShowMessageBox(owner != nullptr ? owner->m_hWnd : nullptr, text, caption, type);
}

int AfxMessageBox(UINT promptId, UINT type) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text.GetString(), type);
}

#if !defined(_WIN32)
int GetSystemMetrics(int index) { return fw::GetBackend().SystemMetrics(index); }
#endif
