/*
 * Counts a window's redraws from the X server's DAMAGE reports on the caller's display connection.
 * The constructor registers raw-rectangle reports; Drain and WaitForRedraw then read queued events
 * and discard any that is not a large enough damage report.
 */
#include "RedrawWatch.h"

#include <poll.h>

#include <stdexcept>

RedrawWatch::RedrawWatch(Display* display, Window window, long plotArea) : m_display(display), m_plotArea(plotArea) {
  int damageError = 0;
  if (XDamageQueryExtension(display, &m_damageEvent, &damageError) == 0) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  m_damage = XDamageCreate(display, window, XDamageReportRawRectangles);
  XSync(display, False);
}

RedrawWatch::~RedrawWatch() { XDamageDestroy(m_display, m_damage); }

bool RedrawWatch::IsRedraw(const XEvent& event) const {
  if (event.type != m_damageEvent + XDamageNotify) {
    return false;
  }
  const auto* notify = reinterpret_cast<const XDamageNotifyEvent*>(&event);
  // A report counts only if it covers at least half the plot area: with an area of 120000, a 300 x
  // 200 rectangle gives 120000 and counts.
  return static_cast<long>(notify->area.width) * notify->area.height * 2 >= m_plotArea;
}

int RedrawWatch::Drain() {
  int redraws = 0;
  while (XPending(m_display) > 0) {
    XEvent event;
    XNextEvent(m_display, &event);
    redraws += IsRedraw(event) ? 1 : 0;
  }
  return redraws;
}

bool RedrawWatch::WaitForRedraw(Clock::time_point deadline) {
  for (;;) {
    while (XPending(m_display) > 0) {
      XEvent event;
      XNextEvent(m_display, &event);
      if (IsRedraw(event)) {
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) {
      return false;
    }
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    // Sleeps until the connection has input or the time left runs out; the loop then reads again.
    poll(&connection, 1, static_cast<int>(left));
  }
}
