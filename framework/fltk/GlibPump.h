#pragma once

#include <functional>
#include <vector>

#include "AtkHeaders.h"

namespace fw {

// Serves GLib's default main context from FLTK's event loop, for the
// accessibility bridge, whose D-Bus connections and timers live there: the
// context's file descriptors wake FLTK (Fl::add_fd), its next timeout is an
// FLTK timeout, and each wake-up dispatches what is ready without blocking.
// The program's own loop stays FLTK's.
class GlibPump {
 public:
  // `beforeDispatch` runs before the context dispatches anything, so that
  // what it answers is up to date.
  explicit GlibPump(std::function<void()> beforeDispatch);
  ~GlibPump();
  GlibPump(const GlibPump&) = delete;
  GlibPump& operator=(const GlibPump&) = delete;

  // Dispatches what is ready now and watches what the context waits for.
  void Turn();

 private:
  // One pass of the context without waiting; whether it dispatched.
  bool Iterate();
  void Watch();
  static void Woken(int fd, void* data);
  static void TimedOut(void* data);

  std::function<void()> m_beforeDispatch;
  GMainContext* m_context;
  std::vector<GPollFD> m_polled;   // as the context asked last
  std::vector<GPollFD> m_watched;  // as registered with FLTK
  gint m_timeout = -1;
  bool m_turning = false;
};

}  // namespace fw
