#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace fw {

// Finds the accessibility bus and watches it, in a thread of its own, so
// that a bus that never answers (a stopped daemon, a socket nobody serves)
// never holds up the program's loop.  It looks where AT-SPI's library looks
// (AT_SPI_BUS_ADDRESS, the X root window's AT_SPI_BUS, the session bus's
// org.a11y.Bus), and only reports a bus once it has answered: the session
// bus and the accessibility bus itself each within a deadline.  It then
// watches the bus until it goes away, stops answering or the root window
// names another, reports that, and looks again: at once, when the root
// window's address changes, and after a growing pause otherwise.
class AccessibilityBusWatch {
 public:
  struct Event {
    // The accessibility bus at `address` answers; otherwise the bus
    // reported before is gone.
    bool answered = false;
    std::string address;
  };

  // `wake` is called from the watch's thread after each new event.
  AccessibilityBusWatch(const std::string& displayName, std::function<void()> wake);
  ~AccessibilityBusWatch();
  AccessibilityBusWatch(const AccessibilityBusWatch&) = delete;
  AccessibilityBusWatch& operator=(const AccessibilityBusWatch&) = delete;

  // The events since the last call, oldest first.
  std::vector<Event> Take();

 private:
  // What the thread shares with the watch; the thread keeps it alive
  // should it outlast the watch.
  struct Shared {
    std::mutex mutex;
    std::condition_variable ended;
    std::vector<Event> events;
    std::atomic<bool> stop{false};
    bool finished = false;
    int wakeFd = -1;
    std::function<void()> wake;
    ~Shared();
  };
  class Run;

  std::shared_ptr<Shared> m_shared;
  std::thread m_thread;
};

}  // namespace fw
