#pragma once

#include <vector>

#include "AfxTypes.h"
#include "DrawnWindow.h"

namespace fw {

// The windows of a backend that draws its own dialogs, innermost last.
// Every window of the program is modal, so the innermost one takes the
// input; the others only paint.
class WindowStack {
 public:
  void Push(DrawnWindow& window) { m_windows.push_back(&window); }
  void Pop(DrawnWindow& window);

  [[nodiscard]] DrawnWindow* Innermost() const { return m_windows.empty() ? nullptr : m_windows.back(); }
  // The window behind a handle, or null: the one check of every handle
  // that the program passes in.
  [[nodiscard]] DrawnWindow* Find(HWND handle) const;
  [[nodiscard]] const std::vector<DrawnWindow*>& All() const { return m_windows; }
  // Whether `window` takes input now: it has not ended, and no other window
  // is over it.
  [[nodiscard]] bool TakesInput(const DrawnWindow& window) const { return !window.Ended() && Innermost() == &window; }

 private:
  std::vector<DrawnWindow*> m_windows;
};

}  // namespace fw
