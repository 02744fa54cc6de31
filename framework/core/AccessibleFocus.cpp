/*
 * Decides whether the client area must claim or give back the accessible focus, and reports each
 * change once for each keyboard focus.
 */
#include "AccessibleFocus.h"

namespace fw {

AccessibleFocus::Report AccessibleFocus::Describe(bool takesFocus, HWND keyboardFocus) {
  if (takesFocus) {
    if (m_reportedAt == keyboardFocus) {
      return Report::None;
    }
    m_reportedAt = keyboardFocus;
    return Report::ToClientArea;
  }
  if (m_reportedAt == nullptr) {
    return Report::None;
  }
  m_reportedAt = nullptr;
  return Report::Back;
}

}  // namespace fw
