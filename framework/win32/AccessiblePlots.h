#pragma once

#include <map>
#include <optional>
#include <string_view>

#include "AfxTypes.h"
#include "ComApartment.h"
#include "ComRef.h"
#include "PlotAccessible.h"

namespace fw {

// The accessible objects of the windows whose client areas the program has
// described (CWnd::DescribeClientArea): each such window answers
// WM_GETOBJECT for its client area with a PlotAccessible, and each new
// description is told to the screen readers through window events.
// While the keys edit the plot, it takes the accessible focus as
// AccessibleFocus says, so that screen readers speak its changes.
class AccessiblePlots {
 public:
  AccessiblePlots() = default;
  AccessiblePlots(const AccessiblePlots&) = delete;
  AccessiblePlots& operator=(const AccessiblePlots&) = delete;
  ~AccessiblePlots();

  // Texts in code page 1252.
  void Describe(HWND window, std::string_view name, std::string_view description, std::string_view announcement,
                bool takesFocus);
  // The answer to WM_GETOBJECT, if the window has a plot and the request is
  // for its client area.
  std::optional<LRESULT> Answer(HWND window, WPARAM wParam, LPARAM lParam);
  // The window was activated or deactivated: the system has moved the
  // accessible focus to a control, or out of the dialog.
  void Activated(HWND window);
  // The window is going.
  void Forget(HWND window);

 private:
  static void ReportFocus(HWND window, HWND focus, AccessibleFocus::Report report);

  ComApartment m_apartment;
  std::map<HWND, ComRef<PlotAccessible>> m_plots;
};

}  // namespace fw
