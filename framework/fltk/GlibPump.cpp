/*
 * Serves GLib's default context from FLTK's loop in turns: the constructor turns it once, and each
 * turn runs up to kMaxPasses non-blocking passes, then hands FLTK the descriptors and timeout the
 * context last asked for. When one of them fires, Woken or TimedOut turns again, so GLib never
 * blocks and never runs its own loop. m_polled is the context's latest poll set and m_watched what
 * FLTK holds, so each Watch can first remove exactly what it added before.
 */
#include "GlibPump.h"

#include <FL/Fl.H>

#include <algorithm>
#include <utility>

namespace fw {

namespace {

// Enough passes for a burst of D-Bus messages; the rest waits for the next
// wake-up, so that FLTK's own events are never starved.
constexpr int kMaxPasses = 64;

// Hang-up and error count as readable, so a closed connection still wakes the pump; G_IO_OUT alone
// gives FL_WRITE, and 0 leaves the descriptor unwatched.
int FltkEvents(gushort events) {
  int when = 0;
  if ((events & (G_IO_IN | G_IO_HUP | G_IO_ERR)) != 0) {
    when |= FL_READ;
  }
  if ((events & G_IO_OUT) != 0) {
    when |= FL_WRITE;
  }
  return when;
}

}  // namespace

GlibPump::GlibPump(std::function<void()> beforeDispatch)
    : m_beforeDispatch(std::move(beforeDispatch)), m_context(g_main_context_default()) {
  Turn();
}

GlibPump::~GlibPump() {
  // Unregistering keeps FLTK from calling back into a destroyed pump.
  for (const GPollFD& fd : m_watched) {
    Fl::remove_fd(fd.fd);
  }
  Fl::remove_timeout(&GlibPump::TimedOut, this);
}

bool GlibPump::Iterate() {
  // If another thread owns the context, the pass does nothing and the turn stops.
  if (!g_main_context_acquire(m_context)) {
    return false;
  }
  gint priority = 0;
  g_main_context_prepare(m_context, &priority);
  m_polled.resize(std::max<std::size_t>(m_polled.size(), 8));
  gint count = 0;
  // The query returns how many descriptors it needs; with 8 slots and 11 needed it grows to 11 and
  // asks again, then the vector is cut to the count actually filled.
  while ((count = g_main_context_query(m_context, priority, &m_timeout, m_polled.data(),
                                       static_cast<gint>(m_polled.size()))) > static_cast<gint>(m_polled.size())) {
    m_polled.resize(static_cast<std::size_t>(count));
  }
  m_polled.resize(static_cast<std::size_t>(count));
  if (count > 0) {
    // A zero timeout only reports what is ready now, so FLTK is never held up.
    g_poll(m_polled.data(), static_cast<guint>(count), 0);
  }
  const bool ready = g_main_context_check(m_context, priority, m_polled.data(), count) != FALSE;
  if (ready) {
    m_beforeDispatch();
    g_main_context_dispatch(m_context);
  }
  g_main_context_release(m_context);
  return ready;
}

void GlibPump::Turn() {
  // A source may run FLTK's loop (a modal run); it must not turn the
  // context again from inside.
  if (m_turning) {
    return;
  }
  m_turning = true;
  for (int pass = 0; pass < kMaxPasses && Iterate(); ++pass) {
  }
  m_turning = false;
  Watch();
}

void GlibPump::Watch() {
  for (const GPollFD& fd : m_watched) {
    Fl::remove_fd(fd.fd);
  }
  m_watched.clear();
  for (const GPollFD& fd : m_polled) {
    if (const int when = FltkEvents(fd.events); when != 0) {
      Fl::add_fd(fd.fd, when, &GlibPump::Woken, this);
      m_watched.push_back(fd);
    }
  }
  Fl::remove_timeout(&GlibPump::TimedOut, this);
  // -1 means the context wants no timeout; otherwise milliseconds become seconds, 250 giving 0.25.
  if (m_timeout >= 0) {
    Fl::add_timeout(m_timeout / 1000.0, &GlibPump::TimedOut, this);
  }
}

void GlibPump::Woken(int /*fd*/, void* data) { static_cast<GlibPump*>(data)->Turn(); }

void GlibPump::TimedOut(void* data) { static_cast<GlibPump*>(data)->Turn(); }

}  // namespace fw
