/*
 * Runs Orca in a process namespace of its own, with its debug output sent to a pseudo-terminal. A
 * reader thread splits that output into lines, writes every line to the log file, and keeps the
 * text after each speech marker in a list guarded by the mutex. Spoken returns a copy of that
 * list, and WaitForSpeech checks it every 20 ms until a match or the deadline. The destructor ends
 * Orca before it stops and joins the reader, and only then closes the terminal.
 */
#include "OrcaScreenReader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "SessionBus.h"

namespace {

using Clock = std::chrono::steady_clock;

// The text after this marker, up to the last single quote on the line, is kept as one utterance.
constexpr const char* kMarker = "SPEECH OUTPUT: '";

}  // namespace

OrcaScreenReader::OrcaScreenReader(const SessionBus& bus, const std::string& display,
                                   const std::filesystem::path& logFile)
    : m_logFile(logFile) {
  m_terminal = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (m_terminal < 0 || grantpt(m_terminal) != 0 || unlockpt(m_terminal) != 0) {
    throw std::runtime_error("no pseudo-terminal for Orca's output");
  }
  const std::string terminal = ptsname(m_terminal);
  // The reader thread starts before Orca does, so it is already reading when Orca writes its first
  // line.
  m_reader = std::thread([this] { Read(); });
  ChildProcess::Options options;
  options.environment = bus.Environment();
  options.environment["DISPLAY"] = display;
  options.outputFile = (logFile.parent_path() / "orca.out").string();
  // Orca refuses to start while another Orca of the same user runs anywhere
  // on the machine (it looks with pgrep), as in a parallel test or another
  // build's tests: in a process namespace of its own it sees only itself.
  m_orca =
      std::make_unique<ChildProcess>(std::vector<std::string>{"unshare", "--map-current-user", "--pid", "--mount-proc",
                                                              "--kill-child", "orca", "--debug-file", terminal},
                                     options);
}

OrcaScreenReader::~OrcaScreenReader() {
  m_orca.reset();
  // Orca is ended first. The reader sees m_stop within one 100 ms poll timeout, so the join
  // returns.
  m_stop = true;
  m_reader.join();
  close(m_terminal);
}

void OrcaScreenReader::Read() {
  std::ofstream log(m_logFile);
  std::string pending;
  char buffer[4096];
  while (!m_stop) {
    pollfd polled{m_terminal, POLLIN, 0};
    // The 100 ms timeout lets the loop check m_stop even when no output arrives.
    if (poll(&polled, 1, 100) <= 0 || (polled.revents & POLLIN) == 0) {
      continue;
    }
    const ssize_t count = read(m_terminal, buffer, sizeof buffer);
    if (count <= 0) {
      continue;
    }
    pending.append(buffer, static_cast<std::size_t>(count));
    // A partial line stays in pending until its newline arrives. A carriage return the terminal
    // adds is stripped below.
    for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
      std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      log << line << '\n';
      if (const std::size_t at = line.find(kMarker); at != std::string::npos) {
        std::string said = line.substr(at + std::char_traits<char>::length(kMarker));
        // rfind drops the closing quote and anything after it. With no quote, npos keeps the whole
        // rest of the line.
        said = said.substr(0, said.rfind('\''));
        const std::lock_guard lock(m_mutex);
        m_spoken.push_back(said);
      }
    }
    log.flush();
  }
}

std::vector<std::string> OrcaScreenReader::Spoken() const {
  const std::lock_guard lock(m_mutex);
  return m_spoken;
}

int OrcaScreenReader::WaitForSpeech(std::size_t from, const std::string& text,
                                    std::chrono::milliseconds timeout) const {
  const auto deadline = Clock::now() + timeout;
  // The list is checked at least once, even with a zero timeout.
  do {
    {
      const std::lock_guard lock(m_mutex);
      for (std::size_t i = from; i < m_spoken.size(); ++i) {
        if (m_spoken[i].find(text) != std::string::npos) {
          return static_cast<int>(i);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < deadline);
  return -1;
}

bool OrcaScreenReader::WaitUntilReady(std::chrono::milliseconds timeout) const {
  return WaitForSpeech(0, "Screen reader on", timeout) >= 0;
}
