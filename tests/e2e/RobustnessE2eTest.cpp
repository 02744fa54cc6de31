// End-to-end tests of bad environments and clumsy users: the real program,
// real input, real screenshots, and what it says when it cannot go on.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "E2eTest.h"
#include "ExpectedPlot.h"
#include "PlotChecks.h"
#include "PolykurvSession.h"
#include "ProgramCommand.h"
#include "VirtualScreen.h"

namespace {

using std::chrono::milliseconds;
using Pixel = ExpectedPlot::Pixel;
using Node = ExpectedPlot::Node;
using Environment = std::map<std::string, std::optional<std::string>>;

class RobustnessTest : public E2eTest {
 protected:
  void Mouse(const std::vector<std::string>& args) {
    std::vector<std::string> command = args;
    for (std::size_t i = 0; i < command.size(); ++i) {
      if (command[i] == "WINDOW") command[i] = std::to_string(m_session->MainWindow());
    }
    m_session->Xdotool(command);
  }

  void MoveTo(Pixel at) { m_session->Xdotool(m_session->MoveTo(at)); }
  void Press(Pixel at) {
    std::vector<std::string> args = m_session->MoveTo(at);
    args.insert(args.end(), {"mousedown", "1"});
    m_session->Xdotool(args);
  }

  // The pointer crosses the plot with no button held: nothing may change.
  void ExpectNoStuckDrag(const ExpectedPlot& plot) {
    const Image before = m_session->Settle();
    for (const Node& node : ExpectedPlot::DefaultNodes()) {
      const Pixel at = plot.ToPixel(node.x, node.y);
      MoveTo({at.x + 3, at.y + 3});
      MoveTo({at.x + 3, at.y - 8});
    }
    EXPECT_EQ(m_session->Settle(), before) << "the pointer moved nodes without a button held";
  }
};

// What the program wrote and how it ended, when it cannot show its window.
struct Ending {
  std::optional<int> status;
  std::vector<std::string> lines;
};

Ending RunWithoutWindow(const Environment& environment, const std::filesystem::path& scratch) {
  const ProgramCommand command = ProgramCommand::FromEnvironment();
  ChildProcess::Options options;
  options.environment = environment;
  options.environment["WAYLAND_DISPLAY"] = std::nullopt;
  options.outputFile = (scratch / "output.log").string();
  Ending ending;
  ending.status = ChildProcess::Run(command.argv, options, milliseconds(10000));
  std::ifstream in(options.outputFile);
  for (std::string line; std::getline(in, line);) {
    ending.lines.push_back(line);
  }
  return ending;
}

void ExpectOneLineAndFailure(const Ending& ending) {
  ASSERT_TRUE(ending.status.has_value()) << "still running after 10 s";
  EXPECT_GT(*ending.status, 0) << "exit status (negative: killed by a signal)";
  std::ostringstream all;
  for (const std::string& line : ending.lines) all << line << "\n";
  ASSERT_EQ(ending.lines.size(), 1u) << all.str();
  EXPECT_EQ(ending.lines[0].rfind("Polykurv: ", 0), 0u) << "the program's own words: " << ending.lines[0];
}

std::filesystem::path ScratchDir() {
  char pattern[] = "/tmp/polykurv-e2e-XXXXXX";
  if (mkdtemp(pattern) == nullptr) {
    throw std::runtime_error("cannot create a scratch directory");
  }
  return pattern;
}

// ---------------------------------------------------------------------------
// Faults that outside probes found.

// A marker is centred on its node, so next to the frame it reaches a few
// pixels outside the plot box, where the next frame's white fill does not.
// After the node has been dragged onto the left frame line and "&rechne"
// has brought back the default nodes, the picture must be the one of the
// first "&rechne", to the pixel.
TEST_F(RobustnessTest, ANodeDraggedOntoTheFrameLeavesNoPixelsBehind) {
  PolykurvSession& session = Start();
  const Image first = Rechne();
  const ExpectedPlot plot = session.Plot();
  const Pixel from = plot.Marker(ExpectedPlot::DefaultNodes()[0]);
  const Pixel to{plot.Left() + 1, from.y};
  // Steps well within the pick-up radius of unitY pixels.
  const int steps = std::max(4, (from.x - to.x) / std::max(plot.UnitY() / 2, 1) + 1);
  session.Drag(from, to, steps);
  const Image dragged = session.Settle();
  ASSERT_TRUE(ExpectedPlot::HasMarkerAt(dragged, to)) << "the node did not follow onto the frame";
  EXPECT_TRUE(dragged.IsBlack(plot.Left() - 3, to.y)) << "the marker reaches outside the frame";

  session.Key("r");
  ExpectRepainted(session.WaitForChange(dragged), first, plot);
}

// ---------------------------------------------------------------------------
// Bad environments.

TEST_F(RobustnessTest, LosingTheDisplayEndsTheProgramAtOnceWithOneLine) {
  PolykurvSession& session = Start();
  Rechne();
  session.StopServer();
  const std::optional<int> status = session.WaitForExit(session.Patience(5000));
  ASSERT_TRUE(status.has_value()) << "still running 5 s after the display went";
  EXPECT_NE(*status, 0) << session.Output();
  if (session.Command().underWine) {
    return;  // the words are Wine's own
  }
  EXPECT_GT(*status, 0) << "exit status (negative: killed by a signal)";
  std::istringstream output(session.Output());
  std::vector<std::string> lines;
  for (std::string line; std::getline(output, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u) << session.Output();
  EXPECT_EQ(lines[0].rfind("Polykurv: ", 0), 0u) << lines[0];
}

// Without a usable display the program says so in one line, in its own
// words, and fails at once: whether no display is named, the name is empty,
// no server is there, the display's socket has nobody listening on it, or
// its host does not exist.
enum class DisplayFault { kUnset, kEmpty, kNoServer, kRefused, kNoSuchHost };

struct BadDisplay {
  const char* name;
  DisplayFault fault;
};

void PrintTo(const BadDisplay& display, std::ostream* out) { *out << display.name; }

class BadDisplayTest : public ::testing::TestWithParam<BadDisplay> {
 protected:
  void SetUp() override {
    if (ProgramCommand::FromEnvironment().underWine) {
      GTEST_SKIP() << "without a display Wine reports, not the program";
    }
    m_scratch = ScratchDir();
  }
  void TearDown() override {
    if (m_socket >= 0) {
      close(m_socket);
      unlink(m_socketPath.c_str());
    }
    if (!m_scratch.empty()) {
      std::filesystem::remove_all(m_scratch);
    }
  }

  // The value of DISPLAY for the fault; nothing for an unset one.
  std::optional<std::string> Display() {
    switch (GetParam().fault) {
      case DisplayFault::kUnset:
        return std::nullopt;
      case DisplayFault::kEmpty:
        return std::string();
      case DisplayFault::kNoServer:
        return VirtualScreen::UnusedDisplayName();
      case DisplayFault::kNoSuchHost:
        return std::string("polykurv-no-such-host.invalid:0");
      case DisplayFault::kRefused:
        break;
    }
    const std::string name = VirtualScreen::UnusedDisplayName();
    m_socketPath = "/tmp/.X11-unix/X" + name.substr(1);
    std::filesystem::create_directories("/tmp/.X11-unix");
    m_socket = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_socketPath.c_str());
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ADD_FAILURE() << "cannot bind " << m_socketPath;
    }
    return name;
  }

