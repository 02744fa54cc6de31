#pragma once

#include <string>
#include <vector>

#include "AfxTypes.h"

namespace fw {

// A window's menu (the system menu), opened from the title bar's button,
// the keyboard or a middle click.  A page window cannot be moved, sized or
// minimised, so of the platform's entries only Close is there.
class WindowMenu {
 public:
  WindowMenu() { Reset(); }

  [[nodiscard]] HMENU Handle() { return reinterpret_cast<HMENU>(this); }
  void Reset();
  void Append(UINT flags, UINT_PTR id, const char* text);
  // Opens the menu over page window `window` at (x, y), client coordinates.
  void Open(int window, int x, int y) const;

 private:
  struct Item {
    UINT flags;
    UINT_PTR id;
    std::string text;  // code page 1252, with its '&' marker
  };
  std::vector<Item> m_items;
};

}  // namespace fw
