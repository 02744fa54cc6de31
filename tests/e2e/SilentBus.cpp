/*
 * Serves a D-Bus address that never answers. It listens on a Unix socket in a scratch directory,
 * and a thread accepts each connection and keeps it open without reading it. The destructor joins
 * that thread before it closes the descriptors, so only one thread at a time ever touches
 * m_accepted.
 */
#include "SilentBus.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

SilentBus::SilentBus() {
  std::string pattern = (std::filesystem::temp_directory_path() / "polykurv-silent-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch directory for the silent bus");
  }
  m_dir = pattern;
  const std::string path = (m_dir / "bus").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  m_listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_listener < 0 || bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(m_listener, 64) != 0) {
    throw std::runtime_error("cannot listen on " + path);
  }
  m_address = "unix:path=" + path;
  m_thread = std::thread([this] { Accept(); });
}

SilentBus::~SilentBus() {
  m_stop = true;
  m_thread.join();
  for (const int fd : m_accepted) {
    close(fd);
  }
  close(m_listener);
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

void SilentBus::Accept() {
  while (!m_stop) {
    pollfd listener{m_listener, POLLIN, 0};
    // The 50 ms timeout makes the loop check m_stop again, so the destructor's join waits for
    // roughly one timeout.
    if (poll(&listener, 1, 50) > 0) {
      if (const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC); fd >= 0) {
        m_accepted.push_back(fd);
      }
    }
  }
}
