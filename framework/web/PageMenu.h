#pragma once

#include "WindowMenu.h"

namespace fw {

// A window's menu (the system menu) on the page, opened from the title
// bar's button, the keyboard or a middle click.  A page window cannot be
// moved, sized or minimised, so of the platform's entries only Close is
// there.
class PageMenu : public WindowMenu {
 public:
  PageMenu();

  // Opens the menu over page window `window` at (x, y), client coordinates.
  void Open(int window, int x, int y) const;
};

}  // namespace fw
