#pragma once

#include <FL/Fl_Widget.H>

#include <cstdint>

namespace fw {

class NativeIcon;

// A static control: left-aligned text that wraps within the control (with
// the mnemonic letter underlined unless the control has SS_NOPREFIX), or an
// icon at the control's top-left corner, either one of the program's or a
// system icon of the message box.  It takes no input: clicks go to the
// dialog beneath it.
class StaticControl : public Fl_Widget {
 public:
  StaticControl(int x, int y, int w, int h, const char* utf8Text, bool noPrefix);
  StaticControl(int x, int y, int size, NativeIcon* icon, std::uint16_t systemIcon);

  int handle(int /*event*/) override { return 0; }
  void draw() override;

 private:
  bool m_isIcon = false;
  NativeIcon* m_icon = nullptr;
  std::uint16_t m_systemIcon = 0;
};

}  // namespace fw
