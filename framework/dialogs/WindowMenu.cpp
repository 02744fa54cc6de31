/*
 * Holds a system menu's platform entries apart from the program's appended ones, so Reset can drop
 * the additions.
 */
#include "WindowMenu.h"

#include <utility>

namespace fw {

namespace {

constexpr const char* kMinimizeText = "Mi&nimieren";
constexpr const char* kCloseText = "&Schlie\337en";  // code page 1252

}  // namespace

std::vector<WindowMenu::Item> WindowMenu::DesktopItems(bool minimizable) {
  std::vector<Item> items;
  if (minimizable) {
    items.push_back({MF_STRING, SC_MINIMIZE, kMinimizeText, ""});
    // The separator only comes with Minimise, so a lone Close has nothing before it.
    items.push_back({MF_SEPARATOR, 0, "", ""});
  }
  items.push_back({MF_STRING, SC_CLOSE, kCloseText, kCloseShortcut});
  return items;
}

std::vector<WindowMenu::Item> WindowMenu::PageItems() { return {{MF_STRING, SC_CLOSE, kCloseText, ""}}; }

std::string WindowMenu::CloseName() {
  std::string name = kCloseText;
  std::erase(name, '&');
  return name;
}

WindowMenu::WindowMenu(std::vector<Item> platformItems)
    : m_platformItems(std::move(platformItems)), m_items(m_platformItems) {}

void WindowMenu::Append(UINT flags, UINT_PTR id, const char* text) {
  // A null text becomes an empty one.
  m_items.push_back({flags, id, text != nullptr ? text : "", ""});
}

}  // namespace fw
