/*
 * Holds the page-wide modal event loop and a cache of measured dialog fonts.
 */
#include "Page.h"

#include "PageImports.h"
#include "PageStyle.h"
#include "WebFonts.h"

namespace fw {

void Page::RunModal(ModalWindow& window, const WindowStack& windows) {
  // Nested runs each loop here until their own window ends; events whose window is not found or
  // has already ended are dropped.
  while (!window.Ended()) {
    PageEvent event;
    pk_wait_event(&event);
    // Keys go to the window the user is in; everything else names its window.
    DrawnWindow* target = event.window != 0 ? windows.Find(ModalWindow::HandleOf(event.window)) : windows.Innermost();
    if (target != nullptr && !target->Ended()) {
      static_cast<ModalWindow*>(target)->HandleEvent(event, windows.TakesInput(*target));
    }
  }
}

DialogBaseUnits Page::UnitsOf(const DialogFont& font) {
  // Fonts are measured once per face and point size; later calls with the same pair return the
  // cached units.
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