  std::filesystem::path m_scratch;
  int m_socket = -1;
  std::string m_socketPath;
};

TEST_P(BadDisplayTest, GivesOneLineAndFailure) {
  ExpectOneLineAndFailure(RunWithoutWindow({{"DISPLAY", Display()}}, m_scratch));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, BadDisplayTest,
    ::testing::Values(BadDisplay{"Unset", DisplayFault::kUnset}, BadDisplay{"Empty", DisplayFault::kEmpty},
                      BadDisplay{"NoServer", DisplayFault::kNoServer}, BadDisplay{"Refused", DisplayFault::kRefused},
                      BadDisplay{"NoSuchHost", DisplayFault::kNoSuchHost}),
    [](const ::testing::TestParamInfo<BadDisplay>& display) { return std::string(display.param.name); });

// With fontconfig configured to know no font at all, no text can be drawn:
// the program says so in its own words before any window appears.
TEST(BadFontsTest, NoFontAtAllGivesOneLineAndFailure) {
  if (ProgramCommand::FromEnvironment().underWine) {
    GTEST_SKIP() << "Wine brings its own fonts";
  }
  VirtualScreen screen({640, 480}, false);
  const std::filesystem::path config = screen.WorkDir() / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  ExpectOneLineAndFailure(
      RunWithoutWindow({{"DISPLAY", screen.DisplayName()}, {"FONTCONFIG_FILE", config.string()}}, screen.WorkDir()));
}

