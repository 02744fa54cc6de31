#pragma once

#include <FL/Fl_Widget.H>

namespace fw {

class NativeIcon;

// A static control: left-aligned text that wraps within the control (with
// the mnemonic letter underlined unless the control has SS_NOPREFIX), or an
// icon at the control's top-left corner.  It takes no input: clicks go to
// the dialog beneath it.
class StaticControl : public Fl_Widget {
 public:
  StaticControl(int x, int y, int w, int h, const char* utf8Text, bool noPrefix);
  StaticControl(int x, int y, int w, int h, NativeIcon* icon);

  int handle(int /*event*/) override { return 0; }
  void draw() override;

 private:
  NativeIcon* m_icon = nullptr;
};

}  // namespace fw
