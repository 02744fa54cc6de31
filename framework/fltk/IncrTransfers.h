#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

namespace fw {

// Selection replies too large for one request, sent piece by piece as the
// ICCCM's INCR protocol has it: the requestor deletes the property to ask
// for the next piece, and an empty piece ends the reply.  A requestor that
// stops asking is given up after a while, so that it holds nothing for ever.
class IncrTransfers {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kPatience{5};

  IncrTransfers(Display* display, Atom incr) : m_display(display), m_incr(incr) {}
  ~IncrTransfers();
  IncrTransfers(const IncrTransfers&) = delete;
  IncrTransfers& operator=(const IncrTransfers&) = delete;

  // Puts the INCR announcement into the requestor's property; the pieces,
  // `piece` bytes each, follow as the requestor asks for them once it has
  // been told of the reply (SelectionNotify).
  void Start(Window requestor, Atom property, Atom type, std::vector<std::uint8_t> data, std::size_t piece);

  // Whether the event is a requestor's request for a piece; then it is
  // answered.
  bool Handle(const XEvent& event);
  // Gives up the transfers whose requestor has not asked for a piece in time.
  void DropStalled(Clock::time_point now);
  [[nodiscard]] std::optional<Clock::time_point> NextDeadline() const;
  // Whether a transfer to the window is under way.
  [[nodiscard]] bool Watches(Window requestor) const;

 private:
  struct Transfer {
    Window requestor = 0;
    Atom property = 0;
    Atom type = 0;
    std::vector<std::uint8_t> data;
    std::size_t piece = 0;
    std::size_t sent = 0;
    Clock::time_point deadline;
  };
  // Stops watching the requestor's properties once no transfer needs them.
  void End(std::list<Transfer>::iterator transfer);

  Display* m_display;
  Atom m_incr;
  std::list<Transfer> m_transfers;
};

}  // namespace fw
