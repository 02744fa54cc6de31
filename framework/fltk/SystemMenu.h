#pragma once

#include <optional>

#include "AfxTypes.h"
#include "WindowMenu.h"

namespace fw {

// A window's system menu on Linux.  The window manager owns the title bar,
// so the dialog shows this menu itself as a popup menu.  It starts with the
// entries that make sense here; the program may append its own.
class SystemMenu : public WindowMenu {
 public:
  // Without Minimise for a dialog the desktop may not minimise.
  explicit SystemMenu(bool minimizable);

  // Pops the menu up at (x, y) on the screen, in the dialog font (an FLTK
  // font slot and its size in device pixels) with the entries' mnemonic
  // letters underlined, and returns the id of the chosen entry.
  std::optional<UINT_PTR> Popup(int x, int y, int font, int size) const;
};

}  // namespace fw
