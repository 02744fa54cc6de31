#pragma once

#include <FL/Fl_Window.H>

#include <memory>

#include "AfxTypes.h"
#include "BackBuffer.h"
#include "DialogControls.h"
#include "DialogKeyboard.h"
#include "DialogLayout.h"
#include "DialogManager.h"
#include "DrawnWindow.h"
#include "PointerInput.h"
#include "SystemMenu.h"
#include "WindowIcons.h"
#include "WindowStack.h"

class Fl_Box;

namespace fw {

class Device;
class FltkDisplay;

// The native window of one modal dialog or message box, made from its
// layout.  It translates FLTK's and X's events into the calls of its
// dialog manager, carries out the manager's answers on its widgets, and
// does the platform's default processing of the messages that neither the
// program nor the manager takes.
//
// The program draws in logical pixels into the window's back buffer
// through a BackBufferDevice; an expose paints through WM_PAINT and
// presents the buffer once.
class DialogWindow : public Fl_Window, public DrawnWindow {
 public:
  DialogWindow(const WindowStack& windows, FltkDisplay& display, DialogLayout layout, DialogManager::Kind kind,
               DialogWindow* owner, const DialogControls::IconLookup& icons);
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  // DrawnWindow
  [[nodiscard]] HWND Handle() const override { return reinterpret_cast<HWND>(const_cast<DialogWindow*>(this)); }
  WindowMenu* Menu() override { return &m_systemMenu; }
  LRESULT NativeDefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Window state in logical pixels, and a device context on the client area.
  [[nodiscard]] std::optional<RECT> ClientRect() const override;
  [[nodiscard]] bool Iconic() const override { return m_iconic; }
  BOOL ShowWindow(int command) override;
  HICON SetIcon(HICON icon, bool big) override { return m_icons.Set(*this, icon, big); }
  std::unique_ptr<Device> ClientDevice() override;
  // The widget's new text; the whole window paints again, as a static
  // control draws no background of its own.
  void ShowControlText(int index) override;

  // Fl_Window
  void draw() override;
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;

  // The modal run: shown, placed and decorated as the template says.
  void ShowModal();

  // Input the backend takes from X before FLTK would route it: keys by the
  // window they were sent to, motion merged.  Positions in device pixels.
  void KeyPressed(const KeyStroke& stroke);
  void PointerMoved(int x, int y, unsigned int xState);

  // The client area's pixels as last drawn.
  [[nodiscard]] const BackBuffer& Buffer() const { return m_buffer; }

 private:
  // Whether the window takes input now (WindowStack).
  [[nodiscard]] bool TakesInput() const { return m_windows.TakesInput(*this); }

  // DialogSink
  void SetFocus(int index) override;
  void OpenWindowMenu(const POINT* at) override;

  void ShowSystemMenu(int rootX, int rootY);
  void SetMaximized(bool maximized);
  void PaintDialog();
  void Present(const PixelRect& area);
  void EnsureBuffer();
  static void CloseRequested(Fl_Widget* widget, void* data);

  const WindowStack& m_windows;
  FltkDisplay& m_display;
  const DialogLayout& m_layout;
  std::unique_ptr<DialogControls> m_controls;
  Fl_Box* m_resizeAnchor = nullptr;
  SystemMenu m_systemMenu;
  BackBuffer m_buffer;

  bool m_painting = false;
  bool m_iconic = false;
  bool m_maximized = false;
  bool m_destroying = false;
  WindowIcons m_icons;
  PointerInput m_pointer;
};

}  // namespace fw
