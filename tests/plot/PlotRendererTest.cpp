/*
 * Checks PlotRenderer by drawing into a recording backend through the fixture's Redraw and Draw,
 * then reading the recorded calls, either the backend's clientDrawing or m_drawing, with
 * Calls(kind) picking one kind in order. The tests cover the device setup and its cleanup, the
 * texts, the frame and the node markers, the grid, the curve's segments, the frame at a low client
 * height, the restored band around the previous box, and a failing device. Pixel expectations use
 * the 1024 x 700 geometry: origin (512, 350), 85 pixels a unit of x and 15 of y.
 */
#include "PlotRendererTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Afx.h"

namespace {

// The first five calls select the font, transparent text background, black text, the thin pen and
// the white brush, before anything is drawn. The device is released once and every object created
// is gone afterwards.
TEST_F(PlotRendererTest, SetsUpTheDeviceBeforeDrawing) {
  m_points.LoadDefaultPoints();
  Redraw(1024, 700);
  const auto& calls = m_backend.clientDrawing;
  ASSERT_GE(calls.size(), 6u);
  EXPECT_EQ(calls[0].kind, Kind::SelectFont);
  EXPECT_STREQ(calls[0].font.lfFaceName, "Courier New");
  // 9.5 * 96 / 72 is 12.67 and, in the next test, 9.5 * 120 / 72 is 15.83; both expected heights
  // drop the fraction.
  EXPECT_EQ(calls[0].font.lfHeight, -12) << "9.5 points at 96 dots per inch";
  EXPECT_EQ(calls[0].font.lfCharSet, DEFAULT_CHARSET);
  EXPECT_EQ(calls[0].font.lfWeight, 0);
  EXPECT_EQ(calls[0].font.lfItalic, 0);
  EXPECT_EQ(calls[1].kind, Kind::SetBkMode);
  EXPECT_EQ(calls[1].a, TRANSPARENT);
  EXPECT_EQ(calls[2].kind, Kind::SetTextColor);
  EXPECT_EQ(calls[2].a, 0);
  EXPECT_EQ(calls[3].kind, Kind::SelectPen);
  EXPECT_EQ(calls[3].pen.width, 1);
  EXPECT_EQ(calls[4].kind, Kind::SelectBrush);
  EXPECT_EQ(calls[4].brush.color, 0xFFFFFFu);
  EXPECT_EQ(m_backend.clientDevicesReleased, 1);
  EXPECT_EQ(m_backend.liveObjects, 0) << "every pen, brush and font is released";
}

TEST_F(PlotRendererTest, FontHeightFollowsTheScreenResolution) {
  m_backend.SetLogPixelsY(120);
  Redraw(1024, 700);
  EXPECT_EQ(m_backend.clientDrawing.at(0).font.lfHeight, -15);
}

// Axis labels sit 8 pixels left of their grid line and 2 below the x axis, e.g. " 1" at 512 + 85 -
// 8 = 589; y labels sit at 490 and 8 pixels above their line, e.g. "-20" at 350 + 300 - 8 = 642.
TEST_F(PlotRendererTest, DrawsTheDefaultPlotOn1024x700) {
  m_points.LoadDefaultPoints();
  Draw(1024, 700);
  EXPECT_EQ(m_geometry.originX, 512);
  EXPECT_EQ(m_geometry.unitY, 15);

  // Eighteen texts: the instructions transparent, the labels opaque.
  struct Text {
    int x, y;
    const char* text;
    int bkMode;
  } const texts[] = {
      {300, 5, "Doppelklick linke Maustaste --> Punkt dazu", TRANSPARENT},
      {300, 15, "Rechte Maustaste            --> Punkt l\366schen", TRANSPARENT},
      {300, 25, "Position ver\344ndern durch Ziehen mit gedr\374ckter linker Maustaste", TRANSPARENT},
      {79, 352, "-5", OPAQUE},
      {164, 352, "-4", OPAQUE},
      {249, 352, "-3", OPAQUE},
      {334, 352, "-2", OPAQUE},
      {419, 352, "-1", OPAQUE},
      {504, 352, " 0", OPAQUE},
      {589, 352, " 1", OPAQUE},
      {674, 352, " 2", OPAQUE},
      {759, 352, " 3", OPAQUE},
      {844, 352, " 4", OPAQUE},
      {929, 352, " 5", OPAQUE},
      {490, 642, "-20", OPAQUE},
      {490, 492, "-10", OPAQUE},
      {490, 192, " 10", OPAQUE},
      {490, 42, " 20", OPAQUE},
  };
  const auto drawn = Calls(Kind::Text);
  ASSERT_EQ(drawn.size(), std::size(texts));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    SCOPED_TRACE(texts[i].text);
    EXPECT_EQ(drawn[i].a, texts[i].x);
    EXPECT_EQ(drawn[i].b, texts[i].y);
    EXPECT_EQ(drawn[i].text, texts[i].text);
    EXPECT_EQ(drawn[i].bkMode, texts[i].bkMode);
    EXPECT_EQ(drawn[i].textColor, 0u);
    EXPECT_STREQ(drawn[i].font.lfFaceName, "Courier New");
  }

