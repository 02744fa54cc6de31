#pragma once

#include <FL/Fl_Button.H>

#include <functional>

namespace fw {

// A push button of a dialog, drawn in the platform's three-dimensional
// look: the default push button (or the focused one) with its black frame,
// the focus with a dotted rectangle, the mnemonic letter underlined.  Its
// lines are `line` device pixels wide, the scaled width of one pixel.  Keys
// and the focus are the dialog's, which runs the dialog manager's keyboard
// rules.
class DialogButton : public Fl_Button {
 public:
  DialogButton(int x, int y, int w, int h, const char* utf8Label, bool isDefault, int line,
               std::function<void()> onClick);

  int handle(int event) override;
  void draw() override;

  void SetFocused(bool focused);

 private:
  static void Clicked(Fl_Widget* widget, void* data);
  void Frame(int x, int y, int w, int h) const;

  bool m_default;
  bool m_focused = false;
  int m_line;
  std::function<void()> m_onClick;
};

}  // namespace fw
