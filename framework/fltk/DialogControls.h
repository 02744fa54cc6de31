#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "DialogLayout.h"
#include "DisplayScale.h"

class Fl_Widget;

namespace fw {

class DialogButton;
class NativeIcon;

// The FLTK widgets of a dialog's controls, made from its layout at the
// display's scale, and the keyboard focus among them.  The focus is the
// dialog's own, by index into the layout, not FLTK's: every window keeps
// its focus while another one is active, as the platform's do.
class DialogControls {
 public:
  struct Style {
    int font = 0;   // FLTK font slot
    int size = 11;  // device pixels
  };
  using IconLookup = std::function<NativeIcon*(std::uint16_t id)>;
  using ClickHandler = std::function<void(int index)>;

  // Makes the widgets in the current FLTK group (the window's).
  DialogControls(const DialogLayout& layout, const DisplayScale& scale, Style style, const IconLookup& icons,
                 ClickHandler click);

  [[nodiscard]] int Focused() const { return m_focused; }
  void SetFocus(int index);
  // Control `index` shows its text as the layout has it now (a push button
  // or a static text).
  void ShowText(int index);
  // The device areas of the visible controls.
  [[nodiscard]] std::vector<PixelRect> VisibleAreas() const;

  // Draws the visible controls, all or only those FLTK marked as changed,
  // into the current drawing (an offscreen buffer).  Returns the device
  // area drawn, or an empty rectangle.
  PixelRect Draw(bool changedOnly);

 private:
  struct Native {
    Fl_Widget* widget = nullptr;
    DialogButton* button = nullptr;
  };

  const DialogLayout& m_layout;
  std::vector<Native> m_natives;
  int m_focused = -1;
};

}  // namespace fw