  // The frame with the thin pen and white fill, then the five markers with
  // the bold pen and black fill.
  struct Box {
    int l, t, r, b, penWidth;
    COLORREF brush;
  } const boxes[] = {
      {87, 50, 937, 650, 1, 0xFFFFFF}, {254, 293, 260, 287, 3, 0}, {467, 467, 473, 461, 3, 0},
      {509, 473, 515, 467, 3, 0},      {679, 413, 685, 407, 3, 0}, {849, 218, 855, 212, 3, 0},
  };
  // The frame comes first; each marker is its node's pixel plus and minus 3 with top and bottom
  // given as bottom and top, e.g. (-3, 4) maps to (257, 290) and gives 254, 293, 260, 287.
  const auto rectangles = Calls(Kind::Rectangle);
  ASSERT_EQ(rectangles.size(), std::size(boxes));
  for (std::size_t i = 0; i < rectangles.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rectangles[i].a, boxes[i].l);
    EXPECT_EQ(rectangles[i].b, boxes[i].t);
    EXPECT_EQ(rectangles[i].c, boxes[i].r);
    EXPECT_EQ(rectangles[i].d, boxes[i].b);
    EXPECT_EQ(rectangles[i].pen.width, boxes[i].penWidth);
    EXPECT_EQ(rectangles[i].brush.color, boxes[i].brush);
  }
}

// With no nodes there are still 11 vertical grid lines, 41 horizontal ones and 1000 curve
// segments.
TEST_F(PlotRendererTest, GridLinesAreBoldOnTheFrameTheAxesAndTen) {
  Draw(1024, 700);
  const auto lines = Calls(Kind::LineTo);
  ASSERT_EQ(lines.size(), 11u + 41u + 1000u);
  for (int i = -5; i <= 5; ++i) {
    SCOPED_TRACE(testing::Message() << "vertical " << i);
    const auto& line = lines[static_cast<std::size_t>(i + 5)];
    EXPECT_EQ(line.a, 512 + 85 * i);
    EXPECT_EQ(line.b, 650);
    // i % 5 == 0 picks -5, 0 and 5: the two frame lines and the y axis. For rows, j % 10 == 0
    // picks the frame, the x axis and plus and minus 10.
    EXPECT_EQ(line.pen.width, i % 5 == 0 ? 3 : 1);
  }
  for (int j = -20; j <= 20; ++j) {
    SCOPED_TRACE(testing::Message() << "horizontal " << j);
    const auto& line = lines[static_cast<std::size_t>(11 + j + 20)];
    EXPECT_EQ(line.a, 937);
    EXPECT_EQ(line.b, 350 + 15 * j);
    EXPECT_EQ(line.pen.width, j % 10 == 0 ? 3 : 1);
  }
  const auto moves = Calls(Kind::MoveTo);
  ASSERT_EQ(moves.size(), lines.size()) << "every segment starts with its own move";
  EXPECT_EQ(moves[0].a, 87);
  EXPECT_EQ(moves[0].b, 50);
  EXPECT_EQ(moves[11].a, 87);
  EXPECT_EQ(moves[11].b, 50);
}