// Without a monospaced font the program falls back to another font without
// a word, and the picture is complete: instructions, labels and plot.
TEST_F(RobustnessTest, WithoutAMonospacedFontThePictureIsComplete) {
  if (ProgramCommand::FromEnvironment().underWine) {
    GTEST_SKIP() << "Wine brings its own fonts";
  }
  const std::filesystem::path scratch = ScratchDir();
  const std::filesystem::path config = scratch / "fonts.conf";
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>/usr/share/fonts</dir>\n  <cachedir>"
                        << (scratch / "cache").string()
                        << "</cachedir>\n  <selectfont><rejectfont>\n"
                           "    <pattern><patelt name=\"spacing\"><int>100</int></patelt></pattern>\n"
                           "    <glob>*Mono*</glob><glob>*mono*</glob><glob>*Cour*</glob>\n"
                           "  </rejectfont></selectfont>\n</fontconfig>\n";
  PolykurvSession& session = Start({}, true, {{"FONTCONFIG_FILE", config.string()}});
  const Image image = Rechne();
  const ExpectedPlot plot = session.Plot();
  ExpectPlot(image, plot, ExpectedPlot::DefaultNodes());
  // The three instruction lines at (300, 5), (300, 15), (300, 25).
  int ink = 0;
  for (int y = 5; y < 37; ++y) {
    for (int x = 300; x < 700 && x < image.Width(); ++x) ink += image.IsBlack(x, y) ? 1 : 0;
  }
  EXPECT_GT(ink, 300) << "the instruction lines are missing";
  EXPECT_EQ(session.Output(), "") << "the fallback is silent";
  std::filesystem::remove_all(scratch);
}

// On a screen of 320 x 240 the plot has 4 pixels per y unit, too few for
// the probes between grid lines of the larger screens: the markers, the
// frame and the white cells are checked instead.
TEST_F(RobustnessTest, ATinyScreenShowsTheWholePlot) {
  PolykurvSession& session = Start({320, 240});
  const Image image = Rechne();
  const ExpectedPlot plot = session.Plot();
  ASSERT_GE(plot.UnitY(), 2) << "client area " << plot.OriginX() * 2 << " x " << plot.OriginY() * 2;
  for (const Node& node : ExpectedPlot::DefaultNodes()) {
    EXPECT_TRUE(plot.HasMarker(image, node)) << "node (" << node.x << ", " << node.y << ")";
  }
  // The right and bottom frame lines, but where the labels " 5" and "-20"
  // lie on them; the left and top ones may lie under the buttons.
  int misses = 0;
  for (int y = plot.Top(); y <= plot.Bottom(); ++y) {
    const bool label = y >= plot.OriginY() && y <= plot.OriginY() + 16;
    misses += label || image.IsBlack(plot.Right(), y) ? 0 : 1;
  }
  for (int x = plot.Left(); x <= plot.Right(); ++x) {
    misses += std::abs(x - plot.OriginX()) <= 25 || image.IsBlack(x, plot.Bottom()) ? 0 : 1;
  }
  EXPECT_EQ(misses, 0) << "frame pixels that are not black";
  int white = 0;
  for (int y = plot.Top() + 1; y < plot.Bottom(); ++y) {
    for (int x = plot.Left() + 1; x < plot.Right(); ++x) white += image.IsWhite(x, y) ? 1 : 0;
  }
  EXPECT_GT(white, (plot.Right() - plot.Left()) * (plot.Bottom() - plot.Top()) / 3) << "the white cells";
}

// ---------------------------------------------------------------------------
// Clumsy users.

// Without a window manager the window can be resized while the left button
// is held on a node.  Nothing breaks, the drag ends with the button, and
// "&rechne" draws the default plot for the new size.
TEST_F(RobustnessTest, ResizingDuringADrag) {
  PolykurvSession& session = Start({1280, 1024}, false);
  Rechne();
  const ExpectedPlot before = session.Plot();
  const Pixel node = before.Marker(ExpectedPlot::DefaultNodes()[4]);
  Press(node);
  for (int step = 1; step <= 3; ++step) MoveTo({node.x, node.y - step * 4});
  Mouse({"windowsize", "--sync", "WINDOW", "900", "700"});
  for (int step = 4; step <= 6; ++step) MoveTo({node.x, node.y - step * 4});
  Mouse({"mouseup", "1"});
  session.Settle();
  const ExpectedPlot after = session.Plot();
  ASSERT_EQ(after.OriginX(), 450) << "the window was not resized";
  ExpectNoStuckDrag(after);
  ExpectPlot(Rechne(), after, ExpectedPlot::DefaultNodes());
}

