#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// A D-Bus address whose socket takes every connection and never says a
// word: a bus that hangs, as a stopped daemon does to its clients, for the
// lifetime of the object.
class SilentBus {
 public:
  SilentBus();
  ~SilentBus();
  SilentBus(const SilentBus&) = delete;
  SilentBus& operator=(const SilentBus&) = delete;

  [[nodiscard]] const std::string& Address() const { return m_address; }

 private:
  void Accept();

  std::filesystem::path m_dir;
  std::string m_address;
  int m_listener = -1;
  std::atomic<bool> m_stop{false};
  std::vector<int> m_accepted;  // held open, never read
  std::thread m_thread;
};
