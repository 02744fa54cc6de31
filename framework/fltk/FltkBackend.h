#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "FltkDisplay.h"
#include "ResFile.h"

namespace fw {

class DialogWindow;
class NativeIcon;

// The backend on Linux: FLTK 1.3 windows on X11, drawing with Xlib and Xft.
// It adapts the framework's calls to the display, the windows and the
// program's resources, and runs the one modal loop of dialogs and message
// boxes.
class FltkBackend : public Backend {
 public:
  // The display must be open (fl_display) before the backend is made.
  FltkBackend();
  ~FltkBackend() override;
  FltkBackend(const FltkBackend&) = delete;
  FltkBackend& operator=(const FltkBackend&) = delete;

  // Backend
  INT_PTR RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) override;
  void EndDialog(HWND window, INT_PTR result) override;
  LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL GetClientRect(HWND window, RECT* rect) override;
  BOOL IsIconic(HWND window) override;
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

 private:
  // The live window behind a handle, or null: the one check of every
  // handle the program passes in.
  [[nodiscard]] DialogWindow* WindowOf(HWND handle) const;
  [[nodiscard]] DialogWindow* InnermostWindow() const;
  // Shows a window modally over the others until it ends.
  static INT_PTR RunModal(DialogWindow& window);
  static int SystemEvent(void* event, void* data);
  NativeIcon* IconOf(WORD id);
  [[nodiscard]] const ResFile* Resources();

  FltkDisplay m_display;
  std::optional<ResFile> m_resources;
  bool m_resourcesRead = false;
  std::map<WORD, std::unique_ptr<NativeIcon>> m_icons;
};

}  // namespace fw
