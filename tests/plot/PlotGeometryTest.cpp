/*
 * Checks PlotGeometry: ComputeFromClient derives the origin and the pixels per unit from the
 * client size, and the box edges, the inside test, both coordinate conversions and the distance
 * weight follow from those four integers. The cases fit an origin at half the client size and
 * units of width / 12 and height / 45 with integer division, and a box reaching 5 units either
 * side in x and 20 in y.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "DoubleBits.h"
#include "PlotGeometry.h"

namespace {

// Starts from a value-initialized geometry, so every field is set only by ComputeFromClient.
PlotGeometry Geometry(int w, int h) {
  PlotGeometry g{};
  g.ComputeFromClient(w, h);
  return g;
}

TEST(PlotGeometryTest, ClientSizesTruncate) {
  struct Case {
    int w, h, originX, unitX, originY, unitY;
  } const cases[] = {
      {1024, 700, 512, 85, 350, 15}, {1023, 699, 511, 85, 349, 15},     {11, 44, 5, 0, 22, 0},
      {12, 45, 6, 1, 22, 1},         {3840, 2160, 1920, 320, 1080, 48}, {0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    const PlotGeometry g = Geometry(c.w, c.h);
    EXPECT_EQ(g.originX, c.originX);
    EXPECT_EQ(g.unitX, c.unitX);
    EXPECT_EQ(g.originY, c.originY);
    EXPECT_EQ(g.unitY, c.unitY);
  }
  // Left is 512 - 5 * 85 = 87 and Top is 350 - 20 * 15 = 50.
  const PlotGeometry g = Geometry(1024, 700);
  EXPECT_EQ(g.Left(), 87);
  EXPECT_EQ(g.Right(), 937);
  EXPECT_EQ(g.Top(), 50);
  EXPECT_EQ(g.Bottom(), 650);
}

// The frame lines themselves are outside; only pixels strictly between them count.
TEST(PlotGeometryTest, InsideIsStrictAtEveryFrameLine) {
  const PlotGeometry g = Geometry(1024, 700);
  struct Case {
    const char* name;
    int px, py;
    bool inside;
  } const cases[] = {
      {"centre", 512, 350, true},        {"left line", 87, 350, false},          {"just right of left", 88, 350, true},
      {"right line", 937, 350, false},   {"just left of right", 936, 350, true}, {"top line", 512, 50, false},
      {"just below top", 512, 51, true}, {"bottom line", 512, 650, false},       {"just above bottom", 512, 649, true},
      {"far outside", -5, -5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g.InsidePlotBox(c.px, c.py), c.inside);
  }
}

// A zero geometry has a box with no width. At 800 x 44 the y unit is 0, so top and bottom are both
// 22 and no row lies strictly between them.
TEST(PlotGeometryTest, NoPixelIsInsideAnEmptyGeometry) {
  const PlotGeometry zero{};
  const PlotGeometry low = Geometry(800, 44);
  for (int px = -2; px <= 2; ++px) {
    for (int py = -2; py <= 25; ++py) {
      EXPECT_FALSE(zero.InsidePlotBox(px, py));
      EXPECT_FALSE(low.InsidePlotBox(px + 400, py));
    }
  }
}

// -0.5 * 85 is -42.5, truncated to -42 before it is added to the origin; 0.999 gives 84.915 and
// 14.985, truncated to 84 and 14. Larger y moves up the screen.
TEST(PlotGeometryTest, PlotToPixelTruncatesTowardZero) {
  const PlotGeometry g = Geometry(1024, 700);
  struct Case {
    double x, y;
    int px, py;
  } const cases[] = {
      {0.0, 0.0, 512, 350},     {-0.5, 0.0, 512 - 42, 350},          {0.5, 0.0, 512 + 42, 350},
      {0.0, 0.5, 512, 350 - 7}, {0.0, -0.5, 512, 350 + 7},           {-5.0, 20.0, 87, 50},
      {5.0, -20.0, 937, 650},   {0.999, -0.999, 512 + 84, 350 + 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    const PixelPoint p = g.PlotToPixel(c.x, c.y);
    EXPECT_EQ(p.x, c.px);
    EXPECT_EQ(p.y, c.py);
  }
}

// Pixel (597, 335) is 85 right of and 15 above the origin, so it maps exactly to (1, 1).
TEST(PlotGeometryTest, PixelToPlotIsExactDivision) {
  const PlotGeometry g = Geometry(1024, 700);
  PlotPoint p = g.PixelToPlot(512, 350);
  EXPECT_EQ(Bits(p.x), Bits(0.0));
  EXPECT_EQ(Bits(p.y), Bits(-0.0)) << "0 * -1.0 is negative zero";
  p = g.PixelToPlot(597, 335);
  EXPECT_EQ(p.x, 1.0);
  EXPECT_EQ(p.y, 1.0);
  p = g.PixelToPlot(100, 600);
  EXPECT_EQ(Bits(p.x), Bits(-412.0 / 85.0));
  EXPECT_EQ(Bits(p.y), Bits(-250.0 / 15.0));
}

// The weight is the square of unitX over unitY: 100 / 20 = 5 gives 25, and at 1024 x 700 it is
// 7225 / 225.
TEST(PlotGeometryTest, DistanceWeightIsTheSquaredPixelAspect) {
  PlotGeometry g{};
  g.unitX = 100;
  g.unitY = 20;
  EXPECT_EQ(g.DistanceWeight(), 25.0);
  g = Geometry(1024, 700);
  EXPECT_EQ(Bits(g.DistanceWeight()), Bits(7225.0 / 225.0));
}

// The global geometry starts with zero units, so no pixel is inside its box until a size is
// applied.
TEST(PlotGeometryGlobal, StartsZero) {
  EXPECT_EQ(g_plotGeometry.unitX, 0);
  EXPECT_EQ(g_plotGeometry.unitY, 0);
  EXPECT_FALSE(g_plotGeometry.InsidePlotBox(0, 0));
}

}  // namespace
