#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Backend.h"
#include "Page.h"

namespace fw {

class DialogPage;
class ModalWindow;

// The backend in the browser: dialogs and message boxes as page windows,
// drawing on 2D canvases, input from the page's events, modal loops that
// yield to the browser through Asyncify.  The page's contract with its
// tests is in this folder's README.md.
class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override = default;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  INT_PTR RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) override;
  void EndDialog(HWND window, INT_PTR result) override;
  LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL GetClientRect(HWND window, RECT* rect) override;
  BOOL ShowWindow(HWND window, int command) override;
  HICON SetIcon(HWND window, HICON icon, BOOL big) override;
  HMENU GetSystemMenu(HWND window, BOOL revert) override;
  BOOL AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) override;
  std::unique_ptr<Device> ClientDevice(HWND window) override;
  int SystemMetrics(int index) override;
  std::optional<std::span<const std::byte>> ResourceData(WORD type, WORD id) override;
  HICON IconFromResource(WORD id) override;
  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;
  std::string ModulePath() override;
  void DescribeClientArea(HWND window, const char* name, const char* description, const char* announcement) override;

 private:
  [[nodiscard]] ModalWindow* WindowOf(HWND window) const;
  [[nodiscard]] DialogPage* DialogOf(HWND window) const;

  Page m_page;
  // The page windows alive, dialogs and message boxes.
  std::vector<ModalWindow*> m_windows;
  std::map<WORD, bool> m_icons;  // resource id -> whether its images are on the page
  std::map<HWND, HICON> m_bigIcons;
};

}  // namespace fw
