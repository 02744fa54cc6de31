#pragma once

#include <map>
#include <vector>

#include "AccessiblePlots.h"
#include "Backend.h"
#include "DialogMessageFilter.h"

namespace fw {

// The backend on the real Windows USER and GDI API.
//
// Dialogs are created by the system's dialog manager from the templates
// compiled into the executable and run modally by the backend's own loop,
// which hands each message to the dialog manager (IsDialogMessage) as the
// system's modal loop does.  Once a dialog has its window, the window is
// subclassed, so every message goes through fw::Deliver and the message
// maps; what they leave to the default processing goes on to the dialog
// class's own window procedure, whose dialog procedure then declines it and
// the dialog manager does its usual work (Enter, Escape, Tab, mnemonics,
// Close, painting).
//
// A dialog whose client area the program describes gets an accessible
// object for it (AccessiblePlots), which answers the dialog's WM_GETOBJECT.
class Win32Backend final : public Backend {
 public:
  // `bufferedDrawing`: whether client-area drawing is presented in one copy
  // from a back buffer (the program's way) or goes to the window directly.
  explicit Win32Backend(HINSTANCE instance, bool bufferedDrawing = true);
  Win32Backend(const Win32Backend&) = delete;
  Win32Backend& operator=(const Win32Backend&) = delete;
  ~Win32Backend() override;

  INT_PTR RunModalDialog(CDialog& dialog, UINT templateId, HWND parent) override;
  void EndDialog(HWND window, INT_PTR result) override;
  LRESULT DefaultProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL GetClientRect(HWND window, RECT* rect) override;
  BOOL IsIconic(HWND window) override;
  BOOL ShowWindow(HWND window, int command) override;
  HICON SetIcon(HWND window, HICON icon, BOOL big) override;
  HMENU GetSystemMenu(HWND window, BOOL revert) override;
  BOOL AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) override;
  // Through the wide function: the system's ANSI code page need not be 1252.
  BOOL SetControlText(HWND dialog, int id, const char* text) override;
  std::unique_ptr<Device> ClientDevice(HWND window) override;
  std::unique_ptr<Device> BeginPaint(HWND window) override;
  HGDIOBJ CreatePen(const PenDesc& pen) override;
  HGDIOBJ CreateBrush(const BrushDesc& brush) override;
  HGDIOBJ CreateFont(const LOGFONT& font) override;
  void DeleteObject(HGDIOBJ object) override;
  int ScreenDeviceCaps(int index) override;
  int SystemMetrics(int index) override;
  std::optional<std::span<const std::byte>> ResourceData(WORD type, WORD id) override;
  HICON IconFromResource(WORD id) override;
  int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) override;
  BOOL CallHelpEngine(HWND window, const char* helpFile, UINT command, DWORD_PTR data) override;
  std::string ModulePath() override;
  ClipboardCopy CopyToClipboard(HWND window, const RECT& picture, const char* text) override;
  void DescribeClientArea(HWND window, const char* name, const char* description, const char* announcement,
                          bool takesFocus) override;

  // Whether a dialog could not be created (no window system, no template).
  [[nodiscard]] bool DialogFailed() const { return m_dialogFailed; }

 private:
  struct ModalStart {
    Win32Backend* backend;
    CDialog* dialog;
  };
  struct Modal {
    HWND window = nullptr;
    bool ended = false;
    INT_PTR result = 0;
  };

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static Win32Backend* s_current;

  LRESULT Attach(HWND window, CDialog& dialog, WPARAM wParam, LPARAM lParam);
  // Runs the dialog's messages until EndDialog is called for it; returns
  // its result, or -1 if the window went or WM_QUIT came first.
  INT_PTR RunModalLoop(HWND window, HWND owner);
  void Detach(HWND window);

  HINSTANCE m_instance;
  bool m_bufferedDrawing;
  // The dialog class's window procedure of each subclassed dialog.
  std::map<HWND, WNDPROC> m_dialogProcs;
  // The modal dialogs running, innermost last.
  std::vector<Modal> m_modal;
  bool m_dialogFailed = false;
  DialogMessageFilter m_filter;
  AccessiblePlots m_plots;
};

}  // namespace fw
