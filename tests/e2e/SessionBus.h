#pragma once

#include <sys/types.h>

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

  [[nodiscard]] pid_t DaemonPid() const { return m_daemon->Pid(); }
  // The accessibility bus's address from its launcher, which the session
  // starts on demand, and the launcher's process.
  std::string AccessibilityAddress();
  pid_t LauncherPid();
  // The accessibility bus's own daemon.
  pid_t AccessibilityBusPid();
  // How many applications the accessibility bus's registry holds.
  int AccessibleApplications();
  // Kills the launcher with the accessibility bus and its registry, as a
  // desktop's restart of its accessibility services does, and starts them
  // again.
  void RestartAccessibility();

 private:
  std::filesystem::path m_dir;
  std::string m_address;
  std::unique_ptr<ChildProcess> m_daemon;
};
