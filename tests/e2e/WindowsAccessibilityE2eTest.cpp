// The Windows program as another process reads it, under Wine: the plot as
// a screen reader reads it through Active Accessibility while real keys edit
// the plot (its role, name and description, and the accessible focus it
// takes while a node is selected and gives back to the focused button
// afterwards), and the texts of a message box as its windows give them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AccessibilityReader.h"
#include "ChildProcess.h"
#include "Codepage1252.h"
#include "CurveSamples.h"
#include "PlotDescription.h"
#include "PointSet.h"
#include "SessionTest.h"

namespace {

using std::chrono::milliseconds;

constexpr long kRoleGraphic = 0x28;  // ROLE_SYSTEM_GRAPHIC

// The plot's description for these nodes, in UTF-8.
std::string Described(PointSet points, int selected) {
  auto samples = std::make_unique<CurveSamples>();
  SampleCurve(points, *samples);
  return fw::Codepage1252::ToUtf8(PlotDescription::Description(points, *samples, selected));
}

class WindowsAccessibilityTest : public SessionTest {
 protected:
  void SetUp() override {
    if (!UnderWine() || !AccessibilityReader::Available()) {
      GTEST_SKIP() << "Active Accessibility is the Windows program's; its reader is built beside it";
    }
  }
};

// Each key is pressed once the reader has seen what the one before did.
TEST_F(WindowsAccessibilityTest, ScreenReaderFollowsTheKeyboardEdits) {
  PolykurvSession& session = Start();
  AccessibilityReader reader(session);

  // Before "rechne", in words whose quotation marks code page 1252 has and
  // Latin-1 has not.
  const std::optional<AccessibilityReader::Object> start = reader.WaitFor("ready");
  ASSERT_TRUE(start.has_value());
  EXPECT_EQ(start->role, kRoleGraphic);
  EXPECT_EQ(start->name, "Leeres Diagramm");
  EXPECT_EQ(start->description,
            "Noch keine Kurve. \xE2\x80\x9E"
            "rechne\xE2\x80\x9C setzt f\xC3\xBC"
            "nf Knoten und zeichnet die Kurve durch sie.");
  EXPECT_FALSE(start->focused);

  PointSet nodes{};
  nodes.LoadDefaultPoints();
  const int third = nodes.IndexFromLeft(2);
  PointSet moved = nodes;
  moved.MovePoint(third, nodes.x[third] + 0.1, nodes.y[third]);
  const std::string kFiveNodes = "Interpolationskurve durch 5 Knoten";
  struct Step {
    const char* keys;
    // The event the keys must raise, at which the reader reads the plot.
    const char* event;
    std::string description;
    bool focused;
  };
  const Step steps[] = {
      {"r", "description plot", Described(nodes, NO_POINT), false},
      // A selected node takes the accessible focus to the plot ...
      {"3", "focus plot", Described(nodes, third), true},
      // ... whose description, while it keeps the focus, is each step's
      // sentence alone, a refusal's too, and all of it again on I ...
      {"ctrl+Right", "description plot", "Knoten 3 nach x 0,1, y -8,0 verschoben.", true},
      {"9", "description plot", "Kein Knoten 9: es gibt nur 5 Knoten.", true},
      {"i", "description plot", Described(moved, third), true},
      // ... which the system moves on with the keyboard focus, and which
      // the next edit takes back, saying all of it ...
      {"Tab", "focus Button &beenden", Described(moved, third), false},
      {"ctrl+Left", "focus plot", Described(nodes, third), true},
      // ... and gives back to the focused button when nothing is selected.
      {"0", "focus Button &beenden", Described(nodes, NO_POINT), false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    session.Key(step.keys);
    const std::optional<AccessibilityReader::Object> plot = reader.WaitFor(step.event);
    ASSERT_TRUE(plot.has_value());
    EXPECT_EQ(plot->role, kRoleGraphic);
    EXPECT_EQ(plot->name, kFiveNodes);
    EXPECT_EQ(plot->description, step.description);
    EXPECT_EQ(plot->focused, step.focused);
  }
}

// The texts of the program's windows titled "Polykurv" as window_texts.exe
// (tests/win32/WindowTexts.cpp), run beside the program, reads them from
// their windows: for each window, the texts of its controls.
class WindowTextsTest : public SessionTest {
 protected:
  using Controls = std::vector<std::string>;  // "CLASS\tTEXT" each

  void SetUp() override {
    m_command = ProgramCommand::FromEnvironment().Beside("window_texts.exe");
    if (m_command.empty()) {
      GTEST_SKIP() << "the Windows program's windows are read by window_texts.exe, built beside it";
    }
    m_command.emplace_back(PolykurvSession::kTitle);
  }

  std::vector<Controls> Read() {
    const std::string log = (m_session->Screen().WorkDir() / "window-texts.log").string();
    ChildProcess::Options options;
    options.environment["DISPLAY"] = m_session->Screen().DisplayName();
    options.outputFile = log;
    std::vector<Controls> windows;
    // Each read is a start of a program under Wine, which an emulator makes slow.
    if (ChildProcess::Run(m_command, options, m_session->Patience(60000)) != 0) {
      return windows;
    }
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      // Wine's C runtime ends lines as Windows does.
      if (!line.empty() && line.back() == '\r') {
        line.pop_back();
      }
      if (line == "window") {
        windows.emplace_back();
      } else if (const std::size_t tab = line.find('\t'); !windows.empty() && tab != std::string::npos) {
        windows.back().push_back(line.substr(tab + 1));  // without the control's id
      }
    }
    return windows;
  }

  std::vector<std::string> m_command;
};

// The help error box holds the whole sentence, with its full stop.  (Wine 8
// draws the box's one line of text a few pixels wider than it makes the
// control, so the full stop is cut off on the screen; the program's own
// text is the sentence.)
TEST_F(WindowTextsTest, HelpErrorBoxHoldsTheWholeSentence) {
  PolykurvSession& session = Start();
  session.Key("F1");
  const std::optional<Window> box = session.WaitForWindow(PolykurvSession::kTitle, session.Patience(5000));
  ASSERT_TRUE(box.has_value()) << "no message box titled \"Polykurv\"";
  // The box is the window with an "OK" button.
  const auto isBox = [](const Controls& controls) {
    return std::find(controls.begin(), controls.end(), "Button\tOK") != controls.end();
  };
  std::vector<Controls> windows;
  auto found = windows.end();
  for (const auto deadline = std::chrono::steady_clock::now() + session.Patience(5000);;
       std::this_thread::sleep_for(milliseconds(50))) {
    windows = Read();
    found = std::find_if(windows.begin(), windows.end(), isBox);
    if (found != windows.end() || std::chrono::steady_clock::now() >= deadline) {
      break;
    }
  }
  ASSERT_NE(found, windows.end()) << "window_texts.exe found no box with an OK button";
  EXPECT_NE(std::find(found->begin(), found->end(), "Static\tDie Hilfe konnte nicht aufgerufen werden."), found->end())
      << "the box's controls: " << ::testing::PrintToString(*found);

  session.Key("Return");
  ASSERT_TRUE(session.WaitForWindowGone(*box, session.Patience(5000))) << "the box stayed";
  session.WaitForFocus(session.Patience(5000));
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

}  // namespace
