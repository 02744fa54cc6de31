// A drag as fast as the input can be sent: the real program on its own
// virtual screen of 1920 x 1080, "&rechne" pressed, the left button held on
// the last node and 1000 pointer motions sent in one burst by xdotool,
// then the button released.
//
// It reports how many redraws reached the window (counted from outside with
// the X DAMAGE extension: each redraw presents the plot box in one piece)
// and how long after the last motion its position is on the screen.  A
// program that draws every queued motion in turn shows many redraws after
// the burst and a long delay; one that merges queued motions draws the
// newest position at once.
//
// Usage: drag_bench [--wm] [runs]
// With --wm the screen has a window manager (openbox) as in the end-to-end
// tests; without, the program has the bare screen to itself.  (The program
// is found as in the end-to-end tests: POLYKURV_E2E_COMMAND).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "ExpectedPlot.h"
#include "PolykurvSession.h"
#include "RedrawWatch.h"

namespace {

using Clock = std::chrono::steady_clock;
using Pixel = ExpectedPlot::Pixel;

struct Result {
  double sendMs = 0.0;          // how long xdotool took to send the burst
  int redrawsDuring = 0;        // redraws presented while it was sending
  int redrawsAfter = 0;         // redraws presented after the last motion
  double lastVisibleMs = -1.0;  // last motion to its position on screen
  double quietMs = 0.0;         // last motion to the last redraw
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

Result RunOnce(bool withWindowManager) {
  PolykurvSession session({1920, 1080}, withWindowManager);

  Image before = session.Capture();
  session.Key("r");
  if (session.WaitForChange(before).Empty()) {
    throw std::runtime_error("\"&rechne\" drew nothing");
  }
  const ExpectedPlot plot = session.Plot();
  const Pixel centre = plot.Marker(ExpectedPlot::DefaultNodes()[4]);
  const long plotArea = static_cast<long>(plot.Right() - plot.Left()) * (plot.Bottom() - plot.Top());

  // Every pointer position lies within 8 pixels of the node's start, so
  // two of them are never as far apart as the pick radius (one y unit,
  // 23 pixels here): the node follows whichever motions the program draws.
  // Screen coordinates: xdotool sends them without asking the server
  // where the window is first, which is quicker.
  const auto client = session.X().Geometry(session.MainWindow());
  std::vector<std::string> command{
      "xdotool",   "mousemove", std::to_string(client->x + centre.x), std::to_string(client->y + centre.y),
      "mousedown", "1"};
  Pixel last{};
  for (int k = 1; k <= 1000; ++k) {
    const double angle = 2.0 * 3.14159265358979 * k / 25.0;
    last = {centre.x + static_cast<int>(std::lround(8.0 * std::cos(angle))) - 8,
            centre.y + static_cast<int>(std::lround(8.0 * std::sin(angle)))};
    command.insert(command.end(),
                   {"mousemove", std::to_string(client->x + last.x), std::to_string(client->y + last.y)});
  }
  command.insert(command.end(), {"mouseup", "1"});

  RedrawWatch watch(session.X().Get(), session.MainWindow(), plotArea);

  Result result;
  ChildProcess::Options options;
  options.environment["DISPLAY"] = session.Screen().DisplayName();
  const auto start = Clock::now();
  ChildProcess sender(command, options);
  while (sender.Running()) {
    result.redrawsDuring += watch.Drain();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  const auto sent = Clock::now();
  result.sendMs = Ms(sent - start);
  result.redrawsDuring += watch.Drain();

  const XConnection::Rect spot{last.x - 6, last.y - 6, 13, 13};
  auto lastRedraw = sent;
  while (Clock::now() - sent < std::chrono::seconds(20)) {
    const int redraws = watch.Drain();
    if (redraws > 0) {
      result.redrawsAfter += redraws;
      lastRedraw = Clock::now();
    }
    if (result.lastVisibleMs < 0.0) {
      const Image shot = session.X().Capture(session.MainWindow(), spot);
      if (ExpectedPlot::HasMarkerAt(shot, {6, 6})) {
        result.lastVisibleMs = Ms(Clock::now() - sent);
      }
    } else if (Clock::now() - lastRedraw > std::chrono::milliseconds(500)) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  result.quietMs = Ms(lastRedraw - sent);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  bool withWindowManager = false;
  int runs = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--wm") {
      withWindowManager = true;
    } else {
      runs = std::max(1, std::atoi(argv[i]));
    }
  }
  std::vector<double> visible;
  try {
    for (int run = 1; run <= runs; ++run) {
      const Result r = RunOnce(withWindowManager);
      std::printf(
          "drag run %d: 1000 motions sent in %.0f ms; redraws: %d while sending, %d after the last motion "
          "(the last %.1f ms after it); last position on screen after %.1f ms\n",
          run, r.sendMs, r.redrawsDuring, r.redrawsAfter, r.quietMs, r.lastVisibleMs);
      std::fflush(stdout);
      visible.push_back(r.lastVisibleMs);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "drag_bench: %s\n", error.what());
    return 1;
  }
  std::sort(visible.begin(), visible.end());
  std::printf("drag: median time from the last motion to its position on screen: %.1f ms\n",
              visible[visible.size() / 2]);
  return 0;
}
