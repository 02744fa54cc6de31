// The program beside a D-Bus that hangs: a socket that takes connections
// and never answers, named wherever a program looks for the accessibility
// bus, and the session's own services stopped.  The program must start and
// work as without a bus, whatever the bus does.
#include <X11/Xatom.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "ExpectedPlot.h"
#include "PlotChecks.h"
#include "PolykurvSession.h"
#include "SessionBus.h"
#include "SilentBus.h"

namespace {

using std::chrono::milliseconds;
using Environment = std::map<std::string, std::optional<std::string>>;

// A process stopped (SIGSTOP) for the lifetime of the object.
class Stopped {
 public:
  explicit Stopped(pid_t pid) : m_pid(pid) { kill(m_pid, SIGSTOP); }
  ~Stopped() { kill(m_pid, SIGCONT); }
  Stopped(const Stopped&) = delete;
  Stopped& operator=(const Stopped&) = delete;

 private:
  pid_t m_pid;
};

// "&rechne" draws the default plot within a second, and Escape ends the
// program.
void ExpectWorking(PolykurvSession& session) {
  const Image before = session.Capture();
  session.Key("r");
  const Image plot = session.WaitForChange(before, milliseconds(1000));
  ASSERT_FALSE(plot.Empty()) << "no plot a second after \"&rechne\"";
  ExpectPlot(plot, session.Plot(), ExpectedPlot::DefaultNodes());
  session.Key("Escape");
  EXPECT_TRUE(session.WaitForExit(milliseconds(5000)).has_value()) << "still running after Escape";
}

void NameOnRoot(VirtualScreen& screen, const std::string& address) {
  Display* display = screen.Connection().Get();
  XChangeProperty(display, DefaultRootWindow(display), XInternAtom(display, "AT_SPI_BUS", False), XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(address.c_str()),
                  static_cast<int>(address.size()));
  XSync(display, False);
}

TEST(BusFaultTest, ASilentBusWhereverItIsNamed) {
  const SilentBus silent;
  const Environment none{
      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"AT_SPI_BUS_ADDRESS", std::nullopt}, {"NO_AT_BRIDGE", std::nullopt}};
  struct Case {
    const char* name;
    const char* variable;  // names the silent bus, or null: the root window does
  } const cases[] = {
      {"the session bus", "DBUS_SESSION_BUS_ADDRESS"},
      {"the accessibility bus in the environment", "AT_SPI_BUS_ADDRESS"},
      {"the accessibility bus on the root window", nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Environment environment = none;
    if (test.variable != nullptr) {
      environment[test.variable] = silent.Address();
    }
    PolykurvSession session({}, VirtualScreen::Options{}, environment, [&](VirtualScreen& screen) {
      if (test.variable == nullptr) {
        NameOnRoot(screen, silent.Address());
      }
    });
    ExpectWorking(session);
  }
}

TEST(BusFaultTest, AStoppedSessionBusOrBusLauncher) {
  struct Case {
    const char* name;
    std::function<pid_t(SessionBus&)> process;
  } const cases[] = {
      {"the session bus", [](SessionBus& bus) { return bus.DaemonPid(); }},
      {"the accessibility bus's launcher", [](SessionBus& bus) { return bus.LauncherPid(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    SessionBus bus;
    const Stopped stopped(test.process(bus));
    PolykurvSession session({}, VirtualScreen::Options{}, bus.Environment());
    ExpectWorking(session);
  }
}

// The bridge's calls on the loop's thread never wait for the bus: once the
// program is on the accessibility bus, the bus's daemon stops, and the
// program goes on as before.
TEST(BusFaultTest, AnAccessibilityBusThatStopsAnsweringLater) {
  SessionBus bus;
  PolykurvSession session({}, VirtualScreen::Options{}, bus.Environment());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (bus.AccessibleApplications() == 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the program never joined the accessibility bus";
    std::this_thread::sleep_for(milliseconds(50));
  }
  const Stopped stopped(bus.AccessibilityBusPid());
  session.Key("Tab");
  session.Key("shift+Tab");
  ExpectWorking(session);
}

}  // namespace
