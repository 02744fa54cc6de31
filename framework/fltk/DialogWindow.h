#pragma once

#include <FL/Fl_Window.H>

#include <memory>

#include "AfxTypes.h"
#include "BackBuffer.h"
#include "DialogControls.h"
#include "DialogKeyboard.h"
#include "DialogLayout.h"
#include "DialogManager.h"
#include "PointerInput.h"
#include "SystemMenu.h"
#include "WindowIcons.h"

class Fl_Box;

namespace fw {

class Device;
class FltkDisplay;

// The native window of one modal dialog or message box, made from its
// layout.  It translates FLTK's and X's events into the calls of the
// dialog manager, carries out the manager's answers on its widgets, and
// does the platform's default processing of the messages that neither the
// program nor the manager takes.
//
// The program draws in logical pixels into the window's back buffer
// through a BackBufferDevice; an expose paints through WM_PAINT and
// presents the buffer once.
class DialogWindow : public Fl_Window, private DialogSink {
 public:
  DialogWindow(FltkDisplay& display, DialogLayout layout, DialogManager::Kind kind, DialogWindow* owner,
               const DialogControls::IconLookup& icons);
  ~DialogWindow() override;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  [[nodiscard]] HWND Handle() { return reinterpret_cast<HWND>(this); }

  // Fl_Window
  void draw() override;
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;

  // The modal run: shown, placed and decorated as the template says.
  void ShowModal();
  void End(INT_PTR result) { m_manager.End(result); }
  [[nodiscard]] bool Ended() const { return m_manager.Ended(); }
  [[nodiscard]] INT_PTR Result() const { return m_manager.Result(); }
  // Whether the dialog takes input now: no other modal window is over it.
  [[nodiscard]] bool Accepting() const;

  // Input the backend takes from X before FLTK would route it: keys by the
  // window they were sent to, motion merged.  Positions in device pixels.
  void KeyPressed(const KeyStroke& stroke);
  void PointerMoved(int x, int y, unsigned int xState);

  // Messages to the dialog object, and the platform's processing of those
  // it leaves alone.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) override;
  LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

  // Window state, in logical pixels.
  [[nodiscard]] RECT ClientRect() const;
  [[nodiscard]] bool Iconic() const { return m_iconic; }
  BOOL Show(int command);
  HICON SetIcon(HICON icon, bool big) { return m_icons.Set(*this, icon, big); }
  SystemMenu& Menu() { return m_systemMenu; }

  // A device context on the client area.
  std::unique_ptr<Device> CreateDevice();

 private:
  // DialogSink
  void SetFocus(int index) override;
  void OpenWindowMenu(const POINT* at) override;

  void ShowSystemMenu(int rootX, int rootY);
  void SetMaximized(bool maximized);
  void PaintDialog();
  void Present(const PixelRect& area);
  void EnsureBuffer();
  static void CloseRequested(Fl_Widget* widget, void* data);

  FltkDisplay& m_display;
  DialogManager m_manager;
  const DialogLayout& m_layout;
  DialogWindow* m_owner;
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
