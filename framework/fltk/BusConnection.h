#pragma once

#include <dbus/dbus.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace fw {

// A private D-Bus connection whose every wait ends at a deadline, or at
// once when `stop` is set: for asking a bus that may never answer.
// libdbus's own blocking calls wait without limit while they authenticate,
// and a stopped or silent bus never lets them finish.
class BusConnection {
 public:
  using Clock = std::chrono::steady_clock;

  // Connected, authenticated and registered on the bus (its Hello
  // answered) before `deadline`, or null.
  static std::unique_ptr<BusConnection> Open(const std::string& address, Clock::time_point deadline,
                                             const std::atomic<bool>& stop);
  ~BusConnection();
  BusConnection(const BusConnection&) = delete;
  BusConnection& operator=(const BusConnection&) = delete;

  // The string that a method without arguments answers, or nothing if it
  // fails or does not answer before `deadline`.
  std::optional<std::string> Ask(const char* destination, const char* path, const char* interface, const char* member,
                                 Clock::time_point deadline);
  // The socket, to wait on.
  [[nodiscard]] int Fd() const;
  // Reads and drops what has come, without waiting; false once the bus is
  // gone.
  bool Serve();

 private:
  BusConnection(DBusConnection* connection, const std::atomic<bool>& stop);

  DBusConnection* m_connection;
  const std::atomic<bool>& m_stop;
};

}  // namespace fw
