/*
 * Keeps the INCR replies under way in a list keyed by requestor window and property. Start
 * announces the total size and subscribes to the requestor's property changes; Handle answers each
 * deletion of that property with the next piece, and the zero-length piece that follows the last
 * data ends and removes the transfer. Every piece renews a kPatience deadline: DropStalled removes
 * transfers past it and NextDeadline gives the earliest, for a timer. End unsubscribes a window
 * only once no other transfer targets it.
 */
#include "IncrTransfers.h"

#include <algorithm>

namespace fw {

IncrTransfers::~IncrTransfers() {
  while (!m_transfers.empty()) {
    // End erases the first entry each time, so this drains the list.
    End(m_transfers.begin());
  }
}

void IncrTransfers::Start(Window requestor, Atom property, Atom type, std::vector<std::uint8_t> data,
                          std::size_t piece) {
  // The deletion that asks for the first piece must not be missed.
  XSelectInput(m_display, requestor, PropertyChangeMask);
  // The announcement is one 32-bit item, which Xlib takes from a long.
  const long size = static_cast<long>(data.size());
  XChangeProperty(m_display, requestor, property, m_incr, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&size), 1);
  // A piece of 0 would make the first answer empty and end the reply at once, so it is at least 1
  // byte.
  m_transfers.push_back(Transfer{requestor, property, type, std::move(data), std::max<std::size_t>(piece, 1), 0,
                                 Clock::now() + kPatience});
}

bool IncrTransfers::Handle(const XEvent& event) {
  if (event.type != PropertyNotify) {
    return false;
  }
  const auto transfer = std::find_if(m_transfers.begin(), m_transfers.end(), [&event](const Transfer& candidate) {
    return candidate.requestor == event.xproperty.window && candidate.property == event.xproperty.atom;
  });
  if (transfer == m_transfers.end()) {
    // Another of a requestor's properties: nobody else here watches it.
    return Watches(event.xproperty.window);
  }
  // A new value for the property, such as the one this code's own write causes, is claimed but not
  // answered.
  if (event.xproperty.state != PropertyDelete) {
    return true;
  }
  // With 10 bytes and a piece of 4, the deletions get 4, 4 and 2 bytes, and the next gets 0.
  const std::size_t length = std::min(transfer->piece, transfer->data.size() - transfer->sent);
  XChangeProperty(m_display, transfer->requestor, transfer->property, transfer->type, 8, PropModeReplace,
                  transfer->data.data() + transfer->sent, static_cast<int>(length));
  transfer->sent += length;
  transfer->deadline = Clock::now() + kPatience;
  // The empty piece has already been written, as the end marker the requestor reads.
  if (length == 0) {
    End(transfer);
  }
  XFlush(m_display);
  return true;
}

bool IncrTransfers::Watches(Window requestor) const {
  return std::any_of(m_transfers.begin(), m_transfers.end(),
                     [requestor](const Transfer& transfer) { return transfer.requestor == requestor; });
}

void IncrTransfers::DropStalled(Clock::time_point now) {
  for (auto transfer = m_transfers.begin(); transfer != m_transfers.end();) {
    // The next entry is taken before End erases, since erasing from a list invalidates only the
    // erased iterator.
    const auto next = std::next(transfer);
    if (transfer->deadline <= now) {
      End(transfer);
    }
    transfer = next;
  }
}

std::optional<IncrTransfers::Clock::time_point> IncrTransfers::NextDeadline() const {
  std::optional<Clock::time_point> next;
  for (const Transfer& transfer : m_transfers) {
    if (!next || transfer.deadline < *next) {
      next = transfer.deadline;
    }
  }
  return next;
}

void IncrTransfers::End(std::list<Transfer>::iterator transfer) {
  const Window requestor = transfer->requestor;
  m_transfers.erase(transfer);
  if (!Watches(requestor)) {
    XSelectInput(m_display, requestor, NoEventMask);
  }
}

}  // namespace fw
