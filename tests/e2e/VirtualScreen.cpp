#include "VirtualScreen.h"

#include <X11/Xatom.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

using std::chrono::milliseconds;

constexpr int kFirstDisplay = 90;
constexpr int kLastDisplay = 140;

bool DisplayInUse(int number) {
  const std::string n = std::to_string(number);
  return std::filesystem::exists("/tmp/.X" + n + "-lock") || std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

std::string DisplayNameOf(int number) {
  std::string name(":");
  name += std::to_string(number);
  return name;
}

// The process that holds the display number, as Xvfb records it.
long LockOwner(int number) {
  std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
  long pid = -1;
  lock >> pid;
  return pid;
}

// Openbox without any binding, menu or margin of its own.  Focus follows
// clicks and new windows get it, as on a usual desktop.  The clicks are
// bound in the client context only, which passes them on to the window; a
// binding in the frame context would swallow them.
constexpr const char* kOpenboxConfig = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy><center>yes</center></placement>
  <theme><name>Clearlooks</name><titleLayout>NLC</titleLayout><keepBorder>yes</keepBorder>
    <animateIconify>no</animateIconify></theme>
  <desktops><number>1</number><popupTime>0</popupTime></desktops>
  <margins><top>0</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <dock><noStrut>yes</noStrut><autoHide>yes</autoHide></dock>
  <keyboard></keyboard>
  <mouse>
    <dragThreshold>1</dragThreshold><doubleClickTime>500</doubleClickTime>
    <context name="Client"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Middle" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="Right" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
    <context name="Titlebar"><mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind></context>
  </mouse>
  <menu><file>menu.xml</file><hideDelay>0</hideDelay></menu>
  <applications></applications>
</openbox_config>
)";

constexpr const char* kOpenboxMenu = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_menu xmlns="http://openbox.org/3.4/menu"></openbox_menu>
)";

}  // namespace

VirtualScreen::VirtualScreen(Size size, bool withWindowManager)
    : VirtualScreen(size, Options{withWindowManager, 96, {}, false}) {}

VirtualScreen::VirtualScreen(Size size, const Options& screenOptions) {
  char pattern[] = "/tmp/polykurv-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    throw std::runtime_error("VirtualScreen: cannot create a scratch directory");
  }
  m_workDir = pattern;
  StartServer(size, screenOptions.dpi);
  if (!screenOptions.resources.empty()) {
    // The server keeps the root's properties (-noreset) after this.
    Display* display = m_connection->Get();
    XChangeProperty(display, m_connection->Root(), XInternAtom(display, "RESOURCE_MANAGER", False), XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(screenOptions.resources.data()),
                    static_cast<int>(screenOptions.resources.size()));
    XSync(display, False);
  }
  if (screenOptions.withWindowManager) {
    StartWindowManager(screenOptions.defaultWindowManagerConfig);
  }
}

VirtualScreen::~VirtualScreen() {
  m_connection.reset();
  m_windowManager.reset();
  m_server.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_workDir, ignored);
}

void VirtualScreen::StopServer() {
  m_connection.reset();
  m_windowManager.reset();
  m_server.reset();
}

void VirtualScreen::StartServer(Size size, int dpi) {
  // Parallel tests race for display numbers; each starts at a different
  // place and moves on when a server already holds the number.
  const int span = kLastDisplay - kFirstDisplay + 1;
  const int start = static_cast<int>(getpid() % span);
  for (int attempt = 0; attempt < span; ++attempt) {
    const int number = kFirstDisplay + (start + attempt) % span;
    if (DisplayInUse(number)) {
      continue;
    }
    const std::string name = DisplayNameOf(number);
    ChildProcess::Options options;
    options.outputFile = (m_workDir / "xvfb.log").string();
    auto server = std::make_unique<ChildProcess>(
        std::vector<std::string>{"Xvfb", name, "-screen", "0",
                                 std::to_string(size.width) + "x" + std::to_string(size.height) + "x24", "-nolisten",
                                 "tcp", "-dpi", std::to_string(dpi), "-noreset"},
        options);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server->Running() && std::chrono::steady_clock::now() < deadline) {
      Display* probe = XOpenDisplay(name.c_str());
      if (probe != nullptr) {
        XCloseDisplay(probe);
        if (LockOwner(number) != server->Pid()) {
          break;  // another test's server won the number
        }
        m_displayName = name;
        m_server = std::move(server);
        m_connection = std::make_unique<XConnection>(m_displayName);
        return;
      }
      std::this_thread::sleep_for(milliseconds(20));
    }
    // The number was taken after all, or the server failed: try the next.
  }
  throw std::runtime_error("VirtualScreen: no Xvfb could be started on displays :90 to :140");
}

void VirtualScreen::StartWindowManager(bool defaultConfig) {
  const std::filesystem::path configDir = m_workDir / "openbox";
  std::filesystem::create_directories(configDir);
  std::ofstream(configDir / "rc.xml") << kOpenboxConfig;
  std::ofstream(configDir / "menu.xml") << kOpenboxMenu;
  ChildProcess::Options options;
  options.environment["DISPLAY"] = m_displayName;
  options.environment["XDG_CONFIG_HOME"] = m_workDir.string();
  options.environment["XDG_CONFIG_DIRS"] = m_workDir.string();
  options.outputFile = (m_workDir / "openbox.log").string();
  std::vector<std::string> command{"openbox"};
  if (defaultConfig) {
    // The system's configuration, found through the usual directories.
    options.environment["XDG_CONFIG_HOME"] = (m_workDir / "no-user-config").string();
    options.environment["XDG_CONFIG_DIRS"] = "/etc/xdg";
  } else {
    command.insert(command.end(), {"--config-file", (configDir / "rc.xml").string()});
  }
  m_windowManager = std::make_unique<ChildProcess>(command, options);

  // The window manager is ready once it announces itself on the root.
  Display* display = m_connection->Get();
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const bool present = XGetWindowProperty(display, m_connection->Root(), check, 0, 1, False, XA_WINDOW, &type,
                                            &format, &count, &remaining, &data) == Success &&
                         count == 1;
    if (data != nullptr) {
      XFree(data);
    }
    if (present && WindowManagerMapsWindows(deadline)) {
      return;
    }
    if (!m_windowManager->Running()) {
      break;
    }
    std::this_thread::sleep_for(milliseconds(20));
  }
  throw std::runtime_error("VirtualScreen: openbox did not start");
}

// Openbox announces itself before it handles map requests; a window mapped
// in between stays unmapped for good.  A probe window that the manager has
// mapped shows that it is ready for the program's window.
bool VirtualScreen::WindowManagerMapsWindows(std::chrono::steady_clock::time_point deadline) {
  Display* display = m_connection->Get();
  const Window probe = XCreateSimpleWindow(display, m_connection->Root(), 0, 0, 16, 16, 0, 0, 0);
  bool mapped = false;
  while (!mapped && std::chrono::steady_clock::now() < deadline && m_windowManager->Running()) {
    XUnmapWindow(display, probe);
    XMapWindow(display, probe);
    XSync(display, False);
    for (int i = 0; i < 10 && !mapped; ++i) {
      std::this_thread::sleep_for(milliseconds(20));
      XWindowAttributes attributes{};
      mapped = XGetWindowAttributes(display, probe, &attributes) != 0 && attributes.map_state == IsViewable;
    }
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return mapped;
}

std::string VirtualScreen::UnusedDisplayName() {
  for (int number = kLastDisplay + 50; number < kLastDisplay + 500; ++number) {
    if (!DisplayInUse(number)) {
      return DisplayNameOf(number);
    }
  }
  return ":999";
}
