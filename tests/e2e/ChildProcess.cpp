#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

int DecodeStatus(int status) {
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  return -WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const Options& options) {
  if (command.empty()) {
    throw std::invalid_argument("ChildProcess: empty command");
  }
  // Everything the child needs is prepared before fork, so the child only
  // calls async-signal-safe functions.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    const std::string name = text.substr(0, text.find('='));
    if (options.environment.find(name) == options.environment.end()) {
      environment.push_back(text);
    }
  }
  for (const auto& [name, value] : options.environment) {
    if (value.has_value()) {
      environment.push_back(name + "=" + *value);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  std::vector<std::string> args = command;
  std::vector<char*> argv;
  for (std::string& arg : args) {
    argv.push_back(arg.data());
  }
  argv.push_back(nullptr);
  const std::string output = options.outputFile.empty() ? std::string("/dev/null") : options.outputFile;
  const int outputFd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (outputFd < 0) {
    throw std::runtime_error("ChildProcess: cannot open " + output + ": " + std::strerror(errno));
  }
  const pid_t parent = getpid();

  m_pid = fork();
  if (m_pid == 0) {
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) {
      _exit(127);
    }
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    dup2(outputFd, 1);
    dup2(outputFd, 2);
    // execvpe searches PATH for tools such as Xvfb and xdotool.
    execvpe(argv[0], argv.data(), envp.data());
    const char message[] = "ChildProcess: exec failed\n";
    ssize_t ignored = write(2, message, sizeof message - 1);
    static_cast<void>(ignored);
    _exit(127);
  }
  close(outputFd);
  if (m_pid < 0) {
    throw std::runtime_error(std::string("ChildProcess: fork failed: ") + std::strerror(errno));
  }
  // Also from the parent's side, so that Stop() finds the group even if
  // the child has not run setpgid yet.
  setpgid(m_pid, m_pid);
}

ChildProcess::~ChildProcess() { Stop(); }

bool ChildProcess::Running() { return !Wait(std::chrono::milliseconds(0)).has_value(); }

std::optional<int> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  if (m_status.has_value() || m_pid <= 0) {
    return m_status;
  }
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t result = waitpid(m_pid, &status, WNOHANG);
    if (result == m_pid) {
      m_status = DecodeStatus(status);
      return m_status;
    }
    if (result < 0 && errno != EINTR) {
      m_status = -1000;
      return m_status;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (m_pid <= 0 || Wait(std::chrono::milliseconds(0)).has_value()) {
    return;  // ended by itself and reaped: its group id may be another's now
  }
  // The leader is only reaped at the end, so that the group id stays ours
  // while the group is signalled.
  kill(-m_pid, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  for (;;) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == m_pid ||
        std::chrono::steady_clock::now() >= deadline) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Whatever is left of the group (the leader if it ignored the request, a
  // wrapper's children) goes now.
  kill(-m_pid, SIGKILL);
  Wait(std::chrono::milliseconds(5000));
}

std::optional<int> ChildProcess::Run(const std::vector<std::string>& command, const Options& options,
                                     std::chrono::milliseconds timeout) {
  ChildProcess child(command, options);
  const std::optional<int> status = child.Wait(timeout);
  if (!status.has_value()) {
    child.Stop();
  }
  return status;
}
