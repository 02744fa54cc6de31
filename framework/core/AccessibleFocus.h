#pragma once

#include "AfxTypes.h"

namespace fw {

// Where a described client area stands with the accessible focus, for a
// backend whose client area has an accessible object of its own
// (Backend::DescribeClientArea).
//
// Screen readers speak the changes of the focused object only.  So while the
// keys edit the client area, it reports the accessible focus: once, and again
// when the keyboard focus has moved to another control or the window was
// activated anew, for then the system has reported the focus elsewhere.
// When the keys no longer edit it, the focus goes back to where the keys go.
// The keyboard focus itself never moves.
class AccessibleFocus {
 public:
  enum class Report {
    None,
    ToClientArea,  // the client area now has the accessible focus
    Back,          // the window that has the keyboard focus has it again
  };

  // A new description.  `keyboardFocus`: where the keys go now, the focused
  // control or the window itself.
  Report Describe(bool takesFocus, HWND keyboardFocus);
  // The window was activated or deactivated: the system has reported the
  // focus elsewhere.
  void Activated() { m_reportedAt = nullptr; }
  // Whether the client area has the accessible focus while the keys go to
  // `keyboardFocus`.
  [[nodiscard]] bool Has(HWND keyboardFocus) const { return m_reportedAt != nullptr && m_reportedAt == keyboardFocus; }

 private:
  // The keyboard focus when the client area last reported the accessible
  // focus, or null while it has not.
  HWND m_reportedAt = nullptr;
};

}  // namespace fw
