#pragma once

#include <string>
#include <vector>

#include "AfxTypes.h"

namespace fw {

// A window's menu (the system menu) as the program sees it: the entries
// that the platform puts there, then those that the program appends.  Its
// handle is the menu itself.  A backend shows it in its own way.
class WindowMenu {
 public:
  struct Item {
    UINT flags;
    UINT_PTR id;
    std::string text;      // code page 1252, '&' before the mnemonic letter
    std::string shortcut;  // the key shown beside the text, or empty
  };

  // The entries that a platform puts in a window's menu.  A window on the
  // desktop has Minimise where it may be minimised, and Close with its key;
  // a window on the page can be neither moved nor minimised, only closed.
  static std::vector<Item> DesktopItems(bool minimizable);
  static std::vector<Item> PageItems();
  // The key that Close shows beside its text on the desktop.
  static constexpr const char* kCloseShortcut = "Alt+F4";
  // Close's text without its mnemonic marker, as a close button's name.
  static std::string CloseName();

  explicit WindowMenu(std::vector<Item> platformItems);

  // The platform's entries alone again.
  void Reset() { m_items = m_platformItems; }
  void Append(UINT flags, UINT_PTR id, const char* text);
  [[nodiscard]] const std::vector<Item>& Items() const { return m_items; }
  [[nodiscard]] HMENU Handle() { return reinterpret_cast<HMENU>(this); }

 private:
  std::vector<Item> m_platformItems;
  std::vector<Item> m_items;
};

}  // namespace fw
