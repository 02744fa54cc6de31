#include "SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>

SessionBus::SessionBus() {
  std::string pattern = (std::filesystem::temp_directory_path() / "polykurv-bus-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory for the session bus");
  }
  m_dir = pattern;
  std::filesystem::create_directories(m_dir / "run");
  chmod((m_dir / "run").c_str(), 0700);
  const std::filesystem::path socket = m_dir / "bus";
  m_address = "unix:path=" + socket.string();
  ChildProcess::Options options;
  options.environment = Environment();
  // Its services show nothing on any X display.
  options.environment["DISPLAY"] = std::nullopt;
  options.outputFile = (m_dir / "dbus.log").string();
  m_daemon = std::make_unique<ChildProcess>(
      std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--address=" + m_address}, options);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(socket)) {
    if (!m_daemon->Running() || std::chrono::steady_clock::now() > deadline) {
      throw std::runtime_error("the session bus did not start");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

SessionBus::~SessionBus() {
  m_daemon.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

std::map<std::string, std::optional<std::string>> SessionBus::Environment() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", m_address},       {"HOME", m_dir.string()},
          {"XDG_RUNTIME_DIR", (m_dir / "run").string()}, {"XDG_CONFIG_HOME", (m_dir / "config").string()},
          {"XDG_DATA_HOME", (m_dir / "data").string()},  {"XDG_CACHE_HOME", (m_dir / "cache").string()},
          {"AT_SPI_BUS_ADDRESS", std::nullopt},          {"NO_AT_BRIDGE", std::nullopt}};
}
