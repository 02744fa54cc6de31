// What the accessibility bridge costs the Linux program.
//
// Start-up: the real program started on a bare virtual screen, timed from
// its start to its window's first paint (the first X DAMAGE report on its
// top-level window), in turns: without a D-Bus session (no bus: the bridge is
// never loaded), in a session with the accessibility bus but NO_AT_BRIDGE=1
// (the same run's baseline), and in that session with the bridge (loaded,
// registered with the bus, its tree published).  With --baseline PROGRAM a
// fourth turn starts another build without a bus, such as the build of the
// program before it had a bridge.
//
// Edits: a keyboard edit (Ctrl+Right on a selected node) timed from the
// key's sending (by xdotool, which takes a few milliseconds of its own for
// the modifier) to the plot's redraw on the screen, beside a mouse edit (a
// drag step of a node) timed to its redraw: in a session with the bridge
// switched off, and in one with the bridge on and an AT-SPI client
// listening as a screen reader does, where the keyboard edit is also timed
// to the client's receipt of the plot's new description.
//
// Usage: a11y_bench [--baseline PROGRAM] [runs]   (default 20 runs a turn)
// The program is found as in the end-to-end tests (POLYKURV_E2E_COMMAND).

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AtspiClient.h"
#include "ChildProcess.h"
#include "ExpectedPlot.h"
#include "PolykurvSession.h"
#include "ProgramCommand.h"
#include "RedrawWatch.h"
#include "SessionBus.h"
#include "VirtualScreen.h"

namespace {

using Clock = std::chrono::steady_clock;
using Environment = std::map<std::string, std::optional<std::string>>;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

// Milliseconds from the program's start to its top-level window's first
// paint on `screen`.
double StartToFirstPaint(VirtualScreen& screen, const std::vector<std::string>& program, Environment environment) {
  Display* display = screen.Connection().Get();
  int damageEvent = 0;
  int damageError = 0;
  if (XDamageQueryExtension(display, &damageEvent, &damageError) == 0) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);
  environment["DISPLAY"] = screen.DisplayName();
  ChildProcess::Options options;
  options.environment = std::move(environment);
  const auto start = Clock::now();
  ChildProcess child(program, options);
  std::vector<Damage> damages;
  std::optional<double> painted;
  while (!painted && Clock::now() - start < std::chrono::seconds(20)) {
    while (!painted && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        damages.push_back(XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty));
        XFlush(display);
      } else if (event.type == damageEvent + XDamageNotify) {
        painted = Ms(Clock::now() - start);
      }
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 5);
  }
  XSelectInput(display, root, NoEventMask);
  for (const Damage damage : damages) {
    XDamageDestroy(display, damage);
  }
  XSync(display, True);
  child.Stop();
  if (!painted) {
    throw std::runtime_error("the window was never painted");
  }
  return *painted;
}

void StartUp(const std::vector<std::string>& baseline, int runs) {
  SessionBus bus;
  VirtualScreen screen({1280, 1024}, false);
  const std::vector<std::string> program = ProgramCommand::FromEnvironment().argv;
  const Environment noBus = {{"DBUS_SESSION_BUS_ADDRESS", std::nullopt}, {"AT_SPI_BUS_ADDRESS", std::nullopt}};
  Environment off = bus.Environment();
  off.insert_or_assign("NO_AT_BRIDGE", std::optional<std::string>(std::in_place, 1, '1'));
  struct Turn {
    const char* name;
    std::vector<std::string> program;
    Environment environment;
    std::vector<double> times;
  };
  std::vector<Turn> turns = {{"no bus", program, noBus, {}},
                             {"bus, bridge switched off (NO_AT_BRIDGE=1)", program, off, {}},
                             {"bus, bridge on", program, bus.Environment(), {}}};
  if (!baseline.empty()) {
    turns.push_back({"baseline program, no bus", baseline, noBus, {}});
  }
  // Once unmeasured: the bus's launcher and registry start on first use.
  StartToFirstPaint(screen, program, bus.Environment());
  for (int run = 0; run < runs; ++run) {
    for (Turn& turn : turns) {
      turn.times.push_back(StartToFirstPaint(screen, turn.program, turn.environment));
    }
  }
  const double reference = Median(turns[1].times);
  std::printf("== start to first paint, median of %d runs a turn (ratio to the bridge switched off)\n", runs);
  for (const Turn& turn : turns) {
    std::printf("%-50s %7.1f ms  %.3f\n", turn.name, Median(turn.times), Median(turn.times) / reference);
  }
}

