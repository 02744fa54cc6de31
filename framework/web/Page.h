#pragma once

#include <map>
#include <string>
#include <utility>

#include "DialogLayout.h"
#include "ModalWindow.h"
#include "WindowStack.h"

namespace fw {

// What all windows of the page share: their numbers, the one event loop
// that every modal run (dialogs and message boxes) goes through, and the
// measured dialog fonts.
class Page {
 public:
  int NewWindowId() { return ++m_lastId; }

  // Runs `window` modally: takes the page's events and hands each to its
  // window among `windows` until `window` has ended.  Waiting yields to the
  // browser, so the caller's stack stays intact while the page goes on
  // (Asyncify).
  static void RunModal(ModalWindow& window, const WindowStack& windows);

  // The dialog base units of a font, measured in the page's web font.
  DialogBaseUnits UnitsOf(const DialogFont& font);

 private:
  int m_lastId = 0;
  std::map<std::pair<std::string, int>, DialogBaseUnits> m_units;
};

}  // namespace fw
