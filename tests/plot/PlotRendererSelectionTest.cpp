// The selected node's mark: its calls, and the pixels they cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "CoveredPixels.h"
#include "PlotRendererTest.h"

namespace {

class PlotRendererSelectionTest : public PlotRendererTest {
 protected:
  // Draws a frame without and then with node `selected` selected; the
  // calls of the second frame are in m_drawing, and the number of the first
  // frame's calls, after which the second's mark comes, is returned.
  std::size_t DrawSelected(int width, int height, int selected) {
    m_geometry = PlotGeometry{};
    m_drawing.clear();
    Draw(width, height);
    const std::size_t plain = m_drawing.size();
    m_plain = m_drawing;
    m_geometry = PlotGeometry{};
    m_drawing.clear();
    Draw(width, height, selected);
    return plain;
  }

  std::vector<fw::RecordedCall> m_plain;
};

// The selected node's mark is drawn after everything else, so nothing
// covers it, and the frame before it is the frame without a selection, call
// for call: without a selection not a pixel changes.
TEST_F(PlotRendererSelectionTest, IsDrawnLastAfterTheFrameWithoutIt) {
  m_points.LoadDefaultPoints();
  const std::size_t plain = DrawSelected(1024, 700, 2);  // (0, -8), pixel (512, 470)
  ASSERT_EQ(m_drawing.size(), plain + 6) << "a pen, a brush and four bars";
  for (std::size_t i = 0; i < plain; ++i) {
    const auto& a = m_plain[i];
    const auto& b = m_drawing[i];
    ASSERT_TRUE(a.kind == b.kind && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.text == b.text) << i;
  }
  const CoveredPixels mark(m_drawing, plain);
  EXPECT_EQ(mark.Left(), 512 - 8);
  EXPECT_EQ(mark.Right(), 512 + 7);
  EXPECT_EQ(mark.Top(), 470 - 8);
  EXPECT_EQ(mark.Bottom(), 470 + 7);
}

// The outline is a square ring 2 pixels wide, 2 pixels clear of the
// marker's outermost pixels on every side, wherever the node lies: the
// marker's corners are truncated toward zero each on its own, so its square
// is 7 or 8 pixels wide and lies a pixel off the node, by the node's place.
TEST_F(PlotRendererSelectionTest, IsARingEquallyFarFromTheMarkerOnEverySide) {
  // 1024 x 700: origin (512, 350), 85 pixels a unit of x, 15 of y.
  struct Case {
    const char* name;
    double x;
    double y;
  } const cases[] = {
      {"on whole pixels", 0.0, -8.0},
      {"just right of the y axis: the left corner truncated up", 0.01, 2.0},
      {"just left of the y axis: the right corner truncated down", -0.01, -2.0},
      {"just above the x axis", 1.0, 0.05},
      {"just below the x axis", -1.0, -0.05},
      {"half pixels, right and above", 1.01, 3.3},
      {"half pixels, left and below", -2.5, -3.3},
      {"a top corner of the frame", -5.0, 20.0},
      {"a bottom corner of the frame", 5.0, -20.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_points = PointSet{};
    m_points.AppendPoint(c.x, c.y);
    const std::size_t plain = DrawSelected(1024, 700, 0);
    std::size_t markerCall = plain;
    while (markerCall > 0 &&
           !(m_drawing[markerCall - 1].kind == Kind::Rectangle && m_drawing[markerCall - 1].brush.color == 0)) {
      --markerCall;
    }
    ASSERT_GT(markerCall, 0u) << "no marker";
    const CoveredPixels marker(std::vector<fw::RecordedCall>{m_drawing[markerCall - 1]}, 0);
    const CoveredPixels outline(m_drawing, plain);
    ASSERT_FALSE(outline.Empty());
    // A ring: every pixel of its bounding square but the inner part.
    int misplaced = 0;
    for (int x = outline.Left(); x <= outline.Right(); ++x) {
      for (int y = outline.Top(); y <= outline.Bottom(); ++y) {
        const bool ring =
            x < outline.Left() + 2 || x > outline.Right() - 2 || y < outline.Top() + 2 || y > outline.Bottom() - 2;
        misplaced += outline.Has(x, y) == ring ? 0 : 1;
      }
    }
    EXPECT_EQ(misplaced, 0) << "pixels off a ring 2 pixels wide";
    // The gaps, counted from the marker outward along its middle row and
    // column to the outline.
    const int middleX = (marker.Left() + marker.Right()) / 2;
    const int middleY = (marker.Top() + marker.Bottom()) / 2;
    const auto gap = [&](int x, int y, int dx, int dy) {
      int pixels = 0;
      for (; !outline.Has(x, y) && pixels < 20; x += dx, y += dy) {
        ++pixels;
      }
      return pixels;
    };
    EXPECT_EQ(gap(marker.Left() - 1, middleY, -1, 0), 2) << "the gap on the left";
    EXPECT_EQ(gap(marker.Right() + 1, middleY, 1, 0), 2) << "the gap on the right";
    EXPECT_EQ(gap(middleX, marker.Top() - 1, 0, -1), 2) << "the gap on the top";
    EXPECT_EQ(gap(middleX, marker.Bottom() + 1, 0, 1), 2) << "the gap on the bottom";
  }
}

// A node moved from the keyboard may stand on the frame, at the range's
// edge, and its selection mark then reaches furthest outside the box; the
// next frame's band covers it at every corner.
TEST_F(PlotRendererSelectionTest, TheNextFrameRestoresTheBandUnderAMarkOnTheFrame) {
  const double corners[][2] = {{-5.0, 20.0}, {5.0, 20.0}, {-5.0, -20.0}, {5.0, -20.0}};
  for (const auto& corner : corners) {
    SCOPED_TRACE(testing::Message() << corner[0] << ", " << corner[1]);
    m_points = PointSet{};
    m_points.AppendPoint(0.0, 0.0);
    m_points.AppendPoint(corner[0], corner[1]);
    const CoveredPixels mark(m_drawing, DrawSelected(1024, 700, 1));
    EXPECT_GE(std::max({87 - mark.Left(), mark.Right() - 937, 50 - mark.Top(), mark.Bottom() - 650}), 7)
        << "the mark stands 7 pixels or more outside the frame";
    m_drawing.clear();
    Draw(1024, 700);
    int outerLeft = 87, outerTop = 50, outerRight = 937, outerBottom = 650;
    for (const auto& strip : Calls(Kind::RestoreBackground)) {
      outerLeft = std::min(outerLeft, strip.a);
      outerTop = std::min(outerTop, strip.b);
      outerRight = std::max(outerRight, strip.c);
      outerBottom = std::max(outerBottom, strip.d);
    }
    EXPECT_LE(outerLeft, mark.Left());
    EXPECT_LE(outerTop, mark.Top());
    EXPECT_GT(outerRight, mark.Right()) << "right and bottom exclusive";
    EXPECT_GT(outerBottom, mark.Bottom());
  }
}

}  // namespace