// The curve's segments follow the 52 grid lines, each with its own MoveTo, all with a pen 2 pixels
// wide.
TEST_F(PlotRendererTest, CurveIsAThousandSegmentsStartingOnTheTopFrameLine) {
  m_points.LoadDefaultPoints();
  Draw(1024, 700);
  const auto moves = Calls(Kind::MoveTo);
  const auto lines = Calls(Kind::LineTo);
  ASSERT_EQ(lines.size(), 1052u);
  const std::size_t first = 52;
  struct Segment {
    int fromX, fromY, toX, toY;
  } const expected[] = {{87, 50, 88, 50}, {88, 50, 89, 50}, {89, 50, 90, 50}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(moves[first + i].a, expected[i].fromX);
    EXPECT_EQ(moves[first + i].b, expected[i].fromY);
    EXPECT_EQ(lines[first + i].a, expected[i].toX);
    EXPECT_EQ(lines[first + i].b, expected[i].toY);
  }
  for (std::size_t i = first; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].pen.width, 2) << i;
    ASSERT_EQ(moves[i].pen.width, 2) << i;
  }
  // The last segment ends at x = 5 on the right frame line.
  EXPECT_EQ(lines.back().a, 937);
  // The product is truncated to an int before it is subtracted from the origin.
  EXPECT_EQ(lines.back().b, 350 - static_cast<int>(15 * m_samples.Y[1000]));
  // Along the clipped stretch the segments stay on the top frame line.
  for (std::size_t i = first; i < first + 52; ++i) {
    ASSERT_EQ(lines[i].b, 50) << i;
  }
}

// At 1024 x 100 the y unit is 100 / 45 = 2 and the origin is 50, so the frame's top is 50 - 20 * 2
// = 10.
TEST_F(PlotRendererTest, OnALowClientAreaTheFrameCoversTheInstructions) {
  m_points.LoadDefaultPoints();
  Draw(1024, 100);
  const auto& calls = m_drawing;
  const auto frame = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == Kind::Rectangle; });
  const auto lastInstruction =
      std::find_if(calls.rbegin(), calls.rend(), [](const auto& c) { return c.kind == Kind::Text && c.a == 300; });
  ASSERT_NE(frame, calls.end());
  ASSERT_NE(lastInstruction, calls.rend());
  // base() of the reverse iterator is one past the found text, so this holds when that text comes
  // before the frame's fill.
  EXPECT_LT(lastInstruction.base(), frame + 1) << "the white fill comes after the instructions";
  EXPECT_EQ(frame->b, 50 - 40) << "unitY 2, so the top edge is at y 10";
  EXPECT_LT(frame->b, 25 + 12) << "above the bottom of the third instruction line";
}

