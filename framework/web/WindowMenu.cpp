/*
 * Keeps a window menu's entries in order and opens them on the page as one text: one line per
 * entry, holding its id, flags and UTF-8 text separated by tabs.
 */
#include "WindowMenu.h"

#include "Codepage1252.h"
#include "PageImports.h"

namespace fw {

void WindowMenu::Reset() {
  m_items.clear();
  // After Reset the menu holds exactly one entry, with the system's close command id.
  m_items.push_back({MF_STRING, SC_CLOSE, "&Schlie\337en"});
}

void WindowMenu::Append(UINT flags, UINT_PTR id, const char* text) {
  m_items.push_back({flags, id, text != nullptr ? text : ""});
}

void WindowMenu::Open(int window, int x, int y) const {
  std::string entries;
  for (const Item& item : m_items) {
    std::string text;
    // A tab or line break in a text would split the entry.
    for (const char c : item.text) {
      text += c == '\t' || c == '\n' ? ' ' : c;
    }
    entries += std::to_string(item.id) + '\t' + std::to_string(item.flags) + '\t' + Codepage1252::ToUtf8(text) + '\n';
  }
  pk_menu_open(window, x, y, entries.c_str());
}

}  // namespace fw
