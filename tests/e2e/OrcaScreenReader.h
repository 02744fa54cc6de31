#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"

class SessionBus;

// The screen reader Orca, running without sound in a test's session: what
// it would say is what its debug output logs as "SPEECH OUTPUT".  The debug
// output goes to a pseudo-terminal, so that Orca writes it line by line as
// it speaks; a thread reads it and keeps the utterances, and the whole
// output is kept in the scratch directory for a failed test.
class OrcaScreenReader {
 public:
  OrcaScreenReader(const SessionBus& bus, const std::string& display, const std::filesystem::path& logFile);
  ~OrcaScreenReader();
  OrcaScreenReader(const OrcaScreenReader&) = delete;
  OrcaScreenReader& operator=(const OrcaScreenReader&) = delete;

  // Everything said so far, in order.
  [[nodiscard]] std::vector<std::string> Spoken() const;
  // Waits until an utterance from the `from`th on contains `text`; returns
  // its index, or -1.
  int WaitForSpeech(std::size_t from, const std::string& text, std::chrono::milliseconds timeout) const;
  // Waits until Orca has started and said so.
  bool WaitUntilReady(std::chrono::milliseconds timeout) const;

 private:
  void Read();

  int m_terminal = -1;
  std::unique_ptr<ChildProcess> m_orca;
  std::filesystem::path m_logFile;
  std::thread m_reader;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::vector<std::string> m_spoken;
};
