#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "ChildProcess.h"
#include "XConnection.h"

// A private X server (Xvfb) with a small window manager (openbox) on a free
// display number, for the lifetime of the object.  The window manager
// decorates and places windows and honours the EWMH states the program
// asks for, and does nothing else: no key or mouse bindings of its own that
// would take Alt+Space or clicks from the program, no menus, no panels.
class VirtualScreen {
 public:
  struct Size {
    int width = 1280;
    int height = 1024;
  };

  // How the desktop is set up, for the tests of its settings.
  struct Options {
    bool withWindowManager = true;
    // The server's resolution, as a screen of that density reports it.
    int dpi = 96;
    // The X resources the session sets (RESOURCE_MANAGER), such as
    // "Xft.dpi:\t192\n"; none if empty.
    std::string resources;
    // Openbox with its own default configuration, key and mouse bindings
    // included, as a user's desktop has it.
    bool defaultWindowManagerConfig = false;
  };

  explicit VirtualScreen(Size size, bool withWindowManager = true);
  VirtualScreen(Size size, const Options& options);
  ~VirtualScreen();
  VirtualScreen(const VirtualScreen&) = delete;
  VirtualScreen& operator=(const VirtualScreen&) = delete;

  // ":N".
  [[nodiscard]] const std::string& DisplayName() const { return m_displayName; }
  [[nodiscard]] XConnection& Connection() { return *m_connection; }
  // A scratch directory that lives as long as the screen.
  [[nodiscard]] const std::filesystem::path& WorkDir() const { return m_workDir; }

  // Whether the window manager is still running.
  [[nodiscard]] bool WindowManagerRunning() { return m_windowManager && m_windowManager->Running(); }

  // Ends the window manager and the X server, as a lost display does.  The
  // connection is closed first; nothing may use it afterwards.
  void StopServer();

  // A display name no server answers on.
  static std::string UnusedDisplayName();

 private:
  void StartServer(Size size, int dpi = 96);
  void StartWindowManager(bool defaultConfig = false);
  bool WindowManagerMapsWindows(std::chrono::steady_clock::time_point deadline);

  std::filesystem::path m_workDir;
  std::string m_displayName;
  std::unique_ptr<ChildProcess> m_server;
  std::unique_ptr<ChildProcess> m_windowManager;
  std::unique_ptr<XConnection> m_connection;
};

inline void PrintTo(const VirtualScreen::Size& size, std::ostream* out) { *out << size.width << 'x' << size.height; }
