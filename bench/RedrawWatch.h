#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>

// Watches a window for the program's redraws of the plot from outside,
// through the X DAMAGE extension: each redraw presents the plot box in one
// piece, so a damage report of at least half the box is one redraw that has
// reached the window's pixels on the server.
class RedrawWatch {
 public:
  using Clock = std::chrono::steady_clock;

  // Throws when the server has no DAMAGE extension.
  RedrawWatch(Display* display, Window window, long plotArea);
  ~RedrawWatch();
  RedrawWatch(const RedrawWatch&) = delete;
  RedrawWatch& operator=(const RedrawWatch&) = delete;

  // The redraws reported so far and not yet counted.
  int Drain();
  // Waits for the next redraw; false when none comes before `deadline`.
  bool WaitForRedraw(Clock::time_point deadline);

 private:
  // Whether the event is a redraw's report.
  bool IsRedraw(const XEvent& event) const;

  Display* m_display;
  long m_plotArea;
  int m_damageEvent = 0;
  Damage m_damage = 0;
};
