#include "Page.h"

#include <algorithm>

#include "PageImports.h"
#include "PageStyle.h"
#include "WebFonts.h"

namespace fw {

void Page::RunModal(ModalWindow& window) {
  m_modal.push_back(&window);
  struct Pop {
    std::vector<ModalWindow*>& modal;
    ModalWindow& window;
    ~Pop() { modal.erase(std::find(modal.begin(), modal.end(), &window)); }
  } const pop{m_modal, window};

  while (!window.Ended()) {
    PageEvent event;
    pk_wait_event(&event);
    ModalWindow* innermost = Innermost();
    // Keys go to the window the user is in; everything else names its window.
    ModalWindow* target = innermost;
    if (event.window != 0) {
      const auto found = std::find_if(m_modal.begin(), m_modal.end(),
                                      [&event](const ModalWindow* w) { return w->Id() == event.window; });
      target = found != m_modal.end() ? *found : nullptr;
    }
    if (target != nullptr && !target->Ended()) {
      target->HandleEvent(event, target == innermost);
    }
  }
}

DialogBaseUnits Page::UnitsOf(const DialogFont& font) {
  const auto key = std::make_pair(font.face, font.pointSize);
  if (const auto found = m_units.find(key); found != m_units.end()) {
    return found->second;
  }
  LOGFONT logFont{};
  logFont.lfHeight = -font.PixelHeight(kLogicalDpi);
  logFont.lfWeight = font.weight;
  logFont.lfItalic = font.italic ? 1 : 0;
  font.face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
  int alphabetWidth = 0;
  int cellHeight = 0;
  pk_measure_font(WebFonts::Css(logFont).c_str(), &alphabetWidth, &cellHeight);
  const DialogBaseUnits units = DialogBaseUnits::FromFont(alphabetWidth, cellHeight);
  m_units.emplace(key, units);
  return units;
}

}  // namespace fw
