/*
 * Keeps one PlotAccessible per described window, made on its first description, and answers
 * WM_GETOBJECT with it. Each description sets the texts, raises the name and description events,
 * then reports the focus as AccessibleFocus decides. Forget and the destructor disconnect objects
 * that other processes may still hold.
 */
#include "AccessiblePlots.h"

#include "Codepage1252.h"

namespace fw {

AccessiblePlots::~AccessiblePlots() {
  // Disconnecting first makes later calls from readers that still hold a reference fail as
  // disconnected. m_plots is destroyed before m_apartment because it is declared after it.
  for (auto& [window, plot] : m_plots) {
    plot->Disconnect();
  }
}

void AccessiblePlots::Describe(HWND window, std::string_view name, std::string_view description,
                               std::string_view announcement, bool takesFocus) {
  auto found = m_plots.find(window);
  if (found == m_plots.end()) {
    ComRef<PlotAccessible> plot = PlotAccessible::Create(window);
    // If no standard object can be made, the window stays undescribed, and a later call tries
    // again.
    if (!plot) {
      return;
    }
    found = m_plots.emplace(window, std::move(plot)).first;
  }
  PlotAccessible& plot = *found->second.Get();
  const HWND focus = plot.KeyboardFocus();
  // The focus report is worked out before the spoken text, which depends on whether the focus
  // moves into the client area.
  const AccessibleFocus::Report report = plot.Focus().Describe(takesFocus, focus);
  const std::string spoken = plot.Spoken().Next(std::string(description), std::string(announcement), takesFocus,
                                                report == AccessibleFocus::Report::ToClientArea);
  plot.SetTexts(Codepage1252::ToUtf16(name), Codepage1252::ToUtf16(spoken));
  // Every edit changes the description, and most change nothing else; a
  // screen reader speaks what changed of the focused object.
  ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
  ::NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
  ReportFocus(window, focus, report);
}

void AccessiblePlots::ReportFocus(HWND window, HWND focus, AccessibleFocus::Report report) {
  switch (report) {
    case AccessibleFocus::Report::ToClientArea:
      ::NotifyWinEvent(EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, CHILDID_SELF);
      break;
    case AccessibleFocus::Report::Back:
      // Back reports the focus only for a child control of the window; focus on the window itself
      // or outside it raises no event.
      if (focus != window && ::IsChild(window, focus)) {
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, focus, OBJID_CLIENT, CHILDID_SELF);
      }
      break;
    case AccessibleFocus::Report::None:
      break;
  }
}

std::optional<LRESULT> AccessiblePlots::Answer(HWND window, WPARAM wParam, LPARAM lParam) {
  // The object id is a DWORD in a wider parameter: OBJID_CLIENT is negative.
  const auto found = m_plots.find(window);
  // Example: OBJID_CLIENT is -4, and on 64-bit the parameter may arrive as 0xFFFFFFFC, which
  // matches only once it is cut to 32 bits and read as signed.
  if (found == m_plots.end() || static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT) {
    return std::nullopt;
  }
  return found->second->Lresult(wParam);
}

void AccessiblePlots::Activated(HWND window) {
  const auto found = m_plots.find(window);
  if (found != m_plots.end()) {
    found->second->Focus().Activated();
  }
}

void AccessiblePlots::Forget(HWND window) {
  const auto found = m_plots.find(window);
  if (found != m_plots.end()) {
    found->second->Disconnect();
    m_plots.erase(found);
  }
}

}  // namespace fw
