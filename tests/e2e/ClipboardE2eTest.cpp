// Ctrl+C on Linux as other programs see it: the plot's picture and its
// numbers on the CLIPBOARD selection, read back by xclip in a process of its
// own, and kept by the desktop's clipboard manager (xfsettingsd's) after the
// program has ended.

#include <gtest/gtest.h>
// After GoogleTest, whose names Xlib's macros would replace.
#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Codepage1252.h"
#include "E2eTest.h"
#include "PointSet.h"
#include "PolynomialText.h"
#include "SessionBus.h"

namespace {

using Pixel = ExpectedPlot::Pixel;
using Clock = std::chrono::steady_clock;

// The box's text for the default nodes, as UTF-8.
std::string DefaultText() {
  PointSet nodes{};
  nodes.LoadDefaultPoints();
  return fw::Codepage1252::ToUtf8(PolynomialText::Whole(nodes));
}

// The part of a screenshot that shows the plot box: the frame's bold lines
// reach one logical pixel beyond the frame on each side.  `factor`: device
// pixels per logical pixel.
Image PlotBox(const Image& client, const ExpectedPlot& plot, int factor) {
  const int left = (plot.Left() - 1) * factor;
  const int top = (plot.Top() - 1) * factor;
  const int width = (plot.Right() + 2) * factor - left;
  const int height = (plot.Bottom() + 2) * factor - top;
  std::vector<std::uint32_t> pixels;
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) {
      pixels.push_back(client.At(x, y));
    }
  }
  return Image(width, height, std::move(pixels));
}

// How many pixels of two pictures of one size differ.
int Differences(const Image& a, const Image& b) {
  int differing = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      differing += a.At(x, y) == b.At(x, y) ? 0 : 1;
    }
  }
  return differing;
}

class ClipboardTest : public E2eTest {
 protected:
  void SetUp() override {
    if (UnderWine()) {
      GTEST_SKIP() << "Wine's clipboard is the Windows program's";
    }
  }

  // xclip's reading of the CLIPBOARD as `target`, or nothing if it
  // finds no such entry.
  std::optional<std::string> Read(const std::string& target) {
    const std::filesystem::path file = m_session->Screen().WorkDir() / "clipboard";
    ChildProcess::Options options;
    options.environment["DISPLAY"] = m_session->Screen().DisplayName();
    options.outputFile = file.string();
    const std::optional<int> status = ChildProcess::Run({"xclip", "-selection", "clipboard", "-t", target, "-o"},
                                                        options, m_session->Patience(10000));
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (status != 0) {
      return std::nullopt;
    }
    return bytes;
  }

