// The plot in words: the numbers as a German reader says them, the nodes
// from left to right, the stretches where the curve leaves the plot, and the
// sentences of each change.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CurveSamples.h"
#include "PlotDescription.h"
#include "PointSet.h"

namespace {

// The cases round to one decimal and put a comma before it: 0.25 gives "0,3" and -0.25 gives
// "-0,3", so halves go away from zero, and -0.04 gives "0,0" with no minus sign.
TEST(PlotDescriptionTest, NumbersHaveOneDecimalAndADecimalComma) {
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {0.0, "0,0"},
      {-0.0, "0,0"},
      {4.0, "4,0"},
      {-7.6, "-7,6"},
      {0.25, "0,3"},
      {-0.25, "-0,3"},
      {-0.04, "0,0"},
      {0.05, "0,1"},
      {19.96, "20,0"},
      {-19.99, "-20,0"},
      {88.0 / 85.0, "1,0"},
      {-50.0 / 15.0, "-3,3"},
      {4.449999, "4,4"},
      {-4.45, "-4,5"},
      // Just below 0.15 as a double, but 1.5 exactly once times ten.
      {0.15, "0,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PlotDescription::Number(c.value), c.text);
  }
}

// Sample fills m_samples from m_points through SampleCurve; Flat and Set write samples directly,
// so a test can shape the curve without choosing nodes.
class PlotDescriptionFixture : public ::testing::Test {
 public:
  PointSet m_points{};
  CurveSamples m_samples{};

  void Sample() { SampleCurve(m_points, m_samples); }
  // Samples of a flat curve at y; Set() then puts samples [first, last] at `value`.
  void Flat(double y) {
    // Sample i lies at x (i - 500) * 0.01, so sample 250 is at -2.5, sample 870 at 3.7 and sample
    // 1000 at 5.0.
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
      m_samples.X[i] = static_cast<double>(i - 500) * 0.01;
      m_samples.Y[i] = y;
    }
  }
  // Both ends are inclusive: Set(870, 1000, v) writes 131 samples.
  void Set(int first, int last, double value) {
    for (int i = first; i <= last; ++i) {
      m_samples.Y[i] = value;
    }
  }
};

// With no nodes and no sampling, both the name and the description still have a fixed text.
TEST_F(PlotDescriptionFixture, BeforeTheFirstCurveTheEmptyPlotIsNamed) {
  EXPECT_EQ(PlotDescription::Name(m_points), "Leeres Diagramm");
  EXPECT_EQ(PlotDescription::Description(m_points, m_samples),
            "Noch keine Kurve. \204rechne\223 setzt f\374nf Knoten und zeichnet die Kurve durch sie.");
}

TEST_F(PlotDescriptionFixture, TheDefaultCurveIsDescribedNodeByNodeFromLeftToRight) {
  m_points.LoadDefaultPoints();
  // Out of order in the set: the description sorts them.
  m_points.RemovePoint(0);
  m_points.AppendPoint(-3.0, 4.0);
  Sample();
  EXPECT_EQ(PlotDescription::Name(m_points), "Interpolationskurve durch 5 Knoten");
  EXPECT_EQ(PlotDescription::Description(m_points, m_samples),
            "Sichtbar ist x von -5 bis 5 und y von -20 bis 20. 5 Knoten von links nach rechts: "
            "x -3,0, y 4,0; x -0,5, y -7,6; x 0,0, y -8,0; x 2,0, y -4,0; x 4,0, y 9,0. "
            "Die Kurve verl\344sst den sichtbaren Bereich nach oben f\374r x von -5,0 bis -4,5.");
}

