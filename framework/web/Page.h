#pragma once

#include <map>
#include <utility>
#include <vector>

#include "DialogLayout.h"
#include "ModalWindow.h"

namespace fw {

// What all windows of the page share: the modal windows, innermost last; the
// one event loop that every modal run (dialogs and message boxes) goes
// through; and the measured dialog fonts.
class Page {
 public:
  int NewWindowId() { return ++m_lastId; }

  // Runs `window` modally: takes the page's events and hands each to its
  // window until `window` has ended.  Waiting yields to the browser, so the
  // caller's stack stays intact while the page goes on (Asyncify).
  void RunModal(ModalWindow& window);

  [[nodiscard]] ModalWindow* Innermost() const { return m_modal.empty() ? nullptr : m_modal.back(); }

  // The dialog base units of a font, measured in the page's web font.
  DialogBaseUnits UnitsOf(const DialogFont& font);

 private:
  int m_lastId = 0;
  std::vector<ModalWindow*> m_modal;
  std::map<std::pair<std::string, int>, DialogBaseUnits> m_units;
};

}  // namespace fw
