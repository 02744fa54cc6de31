// The scale between the program's 96-dpi pixels and a denser screen's:
// the steps it takes, and one rounding for positions, extents and widths.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayScale.h"

namespace {

using fw::DisplayScale;
using fw::PixelRect;

TEST(DisplayScaleTest, QuarterStepsFromTheDpi) {
  struct Case {
    double dpi;
    int quarters;
  };
  const std::vector<Case> cases = {
      {96, 4},  {72, 4},  {0, 4},   {-5, 4},  {101, 4},  {108, 5},
      {120, 5}, {144, 6}, {168, 7}, {192, 8}, {288, 12}, {100000, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi));
    EXPECT_EQ(DisplayScale::FromDpi(c.dpi).Quarters(), c.quarters);
  }
  EXPECT_TRUE(DisplayScale::FromDpi(96).IsIdentity());
}

TEST(DisplayScaleTest, PositionsRoundTripAndStayInOrder) {
  for (const int quarters : {4, 5, 6, 7, 8, 12}) {
    SCOPED_TRACE("quarters " + std::to_string(quarters));
    const DisplayScale scale(quarters);
    for (int v = -50; v <= 2000; ++v) {
      const int device = scale.ToDevice(v);
      ASSERT_EQ(scale.ToLogical(device), v) << v;
      // Every device pixel of logical pixel v maps back to v.
      for (int d = device; d < scale.ToDevice(v + 1); ++d) {
        ASSERT_EQ(scale.ToLogical(d), v) << v << " at " << d;
      }
      ASSERT_GE(scale.ToDevice(v + 1) - device, quarters / 4) << v;
    }
  }
}

TEST(DisplayScaleTest, KnownValues) {
  const DisplayScale twice(8);
  EXPECT_EQ(twice.ToDevice(300), 600);
  EXPECT_EQ(twice.ToLogical(601), 300);
  EXPECT_EQ(twice.ToDevice(-3), -6);
  EXPECT_EQ(twice.ToLogical(-1), -1);
  const DisplayScale half(6);
  // 1.5: 0 1 2 3 4 -> 0 2 3 5 6 (halves round up)
  EXPECT_EQ(half.ToDevice(1), 2);
  EXPECT_EQ(half.ToDevice(2), 3);
  EXPECT_EQ(half.ToDevice(3), 5);
  EXPECT_EQ(half.ExtentToLogical(1920), 1280);
  EXPECT_EQ(half.ExtentToLogical(1921), 1281);
  EXPECT_EQ(half.ExtentToLogical(0), 0);
  EXPECT_EQ(half.ToDevice(PixelRect{1, 1, 2, 2}), (PixelRect{2, 2, 3, 3}));
}

TEST(DisplayScaleTest, LengthsAreRoundedOnTheirOwn) {
  struct Case {
    int quarters;
    int logical;
    int device;
  };
  // A thin line, the bold pen, the curve's pen and the plot font.
  const std::vector<Case> cases = {
      {4, 1, 1}, {4, 3, 3}, {4, 12, 12}, {5, 1, 1}, {5, 2, 3}, {5, 3, 4},   {5, 12, 15}, {6, 1, 2},
      {6, 2, 3}, {6, 3, 5}, {6, 12, 18}, {8, 1, 2}, {8, 3, 6}, {8, 12, 24}, {4, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.quarters) + " quarters, " + std::to_string(c.logical));
    EXPECT_EQ(DisplayScale(c.quarters).Length(c.logical), c.device);
  }
}

}  // namespace
