#pragma once

#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xft/Xft.h>

#include <string>
#include <vector>

#include "AfxTypes.h"
#include "DialogLayout.h"
#include "DialogTemplate.h"
#include "SystemMenu.h"

class CWnd;

namespace fw {

class DialogButton;
class FltkBackend;
class NativeIcon;

// The native window of one modal dialog, built from its template.
//
// It translates: FLTK and X events become the window messages of the
// dialog, delivered through fw::Deliver, and the keyboard follows the
// dialog manager's rules.  All drawing of the client area goes into a back
// buffer the size of the client area; a device presents what it changed
// when it is released, and an expose paints through WM_PAINT and presents
// the whole buffer once.
class DialogWindow : public Fl_Window {
 public:
  DialogWindow(FltkBackend& backend, const DialogTemplate& dialogTemplate, DialogWindow* owner);
  ~DialogWindow() override;

  [[nodiscard]] HWND Handle() { return reinterpret_cast<HWND>(this); }
  static DialogWindow* FromHandle(HWND window) { return reinterpret_cast<DialogWindow*>(window); }

  // Fl_Window
  void draw() override;
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;

  // The modal run.
  void ShowModal();
  void End(INT_PTR result);
  [[nodiscard]] bool Ended() const { return m_ended; }
  [[nodiscard]] INT_PTR Result() const { return m_result; }

  // Window state, as the backend's operations need it.
  [[nodiscard]] bool Iconic() const { return m_iconic; }
  BOOL Show(int command);
  HICON SetIcon(HICON icon, bool big);
  SystemMenu& Menu() { return m_systemMenu; }
  void ShowSystemMenu(int x, int y);
  void Minimize();

  // The default processing of WM_PAINT: the background and the controls.
  void PaintDialog();
  void FillBackground(int x, int y, int w, int h);
  // The same for a rectangle (right and bottom exclusive), leaving out the
  // visible controls.
  void FillBackgroundAroundControls(int left, int top, int right, int bottom);

  // The back buffer and what devices need to draw into it.
  void EnsureBackBuffer();
  [[nodiscard]] Pixmap BackBuffer() const { return m_back; }
  [[nodiscard]] GC BackGc() const { return m_gc; }
  [[nodiscard]] XftDraw* BackXft() const { return m_xftDraw; }
  // Copies a changed area of the back buffer to the screen, or collects it
  // while a paint is running, which presents everything at its end.
  void Present(int x, int y, int w, int h);

  // A motion event of the pointer in client coordinates, with the X state.
  void PointerMoved(int x, int y, unsigned int xState);

  // Whether this dialog takes input now: no other modal window is over it.
  [[nodiscard]] bool Accepting() const;

 private:
  // The native widget of each control of the layout, in its order.
  struct Control {
    Fl_Widget* widget = nullptr;
    DialogButton* button = nullptr;
  };

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void Click(int id);
  void CreateControls();
  [[nodiscard]] DialogButton* ButtonAt(int x, int y) const;
  [[nodiscard]] int FocusedControl() const;
  void HandleKey();
  void Maximize();
  void ApplyIcons();
  void FreeBackBuffer();
  static void CloseRequested(Fl_Widget* widget, void* data);

  FltkBackend& m_backend;
  DialogWindow* m_owner;
  DialogLayout m_layout;
  std::vector<Control> m_controls;
  Fl_Widget* m_resizeAnchor = nullptr;
  SystemMenu m_systemMenu;

  Pixmap m_back = 0;
  int m_backWidth = 0;
  int m_backHeight = 0;
  GC m_gc = nullptr;
  XftDraw* m_xftDraw = nullptr;

  bool m_painting = false;
  bool m_ended = false;
  INT_PTR m_result = 0;
  bool m_iconic = false;
  bool m_maximized = false;
  bool m_destroying = false;
  HICON m_bigIcon = nullptr;
  HICON m_smallIcon = nullptr;
  bool m_lastPressDouble = false;
  int m_lastPressX = -100;
  int m_lastPressY = -100;
};

}  // namespace fw
