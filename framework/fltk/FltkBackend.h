#pragma once

#include <FL/Enumerations.H>
#include <X11/Xft/Xft.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Backend.h"
#include "ResFile.h"
#include "XftFontCache.h"

class Fl_Window;

namespace fw {

class DialogWindow;
class NativeIcon;

// The backend on Linux: FLTK 1.3 windows on X11, drawing with Xlib and Xft.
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
  LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL GetClientRect(HWND window, RECT* rect) override;
  BOOL IsIconic(HWND window) override;
  BOOL ShowWindow(HWND window, int command) override;
  HICON SetIcon(HWND window, HICON icon, BOOL big) override;
  HMENU GetSystemMenu(HWND window, BOOL revert) override;
  BOOL AppendMenuItem(HMENU menu, UINT flags, UINT_PTR id, const char* text) override;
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

  // What the windows share.
  XftFontCache& Fonts() { return m_fonts; }
  XftFont* FontOf(HGDIOBJ object);
  [[nodiscard]] int LogPixelsY() const { return m_logPixelsY; }
  XftColor* Color(COLORREF color);

  // The dialog font of a template: its FLTK font slot, pixel size and the
  // dialog base units it gives.
  struct DialogFont {
    Fl_Font flFont;
    int pixelSize;
    int baseX;
    int baseY;
  };
  DialogFont DialogFontFor(const std::string& face, int pointSize);

  // The modal windows, innermost last.  Only the innermost takes input.
  void PushModal(Fl_Window* window) { m_modal.push_back(window); }
  void PopModal(Fl_Window* window);
  [[nodiscard]] Fl_Window* TopModal() const { return m_modal.empty() ? nullptr : m_modal.back(); }
  [[nodiscard]] DialogWindow* InnermostDialog() const;
  [[nodiscard]] bool IsDialog(const Fl_Window* window) const;
  [[nodiscard]] DialogWindow* DialogOfXid(unsigned long xid) const;

 private:
  static int SystemEvent(void* event, void* data);
  [[nodiscard]] const ResFile* Resources();

  XftFontCache m_fonts;
  int m_logPixelsY = 96;
  std::optional<ResFile> m_resources;
  bool m_resourcesRead = false;
  std::map<WORD, std::unique_ptr<NativeIcon>> m_icons;
  std::map<COLORREF, XftColor> m_colors;
  std::map<std::pair<std::string, int>, DialogFont> m_dialogFonts;
  std::deque<std::string> m_flFontNames;
  std::vector<Fl_Window*> m_modal;
  std::vector<DialogWindow*> m_dialogs;
};

}  // namespace fw
