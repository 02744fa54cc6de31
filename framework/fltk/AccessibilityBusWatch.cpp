#include "AccessibilityBusWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <glib.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <utility>

#include "BusConnection.h"

namespace fw {

namespace {

using Clock = BusConnection::Clock;
using std::chrono::milliseconds;

// How long a bus may take to answer, the session bus and the accessibility
// bus together: far more than a live bus needs on a loaded machine.
constexpr milliseconds kAnswerWithin(3000);
// How often a bus that is quiet is asked whether it still answers.
constexpr milliseconds kCheckEvery(5000);
// The pauses between looks for a bus that is not there, growing.
constexpr milliseconds kFirstPause(1000);
constexpr milliseconds kLongestPause(30000);

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    return std::nullopt;
  }
  return std::string(value);
}

int MsUntil(Clock::time_point when) {
  return static_cast<int>(
      std::max<long long>(0, std::chrono::duration_cast<milliseconds>(when - Clock::now()).count()));
}

}  // namespace

AccessibilityBusWatch::Shared::~Shared() {
  if (wakeFd >= 0) {
    close(wakeFd);
  }
}

// The watch's thread.  The addresses in the environment are read before it
// starts and its X connection is opened first, before it reports anything:
// the program may change its environment once it has.
class AccessibilityBusWatch::Run {
 public:
  Run(std::shared_ptr<Shared> shared, std::string displayName)
      : m_shared(std::move(shared)),
        m_displayName(std::move(displayName)),
        m_busAddress(Variable("AT_SPI_BUS_ADDRESS")),
        m_sessionAddress(Variable("DBUS_SESSION_BUS_ADDRESS")) {}

  void operator()() {
    m_display = XOpenDisplay(m_displayName.c_str());
    if (m_display != nullptr) {
      m_property = XInternAtom(m_display, "AT_SPI_BUS", False);
      XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
      XFlush(m_display);
    }
    Look();
    if (m_display != nullptr) {
      XCloseDisplay(m_display);
    }
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->finished = true;
    m_shared->ended.notify_all();
  }

 private:
  void Look() {
    milliseconds pause = kFirstPause;
    while (!m_shared->stop) {
      const Clock::time_point deadline = Clock::now() + kAnswerWithin;
      const std::optional<std::string> address = Find(deadline);
      std::unique_ptr<BusConnection> bus = address ? BusConnection::Open(*address, deadline, m_shared->stop) : nullptr;
      if (bus) {
        Report({true, *address});
        Watch(*bus, *address);
        bus.reset();
        if (m_shared->stop) {
          return;
        }
        Report({false, {}});
        pause = kFirstPause;
        continue;
      }
      Pause(pause);
      pause = std::min(pause * 2, kLongestPause);
    }
  }

  // The accessibility bus's address, where AT-SPI's library finds it.
  std::optional<std::string> Find(Clock::time_point deadline) {
    if (m_busAddress) {
      return m_busAddress;
    }
    if (std::optional<std::string> root = RootAddress()) {
      return root;
    }
    if (!m_sessionAddress) {
      return std::nullopt;
    }
    const std::unique_ptr<BusConnection> session = BusConnection::Open(*m_sessionAddress, deadline, m_shared->stop);
    if (!session) {
      return std::nullopt;
    }
    return session->Ask("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", deadline);
  }

  std::optional<std::string> RootAddress() {
    if (m_display == nullptr) {
      return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(m_display, DefaultRootWindow(m_display), m_property, 0, 4096, False,
                                          XA_STRING, &type, &format, &count, &after, &data);
    std::optional<std::string> address;
    if (status == Success && type == XA_STRING && format == 8 && count > 0) {
      address = std::string(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) {
      XFree(data);
    }
    return address;
  }

  [[nodiscard]] int XFd() const { return m_display != nullptr ? ConnectionNumber(m_display) : -1; }

  // Whether the root window's address changed since last asked.
  bool RootChanged() {
    bool changed = false;
    while (m_display != nullptr && XPending(m_display) > 0) {
      XEvent event;
      XNextEvent(m_display, &event);
      changed = changed || (event.type == PropertyNotify && event.xproperty.atom == m_property);
    }
    return changed;
  }

  // Until the bus is gone, stops answering, or the root window names
  // another.
  void Watch(BusConnection& bus, const std::string& address) {
    Clock::time_point check = Clock::now() + kCheckEvery;
    while (!m_shared->stop) {
      GPollFD fds[] = {{m_shared->wakeFd, G_IO_IN, 0}, {bus.Fd(), G_IO_IN, 0}, {XFd(), G_IO_IN, 0}};
      g_poll(fds, 3, MsUntil(check));
      if (m_shared->stop || !bus.Serve()) {
        return;
      }
      if (RootChanged() && !m_busAddress && RootAddress().value_or(address) != address) {
        return;
      }
      if (Clock::now() >= check) {
        if (!bus.Ask(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "GetId", Clock::now() + kAnswerWithin)) {
          return;
        }
        check = Clock::now() + kCheckEvery;
      }
    }
  }

  // Waits `pause`, or less if the root window names a bus meanwhile.
  void Pause(milliseconds pause) {
    const Clock::time_point end = Clock::now() + pause;
    while (!m_shared->stop && Clock::now() < end) {
      GPollFD fds[] = {{m_shared->wakeFd, G_IO_IN, 0}, {XFd(), G_IO_IN, 0}};
      g_poll(fds, 2, MsUntil(end));
      if (RootChanged()) {
        return;
      }
    }
  }

  void Report(Event event) {
    if (m_shared->stop) {
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(m_shared->mutex);
      m_shared->events.push_back(std::move(event));
    }
    m_shared->wake();
  }

  std::shared_ptr<Shared> m_shared;
  std::string m_displayName;
  std::optional<std::string> m_busAddress;
  std::optional<std::string> m_sessionAddress;
  Display* m_display = nullptr;
  Atom m_property = None;
};

AccessibilityBusWatch::AccessibilityBusWatch(const std::string& displayName, std::function<void()> wake)
    : m_shared(std::make_shared<Shared>()) {
  m_shared->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  m_shared->wake = std::move(wake);
  m_thread = std::thread(Run(m_shared, displayName));
}

AccessibilityBusWatch::~AccessibilityBusWatch() {
  m_shared->stop = true;
  eventfd_write(m_shared->wakeFd, 1);
  std::unique_lock<std::mutex> lock(m_shared->mutex);
  // Every wait of the thread ends soon after `stop`, but for a connect to a
  // socket whose queue is full: the program's end does not wait for that.
  if (m_shared->ended.wait_for(lock, std::chrono::seconds(1), [this] { return m_shared->finished; })) {
    lock.unlock();
    m_thread.join();
  } else {
    lock.unlock();
    m_thread.detach();
  }
}

std::vector<AccessibilityBusWatch::Event> AccessibilityBusWatch::Take() {
  const std::lock_guard<std::mutex> lock(m_shared->mutex);
  return std::exchange(m_shared->events, {});
}

}  // namespace fw
