// The Windows program's plot as a screen reader in another process reads it
// through Active Accessibility, under Wine, while real keys edit the plot:
// its role, name and description, and the accessible focus it takes while a
// node is selected and gives back to the focused button afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "AccessibilityReader.h"
#include "Codepage1252.h"
#include "CurveSamples.h"
#include "PlotDescription.h"
#include "PointSet.h"
#include "SessionTest.h"

namespace {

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

}  // namespace
