/*
 * Wraps a private libdbus connection so that every wait is cut into short slices that check a
 * deadline, the shared stop flag and whether the bus is still connected. Open connects and
 * registers through Ask before handing the object out. Ask sends one method call and pumps the
 * connection until its reply is dispatched, then returns the reply's string argument. Fd and Serve
 * let a caller poll the socket elsewhere and drain messages without blocking.
 */
#include "BusConnection.h"

#include <algorithm>

namespace fw {

namespace {

// How long one wait lasts at most, so that `stop` is seen soon.
constexpr std::chrono::milliseconds kSlice(50);

}  // namespace

// The stop flag is held by reference, so the caller's atomic must outlive this connection.
BusConnection::BusConnection(DBusConnection* connection, const std::atomic<bool>& stop)
    : m_connection(connection), m_stop(stop) {
  // A bus that goes away must not end the program.
  dbus_connection_set_exit_on_disconnect(m_connection, FALSE);
}

BusConnection::~BusConnection() {
  // A private connection is closed by its owner before its last reference is dropped.
  dbus_connection_close(m_connection);
  dbus_connection_unref(m_connection);
}

std::unique_ptr<BusConnection> BusConnection::Open(const std::string& address, Clock::time_point deadline,
                                                   const std::atomic<bool>& stop) {
  DBusError error;
  dbus_error_init(&error);
  DBusConnection* connection = dbus_connection_open_private(address.c_str(), &error);
  dbus_error_free(&error);
  if (connection == nullptr) {
    return nullptr;
  }
  std::unique_ptr<BusConnection> bus(new BusConnection(connection, stop));
  // Registration goes through Ask so it too obeys the deadline and stop flag; on failure `bus` is
  // destroyed here, closing the connection.
  if (!bus->Ask(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello", deadline)) {
    return nullptr;
  }
  return bus;
}

std::optional<std::string> BusConnection::Ask(const char* destination, const char* path, const char* interface,
                                              const char* member, Clock::time_point deadline) {
  DBusMessage* message = dbus_message_new_method_call(destination, path, interface, member);
  if (message == nullptr) {
    return std::nullopt;
  }
  DBusPendingCall* pending = nullptr;
  // No libdbus timeout is set, since the loop below enforces the deadline itself.
  const bool sent = dbus_connection_send_with_reply(m_connection, message, &pending, DBUS_TIMEOUT_INFINITE) != FALSE;
  dbus_message_unref(message);
  if (!sent || pending == nullptr) {
    return std::nullopt;
  }
  // Each turn reads, writes or dispatches one message; the reply completes
  // the call when it is dispatched.
  while (dbus_pending_call_get_completed(pending) == FALSE && !m_stop &&
         dbus_connection_get_is_connected(m_connection) != FALSE) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      break;
    }
    // Each wait lasts at most kSlice: with 400 ms left it waits 50 ms, with 30 ms left only 30 ms,
    // so a set stop flag is seen within about 50 ms.
    dbus_connection_read_write_dispatch(m_connection, static_cast<int>(std::min(left, kSlice).count()));
  }
  std::optional<std::string> answer;
  DBusMessage* reply = nullptr;
  if (dbus_pending_call_get_completed(pending) != FALSE &&
      (reply = dbus_pending_call_steal_reply(pending)) != nullptr) {
    const char* text = nullptr;
    if (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) != FALSE) {
      answer = text;
    }
    dbus_message_unref(reply);
  } else {
    // A call that timed out, was stopped or lost its bus is cancelled before its reference is
    // dropped.
    dbus_pending_call_cancel(pending);
  }
  dbus_pending_call_unref(pending);
  return answer;
}

int BusConnection::Fd() const {
  int fd = -1;
  dbus_connection_get_unix_fd(m_connection, &fd);
  return fd;
}

bool BusConnection::Serve() {
  dbus_connection_read_write(m_connection, 0);
  while (dbus_connection_dispatch(m_connection) == DBUS_DISPATCH_DATA_REMAINS) {
  }
  return dbus_connection_get_is_connected(m_connection) != FALSE;
}

}  // namespace fw
