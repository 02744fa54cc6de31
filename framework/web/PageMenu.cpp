#include "PageMenu.h"

#include <string>

#include "Codepage1252.h"
#include "PageImports.h"

namespace fw {

PageMenu::PageMenu() : WindowMenu(PageItems()) {}

void PageMenu::Open(int window, int x, int y) const {
  std::string entries;
  for (const Item& item : Items()) {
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
