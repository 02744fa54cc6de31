#include "PlotChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using Pixel = ExpectedPlot::Pixel;
using Node = ExpectedPlot::Node;

}  // namespace

// The complete plot for `nodes`: the frame, white cells, a marker on each
// node, and the curve through them.
void ExpectPlot(const Image& image, const ExpectedPlot& plot, const std::vector<Node>& nodes) {
  ASSERT_FALSE(image.Empty()) << "the window did not change";
  int frameMisses = 0;
  for (int i = -5; i < 5; ++i) {
    const int x = plot.OriginX() + i * plot.UnitX() + plot.UnitX() / 2;
    if (std::abs(x - plot.OriginX()) > 30) {  // the labels " 20" and "-20"
      frameMisses += image.IsBlack(x, plot.Top()) || ExpectedPlot::InButtonZone({x, plot.Top()}) ? 0 : 1;
      frameMisses += image.IsBlack(x, plot.Bottom()) ? 0 : 1;
    }
  }
  for (int j = -20; j < 20; ++j) {
    const int y = plot.OriginY() + j * plot.UnitY() + plot.UnitY() / 2;
    if (std::abs(y - plot.OriginY()) > 20) {  // the labels "-5" and " 5"
      frameMisses += image.IsBlack(plot.Left(), y) || ExpectedPlot::InButtonZone({plot.Left(), y}) ? 0 : 1;
      frameMisses += image.IsBlack(plot.Right(), y) ? 0 : 1;
    }
  }
  EXPECT_EQ(frameMisses, 0) << "frame pixels that are not black";

  const std::vector<Pixel> blanks = plot.BlankProbes(nodes);
  int notWhite = 0;
  for (const Pixel& pixel : blanks) {
    notWhite += image.IsWhite(pixel.x, pixel.y) ? 0 : 1;
  }
  EXPECT_GT(blanks.size(), 50U);
  EXPECT_EQ(notWhite, 0) << "of " << blanks.size() << " pixels inside the plot that must be white";

  for (std::size_t n = 0; n < nodes.size(); ++n) {
    EXPECT_TRUE(plot.HasMarker(image, nodes[n]))
        << "no marker for node " << n << " (" << nodes[n].x << ", " << nodes[n].y << ") at pixel "
        << plot.Marker(nodes[n]).x << ", " << plot.Marker(nodes[n]).y;
  }

  const std::vector<Pixel> curve = plot.CurveProbes(nodes);
  EXPECT_GT(curve.size(), 10U);
  EXPECT_EQ(ExpectedPlot::CurveHits(image, curve), static_cast<int>(curve.size()))
      << "points of the curve that are not drawn";
}

// The dialog without a plot: the whole plot box is one colour, neither the
// plot's white nor black.
void ExpectNoPlot(const Image& image, const ExpectedPlot& plot) {
  ASSERT_FALSE(image.Empty());
  // Right of the buttons, which a small plot box reaches.
  EXPECT_EQ(
      image.DistinctColours(std::max(plot.Left() - 2, 100), plot.Top() - 2, plot.Right() + 3, plot.Bottom() + 3, 2), 1);
  const std::uint32_t background = image.At(plot.OriginX(), plot.OriginY());
  EXPECT_NE(background, 0xFFFFFFU);
  EXPECT_NE(background, 0x000000U);
}

// The picture after the window was covered or hidden and painted again
// must be the one before.  Only where a small plot reaches the buttons may
// it differ: the plot is drawn on the dialog's device context, which does
// not spare the buttons, and after an expose the buttons paint themselves
// over the repainted plot, while right after "&rechne" the plot lies over
// them.
void ExpectRepainted(const Image& after, const Image& before, const ExpectedPlot& plot) {
  ASSERT_FALSE(after.Empty());
  ASSERT_EQ(after.Width(), before.Width());
  ASSERT_EQ(after.Height(), before.Height());
  const bool plotInButtonZone = ExpectedPlot::InButtonZone({plot.Left(), plot.Top()});
  int differing = 0;
  for (int y = 0; y < after.Height(); ++y) {
    for (int x = 0; x < after.Width(); ++x) {
      if (!(plotInButtonZone && ExpectedPlot::InButtonZone({x, y}))) {
        differing += after.At(x, y) != before.At(x, y) ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(differing, 0) << "pixels that differ from the picture before";
}
