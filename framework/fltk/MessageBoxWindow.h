#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>

#include "AfxTypes.h"

namespace fw {

class DialogButton;
class DialogWindow;
class FltkBackend;

// The platform's message box: caption, icon, text and an "OK" button,
// modal over its owner.  Enter, Escape, Space and the window's close end
// it; the result is IDOK.
class MessageBoxWindow : public Fl_Double_Window {
 public:
  MessageBoxWindow(FltkBackend& backend, DialogWindow* owner, const std::string& utf8Text,
                   const std::string& utf8Caption, UINT type, Fl_Font font, int fontSize, int baseX, int baseY);
  ~MessageBoxWindow() override;

  int Run();

  int handle(int event) override;
  void draw() override;

 private:
  void DrawIcon(int x, int y) const;
  static void CloseRequested(Fl_Widget* widget, void* data);

  FltkBackend& m_backend;
  DialogWindow* m_owner;
  std::string m_text;
  UINT m_iconType;
  Fl_Font m_font;
  int m_fontSize;
  int m_textX = 0;
  int m_textY = 0;
  int m_textW = 0;
  int m_textH = 0;
  int m_iconX = 0;
  int m_iconY = 0;
  DialogButton* m_ok = nullptr;
  bool m_done = false;
};

}  // namespace fw
