#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ChildProcess.h"

// A private D-Bus session (dbus-daemon) for one test, on a socket in a
// scratch directory, for the lifetime of the object.  Its services start on
// demand as on a desktop: the accessibility bus's launcher, and through it
// the accessibility bus and its registry, the first time a program asks.
class SessionBus {
 public:
  SessionBus();
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  [[nodiscard]] const std::string& Address() const { return m_address; }
  // A home of its own for each program on the bus (settings, the bridge's
  // sockets): the session's, in its scratch directory.
  [[nodiscard]] const std::filesystem::path& Home() const { return m_dir; }
  // The variables a program of the session gets.
  [[nodiscard]] std::map<std::string, std::optional<std::string>> Environment() const;

 private:
  std::filesystem::path m_dir;
  std::string m_address;
  std::unique_ptr<ChildProcess> m_daemon;
};
