// The tail of the drag's frame times on Linux: the real program on its own
// virtual screen of 1920 x 1080, "&rechne" pressed, the left button held on
// the last node, and STEPS pointer motions, each sent once the one before is
// on the screen, that move the node up and down by a pixel.
//
// For each motion, the time from sending it to the X server to the server's
// report (X DAMAGE) that the program's redraw reached the window's pixels:
// median, p95, p99 and the largest, and how many missed their 60 Hz slot
// (took longer than 1/60 s).  The motions are pointer warps, which the server
// turns into motion events as from the mouse, without a process of xdotool's
// per motion in the time measured.  The machine's load average stands
// beside them.  The web build's figures of the same scenario come from
// bench/WebDragTail.mjs (both in bench/tail.sh).
//
// Usage: drag_tail_bench [steps]   (default 2000; the program is found as in
// the end-to-end tests: POLYKURV_E2E_COMMAND)

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <vector>

#include "ExpectedPlot.h"
#include "PolykurvSession.h"
#include "RedrawWatch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kSlotMs = 1000.0 / 60.0;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::vector<double> LoadAverage() {
  double load[3] = {0.0, 0.0, 0.0};
  getloadavg(load, 3);
  return {load[0], load[1], load[2]};
}

}  // namespace

int main(int argc, char** argv) {
  const int steps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
  try {
    PolykurvSession session({1920, 1080}, false);
    Display* display = session.X().Get();
    const Image before = session.Capture();
    session.Key("r");
    if (session.WaitForChange(before).Empty()) {
      throw std::runtime_error("\"&rechne\" drew nothing");
    }
    const ExpectedPlot plot = session.Plot();
    const ExpectedPlot::Pixel node = plot.Marker(ExpectedPlot::DefaultNodes()[4]);
    const long plotArea = static_cast<long>(plot.Right() - plot.Left()) * (plot.Bottom() - plot.Top());
    const auto client = session.X().Geometry(session.MainWindow());
    if (!client) {
      throw std::runtime_error("the main window is gone");
    }
    const int x = client->x + node.x;
    const int y = client->y + node.y;
    session.Xdotool({"mousemove", std::to_string(x), std::to_string(y), "mousedown", "1"});

    RedrawWatch watch(display, session.MainWindow(), plotArea);
    const std::vector<double> loadBefore = LoadAverage();
    std::vector<double> frames;
    int lost = 0;
    // A few steps first, as in the web build's figures.
    for (int i = -20; i < steps; ++i) {
      const auto sent = Clock::now();
      XWarpPointer(display, None, session.X().Root(), 0, 0, 0, 0, x, y + ((i + 1) % 2 == 0 ? 0 : 1));
      XFlush(display);
      if (!watch.WaitForRedraw(sent + std::chrono::seconds(1))) {
        ++lost;
      } else if (i >= 0) {
        frames.push_back(Ms(Clock::now() - sent));
      }
    }
    session.Xdotool({"mouseup", "1"});
    const std::vector<double> loadAfter = LoadAverage();

    if (frames.empty()) {
      throw std::runtime_error("no motion was drawn");
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) {
      return frames[std::min(frames.size() - 1, static_cast<std::size_t>(static_cast<double>(frames.size()) * q))];
    };
    const auto missed = std::count_if(frames.begin(), frames.end(), [](double f) { return f > kSlotMs; });
    std::printf("== Linux: %zu drag steps on Xvfb 1920x1080 (%d motions not drawn within a second)\n", frames.size(),
                lost);
    std::printf(
        "motion event to pixels on the X server: median %7.2f ms  p95 %7.2f ms  p99 %7.2f ms  max %7.2f ms; "
        "%ld of %zu frames missed their 60 Hz slot (%.1f ms)\n",
        at(0.5), at(0.95), at(0.99), frames.back(), static_cast<long>(missed), frames.size(), kSlotMs);
    std::printf("load average (1, 5, 15 min): %.2f %.2f %.2f before, %.2f %.2f %.2f after\n", loadBefore[0],
                loadBefore[1], loadBefore[2], loadAfter[0], loadAfter[1], loadAfter[2]);
    // For bench/tail.sh's table.
    std::printf("tail: %.2f %.2f %.2f %ld\n", at(0.5), at(0.95), at(0.99), static_cast<long>(missed));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "drag_tail_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
