#include "WindowMenu.h"

#include <utility>

namespace fw {

WindowMenu::WindowMenu(std::vector<Item> platformItems)
    : m_platformItems(std::move(platformItems)), m_items(m_platformItems) {}

void WindowMenu::Append(UINT flags, UINT_PTR id, const char* text) {
  m_items.push_back({flags, id, text != nullptr ? text : "", ""});
}

}  // namespace fw