struct EditTimes {
  std::vector<double> keyRedraw;
  std::vector<double> keySaid;  // only with a client
  std::vector<double> mouseRedraw;
};

// Keyboard and mouse edits in one session; with `client`, it listens on the
// session's bus as a screen reader does.
EditTimes TimeEdits(PolykurvSession& session, AtspiClient* client, int runs) {
  const Image before = session.Capture();
  session.Key("r");
  session.WaitForChange(before);
  const ExpectedPlot plot = session.Plot();
  const long plotArea = static_cast<long>(plot.Right() - plot.Left()) * (plot.Bottom() - plot.Top());
  RedrawWatch watch(session.X().Get(), session.MainWindow(), plotArea);
  const auto deadline = [] { return Clock::now() + std::chrono::seconds(5); };
  EditTimes times;

  // Keyboard: node 3 selected, moved right and left in turn.
  session.Key("3");
  watch.WaitForRedraw(deadline());
  for (int run = 0; run < runs; ++run) {
    watch.Drain();
    const std::size_t events = client != nullptr ? client->Events().size() : 0;
    const auto sent = Clock::now();
    session.Key(run % 2 == 0 ? "ctrl+Right" : "ctrl+Left");
    if (watch.WaitForRedraw(deadline())) {
      times.keyRedraw.push_back(Ms(Clock::now() - sent));
    }
    if (client != nullptr && client->WaitForEvent(
                                 events,
                                 [](const AtspiClient::Event& event) {
                                   return event.type == "object:property-change:accessible-description";
                                 },
                                 std::chrono::seconds(5))) {
      times.keySaid.push_back(Ms(Clock::now() - sent));
    }
  }

  // Mouse: node 5 dragged by a few pixels back and forth.
  const ExpectedPlot::Pixel node = plot.Marker(ExpectedPlot::DefaultNodes()[4]);
  const auto area = session.X().Geometry(session.MainWindow());
  const int x = area->x + node.x;
  const int y = area->y + node.y;
  session.Xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});
  for (int run = 0; run < runs; ++run) {
    watch.Drain();
    const auto sent = Clock::now();
    session.Xdotool({"mousemove", std::to_string(x), std::to_string(y + (run % 2 == 0 ? 4 : 0))});
    if (watch.WaitForRedraw(deadline())) {
      times.mouseRedraw.push_back(Ms(Clock::now() - sent));
    }
  }
  session.Xdotool({"mouseup", "1"});
  return times;
}

void Edits(int runs) {
  SessionBus bus;
  Environment off = bus.Environment();
  off.insert_or_assign("NO_AT_BRIDGE", std::optional<std::string>(std::in_place, 1, '1'));
  EditTimes without;
  {
    PolykurvSession session({1920, 1080}, VirtualScreen::Options{}, off);
    without = TimeEdits(session, nullptr, runs);
  }
  PolykurvSession session({1920, 1080}, VirtualScreen::Options{}, bus.Environment());
  AtspiClient client(bus);
  if (!client.WaitForApplication(PolykurvSession::kTitle, std::chrono::seconds(10))) {
    throw std::runtime_error("the program is not on the accessibility bus");
  }
  const EditTimes with = TimeEdits(session, &client, runs);

  std::printf("== edits, median of %d (ratio to the mouse edit with the bridge switched off)\n", runs);
  const double reference = Median(without.mouseRedraw);
  const std::pair<const char*, const std::vector<double>*> rows[] = {
      {"bridge off: mouse edit (drag step) to its redraw", &without.mouseRedraw},
      {"bridge off: keyboard edit to its redraw", &without.keyRedraw},
      {"bridge on: mouse edit (drag step) to its redraw", &with.mouseRedraw},
      {"bridge on: keyboard edit to its redraw", &with.keyRedraw},
      {"bridge on: keyboard edit to the client's event", &with.keySaid},
  };
  for (const auto& [name, times] : rows) {
    std::printf("%-50s %7.1f ms  %.3f\n", name, Median(*times), Median(*times) / reference);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> baseline;
  int runs = 20;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--baseline" && i + 1 < argc) {
      baseline = {argv[++i]};
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  try {
    StartUp(baseline, runs);
    std::fflush(stdout);
    Edits(runs);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "a11y_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
