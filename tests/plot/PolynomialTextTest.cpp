// The box's text for node sets a class meets: every build must write these
// bytes (code page 1252: "\267" is the middle dot).  Random node sets are
// checked against exact rational arithmetic by polynomial_text_oracle.py.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "PolynomialText.h"

namespace {

// Nodes are appended in list order, so each test case fixes which slot holds which node, even when
// the x values are out of order.
PointSet Nodes(const std::vector<std::pair<double, double>>& nodes) {
  PointSet points{};
  for (const auto& [x, y] : nodes) {
    points.AppendPoint(x, y);
  }
  return points;
}

// Each case pairs a node set with the exact strings expected for the polynomial and its degree.
// These use a decimal comma, drop zero terms and write large coefficients with a power of ten.
TEST(PolynomialTextTest, NodeSetsAClassMeets) {
  struct Case {
    const char* name;
    PointSet points;
    std::string polynomial;
    std::string degree;
  } const cases[] = {
      {"the defaults", Nodes({{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}}),
       "p(x) = 0,00473016\267x^4 - 0,0249048\267x^3 + 1,14198\267x^2 - 0,22219\267x - 8", "Grad 4"},
      {"nine nodes close together, zigzag",
       Nodes({{0.0, -20.0},
              {0.025, 20.0},
              {0.05, -20.0},
              {0.075, 20.0},
              {0.1, -20.0},
              {0.125, 20.0},
              {0.15, -20.0},
              {0.175, 20.0},
              {0.2, -20.0}}),
       "p(x) = -8,32203\26710^11\267x^8 + 6,65763\26710^11\267x^7 - 2,18453\26710^11\267x^6 + "
       "3,78652\26710^10\267x^5 - 3,71371\26710^9\267x^4 + 2,0389\26710^8\267x^3 - 5,7214\26710^6\267x^2 + "
       "62415,2\267x - 20",
       "Grad 8"},
      {"the grid's corners", Nodes({{-5.0, -20.0}, {5.0, 20.0}, {-5.0 + 0.025, 20.0}}),
       "p(x) = -160\267x^2 + 4\267x + 4000", "Grad 2"},
      {"a straight line", Nodes({{-5.0, -20.0}, {0.0, 0.0}, {5.0, 20.0}}), "p(x) = 4\267x", "Grad 1"},
      {"a constant", Nodes({{-1.0, 3.0}, {2.0, 3.0}, {4.5, 3.0}}), "p(x) = 3", "Grad 0"},
      {"zero", Nodes({{-1.0, 0.0}, {2.0, 0.0}}), "p(x) = 0", "Grad 0"},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE labels any failure with the case name, and EXPECT_EQ lets both checks and all
    // later cases run.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PolynomialText::Polynomial(c.points), c.polynomial);
    EXPECT_EQ(PolynomialText::Degree(c.points), c.degree);
  }
}

TEST(PolynomialTextTest, TheBoxsWholeText) {
  // An empty set gives only a hint line instead of the node table.
  EXPECT_EQ(PolynomialText::Whole(PointSet{}), "Noch keine Knoten: \204rechne\223 setzt f\374nf Knoten.\r\n");
  PointSet points{};
  points.LoadDefaultPoints();
  // Slots out of order: the table goes from left to right.
  points.MovePoint(0, 4.5, 0.00005);
  EXPECT_EQ(PolynomialText::Whole(points),
            "Knoten von links nach rechts:\r\n"
            "Nr.\tx\ty\r\n"
            "1\t-0,5000\t-7,6000\r\n"
            "2\t0,0000\t-8,0000\r\n"
            "3\t2,0000\t-4,0000\r\n"
            "4\t4,0000\t9,0000\r\n"
            "5\t4,5000\t0,0001\r\n"
            "\r\n"
            "Interpolationspolynom:\r\n" +
                PolynomialText::Polynomial(points) + "\r\nGrad 4\r\n");
  // -0.00004 rounds to zero at four decimals and is printed without a sign, whereas -0.00005
  // rounds away from zero.
  EXPECT_EQ(PolynomialText::Coordinate(-0.00004), "0,0000") << "no minus before a zero";
  EXPECT_EQ(PolynomialText::Coordinate(-0.00005), "-0,0001") << "half away from zero";
}

}  // namespace
