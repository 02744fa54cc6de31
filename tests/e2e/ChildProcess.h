#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A child process started by the tests: an X server, a window manager, the
// program under test or a tool.  It runs in its own process group, so that
// ending it also ends whatever it started (a wrapper script's children), and
// it dies with the test process even if that one crashes.
class ChildProcess {
 public:
  struct Options {
    // Variables to set (a value) or to remove (no value) in the child's
    // copy of the test's environment.
    std::map<std::string, std::optional<std::string>> environment;
    // Where the child's standard output and error go; empty means
    // /dev/null.
    std::string outputFile;
  };

  ChildProcess(const std::vector<std::string>& command, const Options& options);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] pid_t Pid() const { return m_pid; }
  [[nodiscard]] bool Running();

  // Waits for the child to end and returns its exit status, or -(signal
  // number) if a signal ended it; nothing if it is still running after
  // `timeout`.
  std::optional<int> Wait(std::chrono::milliseconds timeout);

  // Ends the process group: SIGTERM, then SIGKILL if it has not gone
  // after `grace`.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(5000));

  // Runs a command to its end and returns its exit status (or -signal, or
  // nothing on timeout, in which case the command is killed).
  static std::optional<int> Run(const std::vector<std::string>& command, const Options& options,
                                std::chrono::milliseconds timeout);

 private:
  pid_t m_pid = -1;
  std::optional<int> m_status;
};
