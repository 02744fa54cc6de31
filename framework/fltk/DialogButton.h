#pragma once

#include <FL/Fl_Button.H>

#include <functional>

namespace fw {

// A push button of a dialog, drawn in the platform's three-dimensional
// look: the default push button (or the focused one) with its black frame,
// the focus with a dotted rectangle, the mnemonic letter underlined.  Keys
// are left to the dialog, which runs the dialog manager's keyboard rules.
class DialogButton : public Fl_Button {
 public:
  DialogButton(int x, int y, int w, int h, const char* utf8Label, bool isDefault, std::function<void()> onClick);

  int handle(int event) override;
  void draw() override;

  [[nodiscard]] bool IsDefault() const { return m_default; }

 private:
  static void Clicked(Fl_Widget* widget, void* data);

  bool m_default;
  std::function<void()> m_onClick;
};

}  // namespace fw