// The two nodes only make the set non-empty; each case replaces the samples with Flat and Set, so
// the text about leaving the plot comes from the samples alone. The lambda keeps the text from
// "Die Kurve" on.
TEST_F(PlotDescriptionFixture, EveryStretchOutsideTheVisibleRangeIsNamedWithItsSide) {
  m_points.AppendPoint(0.0, 0.0);
  m_points.AppendPoint(1.0, 0.0);
  const auto outside = [this] {
    const std::string text = PlotDescription::Description(m_points, m_samples);
    return text.substr(text.find("Die Kurve"));
  };
  struct Case {
    const char* name;
    void (*shape)(PlotDescriptionFixture&);
    const char* text;
  } const cases[] = {
      {"inside", [](PlotDescriptionFixture&) {}, "Die Kurve bleibt ganz im sichtbaren Bereich."},
      {"touching the edges only from inside",
       [](PlotDescriptionFixture& f) {
         // Values one ulp inside plus and minus 20 still count as inside, so only a value of 20 or
         // beyond leaves the plot.
         f.Set(100, 100, std::nextafter(20.0, 0.0));
         f.Set(200, 200, std::nextafter(-20.0, 0.0));
       },
       "Die Kurve bleibt ganz im sichtbaren Bereich."},
      {"one sample above, below to the right end",
       [](PlotDescriptionFixture& f) {
         // A single sample at exactly 20 makes a stretch that starts and ends at x -2.5.
         f.Set(250, 250, 20.0);
         f.Set(870, 1000, -20.0);
       },
       "Die Kurve verl\344sst den sichtbaren Bereich nach oben f\374r x von -2,5 bis -2,5; "
       "nach unten f\374r x von 3,7 bis 5,0."},
      {"above straight into below",
       [](PlotDescriptionFixture& f) {
         // Samples 0 to 9 are above and 10 to 20 below, so the first stretch ends at x -4.91,
         // printed as -4,9, and the second runs from -4.9 to -4.8.
         f.Set(0, 9, 20.0);
         f.Set(10, 20, -20.0);
       },
       "Die Kurve verl\344sst den sichtbaren Bereich nach oben f\374r x von -5,0 bis -4,9; "
       "nach unten f\374r x von -4,9 bis -4,8."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Flat runs again for every case, so no shape carries over from the previous case.
    Flat(0.0);
    c.shape(*this);
    EXPECT_EQ(outside(), c.text);
  }
}

TEST_F(PlotDescriptionFixture, EachChangeHasItsShortSentence) {
  m_points.LoadDefaultPoints();
  EXPECT_EQ(PlotDescription::Computed(m_points), "Kurve durch 5 Knoten berechnet.");
  // The new node goes into slot 5; 88 / 85 and 10 / 3 print as 1,0 and 3,3.
  m_points.AppendPoint(88.0 / 85.0, 10.0 / 3.0);
  EXPECT_EQ(PlotDescription::Added({m_points.x[5], m_points.y[5]}, m_points),
            "Knoten bei x 1,0, y 3,3 hinzugef\374gt, jetzt 6 Knoten.");
  // The first removal moves slot 5 into slot 1 and the second moves (4, 9) into slot 1, leaving 4
  // nodes. Deleted takes the point it is given and the count now in the set.
  m_points.RemovePoint(1);
  m_points.RemovePoint(1);
  EXPECT_EQ(PlotDescription::Deleted({0.0, -8.0}, m_points), "Knoten bei x 0,0, y -8,0 gel\366scht, jetzt 4 Knoten.");
  EXPECT_EQ(PlotDescription::Moved({4.0, 9.0}, {3.46, -0.04}), "Knoten von x 4,0, y 9,0 nach x 3,5, y 0,0 verschoben.");
}

// The keyboard's sentences name a node by its number from the left, the
// number that selects it, whatever its slot.
TEST_F(PlotDescriptionFixture, TheKeyboardsSentencesNameNodesByTheirNumberFromTheLeft) {
  using Refusal = PlotDescription::Refusal;
  // Slots are now (-3, 4), (4, 9), (0, -8), (2, -4). From the left that is slots 0, 2, 3, 1, and
  // the sentences number them 1 to 4, so slot 1 is named node 4 and slot 2 node 2.
  m_points.LoadDefaultPoints();
  m_points.RemovePoint(1);  // (4, 9) takes slot 1
  const int third = 2;      // (0, -8), now the second from the left
  // The expected texts are all built once, before the loop, against this one four-node set.
  struct Case {
    std::string said;
    const char* text;
  } const cases[] = {
      {PlotDescription::Selected(m_points, 1), "Knoten 4 ausgew\344hlt: x 4,0, y 9,0."},
      {PlotDescription::Selected(m_points, NO_POINT), "Kein Knoten ausgew\344hlt."},
      {PlotDescription::MovedTo(m_points, third), "Knoten 2 nach x 0,0, y -8,0 verschoben."},
      {PlotDescription::Inserted(m_points, third),
       "Knoten 2 bei x 0,0, y -8,0 hinzugef\374gt und ausgew\344hlt, jetzt 4 Knoten."},
      {PlotDescription::DeletedAndSelected({-0.5, -7.6}, m_points, 0),
       "Knoten bei x -0,5, y -7,6 gel\366scht, jetzt 4 Knoten. Knoten 1 ausgew\344hlt: x -3,0, y 4,0."},
      {PlotDescription::Refused(Refusal::NoSelection, m_points, NO_POINT),
       "Kein Knoten ausgew\344hlt: die Tasten 1 bis 9 w\344hlen einen aus."},
      {PlotDescription::Refused(Refusal::Full, m_points, NO_POINT),
       "Kein Knoten hinzugef\374gt: es gibt schon 9 Knoten."},
      {PlotDescription::Refused(Refusal::Crowded, m_points, third),
       "Kein Knoten hinzugef\374gt: die breiteste L\374cke ist zu schmal."},
      {PlotDescription::Refused(Refusal::Band, m_points, third),
       "Knoten 2 nicht verschoben: zu nah an einem anderen Knoten."},
      {PlotDescription::Refused(Refusal::Edge, m_points, third), "Knoten 2 nicht verschoben: er steht schon am Rand."},
      {PlotDescription::Refused(Refusal::LastTwo, m_points, third),
       "Knoten 2 nicht gel\366scht: es bleiben mindestens 2 Knoten."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.said, c.text);
  }
  Sample();
  // Passing a slot adds a last sentence naming that node by its number from the left; rfind(". ")
  // + 2 cuts out that sentence.
  const std::string description = PlotDescription::Description(m_points, m_samples, third);
  EXPECT_EQ(description.substr(description.rfind(". ") + 2), "Ausgew\344hlt ist Knoten 2.");
  EXPECT_EQ(PlotDescription::Description(m_points, m_samples).find("Ausgew"), std::string::npos);
}

}  // namespace
