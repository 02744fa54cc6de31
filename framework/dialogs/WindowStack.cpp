/*
 * Keeps the modal windows as pointers it does not own, in the order they were pushed.
 */
#include "WindowStack.h"

#include <algorithm>

namespace fw {

void WindowStack::Pop(DrawnWindow& window) {
  // Removes the first entry for the window; a window not on the stack is ignored.
  if (const auto found = std::find(m_windows.begin(), m_windows.end(), &window); found != m_windows.end()) {
    m_windows.erase(found);
  }
}

DrawnWindow* WindowStack::Find(HWND handle) const {
  if (handle == nullptr) {
    return nullptr;
  }
  const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                  [handle](const DrawnWindow* w) { return w->Handle() == handle; });
  return found != m_windows.end() ? *found : nullptr;
}

}  // namespace fw
