#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AfxTypes.h"

namespace fw {

// A window's system menu.  The window manager owns the title bar on Linux,
// so the dialog shows this menu itself as a popup menu.  It starts with the
// entries that make sense here; the program may append its own.
class SystemMenu {
 public:
  struct Item {
    UINT flags;
    UINT_PTR id;
    std::string text;  // code page 1252, '&' before the mnemonic letter
    std::string shortcut;
  };

  SystemMenu();

  void Reset();
  void Append(UINT flags, UINT_PTR id, const char* text);
  [[nodiscard]] const std::vector<Item>& Items() const { return m_items; }

  // Leaves out the Minimise entry, for a dialog the desktop may not
  // minimise.
  void RemoveMinimize();

  // Pops the menu up at (x, y) on the screen, in
  // the dialog font (an FLTK font slot and its size in device pixels) with
  // the entries' mnemonic letters underlined, and returns the id of the
  // chosen entry.
  std::optional<UINT_PTR> Popup(int x, int y, int font, int size) const;

  [[nodiscard]] HMENU Handle() { return reinterpret_cast<HMENU>(this); }
  static SystemMenu* FromHandle(HMENU menu) { return reinterpret_cast<SystemMenu*>(menu); }

 private:
  std::vector<Item> m_items;
};

}  // namespace fw