  // Presses Ctrl+C and waits until the clipboard offers the copy's targets.
  std::string Copy() {
    m_session->Key("ctrl+c");
    const Clock::time_point deadline = Clock::now() + m_session->Patience(10000);
    std::optional<std::string> targets;
    while (Clock::now() < deadline) {
      targets = Read("TARGETS");
      if (targets && targets->find("image/png") != std::string::npos) {
        return *targets;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the clipboard offers no picture; its targets: " << targets.value_or("(none)");
    return {};
  }

  // The copied picture, decoded.
  Image ReadPicture() {
    const std::optional<std::string> png = Read("image/png");
    if (!png) {
      ADD_FAILURE() << "no image/png on the clipboard";
      return {};
    }
    const std::filesystem::path file = m_session->Screen().WorkDir() / "copied.png";
    std::ofstream(file, std::ios::binary) << *png;
    return Image::LoadPng(file.string());
  }

  void ExpectText() {
    const std::string text = DefaultText();
    EXPECT_EQ(Read("UTF8_STRING").value_or("(none)"), text);
    EXPECT_EQ(Read("text/plain;charset=utf-8").value_or("(none)"), text);
  }
};

// The picture is the plot box as the screen shows it, pixel for pixel; a
// selected node's outline is the keyboard's, not the plot's, and stays out.
struct CopyCase {
  const char* name;
  const char* selectFirst;  // keys that select a node before the copy, or none
};

class CopyTest : public ClipboardTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(CopyTest, PutsThePlotBoxAndItsNumbersOnTheClipboard) {
  PolykurvSession& session = Start();
  Image screen = Rechne();
  const ExpectedPlot plot = session.Plot();
  const std::vector<ExpectedPlot::Node> nodes = ExpectedPlot::DefaultNodes();
  if (GetParam().selectFirst != nullptr) {
    session.Key(GetParam().selectFirst);
    screen = session.WaitForChange(screen);
    ASSERT_TRUE(plot.HasSelectionMark(screen, nodes[2]));
  }
  const std::string targets = Copy();
  for (const char* target : {"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "image/png"}) {
    EXPECT_NE(targets.find(target), std::string::npos) << target << " is not offered: " << targets;
  }
  const Image copied = ReadPicture();
  if (GetParam().selectFirst != nullptr) {
    // The screen shows the outline again after the copy; without it, the
    // plot is the copied picture.
    EXPECT_TRUE(plot.HasSelectionMark(session.Capture(), nodes[2]));
    session.Key("0");
    screen = session.WaitForChange(screen);
    ASSERT_TRUE(plot.LacksSelectionMark(screen, nodes[2]));
  }
  const Image expected = PlotBox(screen, plot, 1);
  ASSERT_EQ(copied.Width(), expected.Width());
  ASSERT_EQ(copied.Height(), expected.Height());
  EXPECT_EQ(Differences(copied, expected), 0);
  ExpectText();
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Selections, CopyTest,
                         ::testing::Values(CopyCase{"NothingSelected", nullptr}, CopyCase{"NodeSelected", "3"}),
                         [](const ::testing::TestParamInfo<CopyCase>& copy) { return std::string(copy.param.name); });

// On a screen at twice the density the picture has the screen's pixels:
// twice as many each way.
TEST_F(ClipboardTest, CopiesTheDisplaysPixelsAtTwiceTheScale) {
  VirtualScreen::Options options;
  options.resources = "Xft.dpi:\t192\n";
  PolykurvSession& session = Start({2560, 2048}, options);
  const Image screen = Rechne();
  const ExpectedPlot plot((screen.Width() + 1) / 2, (screen.Height() + 1) / 2);
  Copy();
  const Image copied = ReadPicture();
  const Image expected = PlotBox(screen, plot, 2);
  EXPECT_EQ(copied.Width(), 2 * (plot.Right() - plot.Left() + 3));
  ASSERT_EQ(copied.Width(), expected.Width());
  ASSERT_EQ(copied.Height(), expected.Height());
  EXPECT_EQ(Differences(copied, expected), 0);
  ExpectText();
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

// The end of the program with its copy on the clipboard: the desktop's
// clipboard manager keeps the copy, and a manager that never answers keeps
// nobody waiting.
class ProgramEndTest : public ClipboardTest {
 protected:
  // Whether someone owns the CLIPBOARD_MANAGER selection.
  bool ManagerRuns(XConnection& x) {
    return XGetSelectionOwner(x.Get(), XInternAtom(x.Get(), "CLIPBOARD_MANAGER", False)) != None;
  }

  // The session with xfsettingsd as the clipboard manager, on a session
  // bus of its own for its settings.
  PolykurvSession& StartWithManager() {
    m_bus = std::make_unique<SessionBus>();
    m_session = std::make_unique<PolykurvSession>(
        VirtualScreen::Size{}, VirtualScreen::Options{}, Environment{}, [this](VirtualScreen& screen) {
          ChildProcess::Options options;
          options.environment = m_bus->Environment();
          options.environment["DISPLAY"] = screen.DisplayName();
          options.outputFile = (screen.WorkDir() / "xfsettingsd.log").string();
          m_manager =
              std::make_unique<ChildProcess>(std::vector<std::string>{"xfsettingsd", "--disable-wm-check"}, options);
          const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
          while (!ManagerRuns(screen.Connection()) && m_manager->Running() && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          }
        });
    return *m_session;
  }

  std::unique_ptr<SessionBus> m_bus;
  std::unique_ptr<ChildProcess> m_manager;
};

TEST_F(ProgramEndTest, ClipboardManagerKeepsTheCopy) {
  PolykurvSession& session = StartWithManager();
  ASSERT_TRUE(ManagerRuns(session.X())) << "xfsettingsd took no CLIPBOARD_MANAGER";
  Rechne();
  Copy();
  const std::optional<std::string> png = Read("image/png");
  ASSERT_TRUE(png.has_value());
  session.Key("Escape");
  ASSERT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
  // The program is gone: the manager answers now.
  ExpectText();
  EXPECT_EQ(Read("image/png"), png);
}

enum class Manager { Absent, Silent };

class UnansweredEndTest : public ProgramEndTest, public ::testing::WithParamInterface<Manager> {};

TEST_P(UnansweredEndTest, EndsAtOnce) {
  PolykurvSession& session = Start();
  XConnection& x = session.X();
  if (GetParam() == Manager::Silent) {
    // The test's own connection owns the selection and never reads the
    // program's request.
    const Window manager = XCreateSimpleWindow(x.Get(), DefaultRootWindow(x.Get()), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(x.Get(), XInternAtom(x.Get(), "CLIPBOARD_MANAGER", False), manager, CurrentTime);
    XSync(x.Get(), False);
  }
  ASSERT_EQ(ManagerRuns(x), GetParam() == Manager::Silent);
  Rechne();
  Copy();
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Managers, UnansweredEndTest, ::testing::Values(Manager::Absent, Manager::Silent),
                         [](const ::testing::TestParamInfo<Manager>& manager) {
                           return std::string(manager.param == Manager::Absent ? "NoManager" : "SilentManager");
                         });

}  // namespace