// "&rechne" by its key while a node is dragged: the defaults come back,
// the drag goes on under the rules, and ends with the button.
TEST_F(RobustnessTest, RechneDuringADrag) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  const Pixel node = plot.Marker(ExpectedPlot::DefaultNodes()[3]);
  // The first move after the defaults are back must still be within the
  // pick-up radius (unitY pixels) of node 3's default place, four steps
  // away, whatever the size of the window.
  const int step = std::clamp((plot.UnitY() - 1) / 4, 1, 4);
  Press(node);
  for (int i = 1; i <= 3; ++i) MoveTo({node.x, node.y - i * step});
  const Image moved = session.Settle();
  session.Key("r");
  // The defaults are back before the pointer moves on: under Wine a key and
  // the moves after it may otherwise reach the program in another order.
  ASSERT_FALSE(session.WaitForChange(moved).Empty()) << "\"&rechne\" during the drag changed nothing";
  for (int i = 4; i <= 6; ++i) MoveTo({node.x, node.y - i * step});
  Mouse({"mouseup", "1"});
  // The last move took node 3 up to the pointer again.
  const Pixel last{node.x, node.y - 6 * step};
  EXPECT_TRUE(ExpectedPlot::HasMarkerAt(session.WaitForMarkerAt(last), last));
  ExpectNoStuckDrag(plot);
  const Image before = session.Capture();
  session.Key("r");
  ExpectPlot(session.WaitForChange(before), plot, ExpectedPlot::DefaultNodes());
}

// F1 pressed again and again: one help box at a time, and the program
// goes on once it is closed.
TEST_F(RobustnessTest, F1PressedRepeatedly) {
  PolykurvSession& session = Start();
  const Image plot = Rechne();
  session.Xdotool({"key", "--delay", "30", "F1", "F1", "F1", "F1", "F1"});
  const std::optional<Window> box = session.WaitForWindow(PolykurvSession::kTitle, session.Patience(5000));
  ASSERT_TRUE(box.has_value()) << "no message box";
  std::this_thread::sleep_for(session.Patience(500));
  int boxes = 0;
  for (const Window window : session.X().FindWindows(PolykurvSession::kTitle)) {
    boxes += window != session.MainWindow() ? 1 : 0;
  }
  EXPECT_EQ(boxes, 1) << "help boxes open at once";
  session.Key("Return");
  ASSERT_TRUE(session.WaitForWindowGone(*box, session.Patience(5000)));
  ExpectRepainted(session.Settle(), plot, session.Plot());
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

TEST_F(RobustnessTest, ManyInfoBoxesInARow) {
  PolykurvSession& session = Start();
  const Image plot = Rechne();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("info box number " + std::to_string(i + 1));
    const std::vector<Window> before = session.X().OverrideRedirectWindows();
    session.Key("alt+space");
    ASSERT_TRUE(session.WaitForPopup(before, session.Patience(5000)).has_value()) << "no menu";
    session.Key("o");
    const std::optional<Window> info = session.WaitForWindow(PolykurvSession::kInfoTitle, session.Patience(5000));
    ASSERT_TRUE(info.has_value());
    session.Key(i % 2 == 0 ? "Escape" : "Return");
    ASSERT_TRUE(session.WaitForWindowGone(*info, session.Patience(5000)));
    // The next Alt+Space must find the main window with the focus again.
    session.WaitForFocus(session.Patience(5000));
  }
  ExpectRepainted(session.Settle(), plot, session.Plot());
}

// Every redraw draws the instruction lines again over themselves without
// erasing them: after hundreds of edits they are, to the pixel, what the
// first plot drew, as text without antialiasing gives.
TEST_F(RobustnessTest, HundredsOfRedrawsLeaveTheInstructionLinesAsTheyWere) {
  PolykurvSession& session = Start();
  const Image first = Rechne();
  const ExpectedPlot plot = session.Plot();
  // Node 3 right and back a hundred times, then up by a grid line, which
  // shows when every key has been drawn.
  std::vector<std::string> keys{"key", "3"};
  for (int i = 0; i < 100; ++i) keys.insert(keys.end(), {"ctrl+Right", "ctrl+Left"});
  keys.emplace_back("ctrl+shift+Up");
  session.Xdotool(keys);
  Node moved = ExpectedPlot::DefaultNodes()[2];
  moved.y += 1.0;
  const Image last = session.WaitForMarkerAt(plot.Marker(moved));
  ASSERT_TRUE(ExpectedPlot::HasMarkerAt(last, plot.Marker(moved))) << "the edits were not all drawn";
  // The lines start at x = 300 and end above y = 45; a small window's plot
  // may cover the last, and its curve moved with the node.
  int changed = 0;
  for (int y = 0; y < std::min(45, plot.Top()); ++y) {
    for (int x = 290; x < first.Width(); ++x) changed += first.At(x, y) != last.At(x, y) ? 1 : 0;
  }
  EXPECT_EQ(changed, 0) << "pixels of the instruction lines changed with the redraws";
}

}  // namespace