// Markers of nodes next to the frame reach outside the plot box, where the
// white fill does not erase them; the next frame restores the background in
// a band around the previous box first, and that band covers every pixel a
// marker can reach.
TEST_F(PlotRendererTest, TheNextFrameFirstRestoresTheBandAroundThePreviousBox) {
  // Nodes one pixel inside each frame line, as the mouse can place them
  // (PixelToPlot of a pixel strictly inside the box), and near the corners,
  // each clear of the others in x.
  const int pixels[][2] = {{88, 350}, {936, 350}, {512, 51}, {520, 649}, {92, 51}, {932, 649}, {96, 649}};
  // Slots are written directly, with the same arithmetic as PixelToPlot, so each node lies one
  // pixel inside a frame line or near a corner.
  for (const auto& p : pixels) {
    m_points.x[m_points.count] = (p[0] - 512) * 1.0 / 85;
    m_points.y[m_points.count] = (p[1] - 350) * -1.0 / 15;
    ++m_points.count;
  }
  Draw(1024, 700);
  // The pixels a marker covers: its rectangle, with the bold pen's width
  // around the outline on every side.
  int reachLeft = 87, reachTop = 50, reachRight = 937, reachBottom = 650;
  for (const auto& marker : Calls(Kind::Rectangle)) {
    if (marker.brush.color == 0) {
      // Markers give top and bottom swapped, so d is the marker's top and b its bottom; a 3-pixel
      // pen adds 3 / 2 + 1 = 2 pixels outward.
      reachLeft = std::min(reachLeft, marker.a - marker.pen.width / 2 - 1);
      reachTop = std::min(reachTop, marker.d - marker.pen.width / 2 - 1);
      reachRight = std::max(reachRight, marker.c + marker.pen.width / 2 + 1);
      reachBottom = std::max(reachBottom, marker.b + marker.pen.width / 2 + 1);
    }
  }
  EXPECT_LT(reachLeft, 87 - 1) << "markers reach past the bold frame line";

  m_drawing.clear();
  m_points.LoadDefaultPoints();
  // The second frame uses another client size, yet the band it restores lies around the previous
  // 1024 x 700 box, as the old geometry still says; the four strips come first and the font
  // selection fifth.
  Draw(800, 600);
  const auto& calls = m_drawing;
  ASSERT_GE(calls.size(), 5u);
  EXPECT_EQ(calls[4].kind, Kind::SelectFont) << "then the plot as ever";
  // The four strips of the band, right and bottom exclusive.
  int outerLeft = 87, outerTop = 50, outerRight = 937, outerBottom = 650;
  long area = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& strip = calls[i];
    ASSERT_EQ(strip.kind, Kind::RestoreBackground);
    outerLeft = std::min(outerLeft, strip.a);
    outerTop = std::min(outerTop, strip.b);
    outerRight = std::max(outerRight, strip.c);
    outerBottom = std::max(outerBottom, strip.d);
    EXPECT_TRUE(strip.c <= 87 || strip.a >= 937 || strip.d <= 50 || strip.b >= 650) << "outside the old box";
    area += static_cast<long>(strip.c - strip.a) * (strip.d - strip.b);
  }
  // 850 x 600 is the old box, 937 - 87 by 650 - 50; equal areas mean the strips cover the band
  // around it without overlap.
  EXPECT_EQ(area, static_cast<long>(outerRight - outerLeft) * (outerBottom - outerTop) - 850L * 600L)
      << "the strips cover the band around the old box once";
  EXPECT_LE(outerLeft, reachLeft);
  EXPECT_LE(outerTop, reachTop);
  EXPECT_GT(outerRight, reachRight);
  EXPECT_GT(outerBottom, reachBottom);
  EXPECT_EQ(Calls(Kind::RestoreBackground).size(), 4u);
}

// The device fails, and Redraw runs inside the modal window's script, where a window exists; it
// must throw before the geometry is computed, draw nothing and leave no object alive.
TEST_F(PlotRendererTest, MissingDeviceContextThrowsBeforeTouchingTheGeometry) {
  m_points.LoadDefaultPoints();
  m_backend.FailClientDevices(true);
  m_backend.QueueModalScript(
      [&](HWND) { EXPECT_THROW(PlotRenderer::Redraw(m_window, m_points, m_samples, m_geometry), CResourceException); });
  m_window.DoModal();
  EXPECT_TRUE(m_backend.clientDrawing.empty());
  EXPECT_EQ(m_geometry.unitX, 0);
  EXPECT_EQ(m_backend.liveObjects, 0);
}

}  // namespace
