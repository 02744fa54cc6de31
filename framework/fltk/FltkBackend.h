#pragma once

#include <map>
#include <memory>
#include <string>

#include "DrawnBackend.h"
#include "FltkDisplay.h"

namespace fw {

class AccessibilityPublisher;
class DialogWindow;
class NativeIcon;
class X11Clipboard;

// The backend on Linux: FLTK 1.3 windows on X11, drawing with Xlib and Xft.
// The flow of dialogs and message boxes is DrawnBackend's; this adapts the
// framework's calls to the display, the windows and the program's icons,
// and runs the one modal loop of dialogs and message boxes.  Where the
// desktop has an accessibility bus, the windows' accessible tree is
// published on it after each turn of that loop (AccessibilityBridge).
class FltkBackend : public DrawnBackend {
 public:
  // The display must be open (fl_display) before the backend is made.
  FltkBackend();
  ~FltkBackend() override;
  FltkBackend(const FltkBackend&) = delete;
  FltkBackend& operator=(const FltkBackend&) = delete;

  // Backend
  HICON IconFromResource(WORD id) override;
  std::string ModulePath() override;
  ClipboardCopy CopyToClipboard(HWND window, const RECT& picture, const char* text) override;

 protected:
  // DrawnBackend
  DialogBaseUnits UnitsOf(const DialogFont& font) override;
  std::unique_ptr<DrawnWindow> MakeDialog(UINT templateId, DialogLayout layout, DrawnWindow* owner) override;
  std::unique_ptr<DrawnWindow> MakeMessageBox(DrawnWindow* owner, const std::string& text, const std::string& caption,
                                              UINT type) override;
  void RunModal(DrawnWindow& window) override;
  void Closed(DrawnWindow& window) override;
  void WakeModalLoop() override;
  PixelRect Screen() override;

 private:
  // The live window behind a handle, or null.
  [[nodiscard]] DialogWindow* DialogOf(HWND handle) const;
  // The window whose X window is `xid`, or null.
  [[nodiscard]] DialogWindow* DialogOfXid(unsigned long xid) const;
  static int SystemEvent(void* event, void* data);
  NativeIcon* IconOf(WORD id);
  // Publishes the accessible tree where there is a bus; once, after the
  // first window has been painted.
  void StartAccessibility();
  // Where a node of the accessible tree lies on the screen, device pixels.
  PixelRect OnScreen(HWND window, const PixelRect& bounds) const;

  FltkDisplay m_display;
  std::map<WORD, std::unique_ptr<NativeIcon>> m_icons;
  std::unique_ptr<AccessibilityPublisher> m_accessibility;
  bool m_accessibilityTried = false;
  // Made at the first copy; it hands its entry over as it goes.
  std::unique_ptr<X11Clipboard> m_clipboard;
};

}  // namespace fw
