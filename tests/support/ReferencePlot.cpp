/*
 * Works out what the plot must show for a given client size: the clipped polynomial samples, the
 * mapping between plot units and client pixels, where markers and selection rings fall, and lists
 * of pixels where the curve must pass or white must show. The constructor fixes the origin and
 * unit sizes from the client size alone, and every non-static member derives from those four
 * integers. CurveProbes and BlankProbes combine Interpolate, ToPixel and the Near and InButtonZone
 * filters, so a change to any filter changes the probe lists that the committed table compares
 * against.
 */
#include "ReferencePlot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Integer division truncates each value: 1280 x 993 gives origin (640, 496) and units 106 and 22,
// so the frame runs from x 110 to 1170 and y 56 to 936.
ReferencePlot::ReferencePlot(int clientWidth, int clientHeight)
    : m_originX(clientWidth / 2), m_unitX(clientWidth / 12), m_originY(clientHeight / 2), m_unitY(clientHeight / 45) {}

std::vector<ReferencePlot::Node> ReferencePlot::DefaultNodes() {
  return {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}};
}

// Sample 0 lies at -5, sample 500 at 0 and sample 1000 at 5, so the kSampleCount samples span the
// frame's x range in steps of 0.01.
double ReferencePlot::SampleX(int i) { return static_cast<double>(i - 500) * 0.01; }

// Nodes need distinct x, or a denominator is zero. For nodes (0, 0) and (1, 2) at x = 0.5, each
// basis is 0.5, the terms are 0 and 1, and the result is 1.
double ReferencePlot::Interpolate(const std::vector<Node>& nodes, double x) {
  double y = 0.0;
  for (std::size_t b = 0; b < nodes.size(); ++b) {
    double basis = 1.0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (k != b) {
        const double numerator = (x - nodes[k].x) * basis;
        const double denominator = nodes[b].x - nodes[k].x;
        basis = numerator / denominator;
      }
    }
    const double term = nodes[b].y * basis;
    y = term + y;
  }
  return y;
}

// A NaN fails both tests and comes back unchanged.
double ReferencePlot::Clip(double y) {
  if (y > 20.0) {
    y = 20.0;
  }
  if (y < -20.0) {
    y = -20.0;
  }
  return y;
}

std::vector<double> ReferencePlot::Samples(const std::vector<Node>& nodes) {
  std::vector<double> samples(kSampleCount);
  for (int i = 0; i < kSampleCount; ++i) {
    samples[i] = Clip(Interpolate(nodes, SampleX(i)));
  }
  return samples;
}

// Truncation is toward zero, not down: with unit 106, x = -0.5 gives -53 and x = -0.51 gives -54.
// Screen y grows downward, so the y offset is subtracted.
ReferencePlot::Pixel ReferencePlot::ToPixel(double x, double y) const {
  return {m_originX + static_cast<int>(m_unitX * x), m_originY - static_cast<int>(m_unitY * y)};
}

// No rounding: this inverts ToPixel only up to ToPixel's truncation.
ReferencePlot::Node ReferencePlot::ToPlot(Pixel pixel) const {
  return {static_cast<double>(pixel.x - m_originX) * 1.0 / m_unitX,
          static_cast<double>(pixel.y - m_originY) * -1.0 / m_unitY};
}

// The frame lines themselves count as outside.
bool ReferencePlot::Inside(Pixel pixel) const {
  return Left() < pixel.x && pixel.x < Right() && Top() < pixel.y && pixel.y < Bottom();
}

namespace {

// A marker's corners: left, right, and the top and bottom edges.
struct Corners {
  int left;
  int right;
  int top;
  int bottom;
};

// Each corner is truncated on its own, so the square need not be centred: at px = 2.5 the left
// edge is 0 and the right 5, and at px = 3.5 they are 0 and 6.
Corners MarkerCorners(int originX, int unitX, int originY, int unitY, const ReferencePlot::Node& node) {
  const double px = unitX * node.x;
  const double py = unitY * node.y;
  return {originX + static_cast<int>(px - 3), originX + static_cast<int>(px + 3), originY - static_cast<int>(py + 3),
          originY - static_cast<int>(py - 3)};
}

}  // namespace

ReferencePlot::Rect ReferencePlot::MarkerSquare(const Node& node) const {
  const Corners c = MarkerCorners(m_originX, m_unitX, m_originY, m_unitY, node);
  return {c.left - 1, c.top - 1, c.right, c.bottom};
}

ReferencePlot::Pixel ReferencePlot::Marker(const Node& node) const {
  const Corners c = MarkerCorners(m_originX, m_unitX, m_originY, m_unitY, node);
  // Integer halves of the truncated corners: at px = 2.5 the centre is (0 + 5) / 2 = 2 pixels
  // right of the origin.
  return {(c.left + c.right) / 2, (c.top + c.bottom) / 2};
}

ReferencePlot::Outline ReferencePlot::SelectionMark(const Node& node) const {
  constexpr int kWidth = 2;
  constexpr int kGap = 2;
  const Rect marker = MarkerSquare(node);
  // The ring's outer edge lies 4 pixels beyond the marker square: 2 pixels clear, then 2 of ring.
  const int out = kGap + kWidth;
  return {marker.left - out, marker.top - out, marker.right + out, marker.bottom + out, kWidth, kGap};
}

std::vector<ReferencePlot::Pixel> ReferencePlot::CurveProbes(const std::vector<Node>& nodes) const {
  std::vector<Pixel> probes;
  // On a small plot few points lie clear of the dense grid; more of them
  // are tried there.
  const int step = m_unitX < 60 ? 2 : 10;
  // Only samples 5 to 995 are tried. The step is 2 when unitX is below 60 (a 640-wide client gives
  // 53) and 10 otherwise (1280 gives 106).
  for (int i = 5; i < 1000; i += step) {
    const double x = (i - 500) * 0.01;
    const double y = Interpolate(nodes, x);
    // Beyond 19 the curve nears the clip at 20, where it is drawn flat instead of following the
    // polynomial.
    if (std::fabs(y) > 19.0) {
      continue;
    }
    // The slope must be gentle, so that the segments from the neighbouring
    // samples pass through this pixel's column near this row.
    const double slope = std::fabs(Interpolate(nodes, x + 0.01) - Interpolate(nodes, x - 0.01)) / 0.02;
    // The slope times unitY / unitX is the rise in pixels per pixel across. Above 1, the curve is
    // steeper than 45 degrees on screen.
    if (slope * m_unitY / m_unitX > 1.0) {
      continue;
    }
    const Pixel pixel = ToPixel(x, y);
    // The grid margin is 2 pixels when rows are under 15 pixels apart, else 3.
    if (!NearGrid(pixel, m_unitY < 15 ? 2 : 3) && !NearLabels(pixel) && !InButtonZone(pixel) &&
        !NearMarker(pixel, nodes)) {
      probes.push_back(pixel);
    }
  }
  return probes;
}

std::vector<ReferencePlot::Pixel> ReferencePlot::BlankProbes(const std::vector<Node>& nodes) const {
  std::vector<Pixel> probes;
  // Ten columns by fourteen rows (every third row from -20 to 19), each probe at the centre of its
  // cell.
  for (int i = -5; i < 5; ++i) {
    for (int j = -20; j < 20; j += 3) {
      const Pixel pixel{m_originX + i * m_unitX + m_unitX / 2, m_originY + j * m_unitY + m_unitY / 2};
      const Node plot = ToPlot(pixel);
      // Clear of the curve by more than its width, measured vertically
      // with the slope taken into account.
      const double y = Interpolate(nodes, plot.x);
      const double slope = std::fabs(Interpolate(nodes, plot.x + 0.01) - Interpolate(nodes, plot.x - 0.01)) / 0.02;
      // The reach is 4 pixels plus twice the on-screen slope. A pixel counts as near the curve
      // within three reaches vertically, with the curve clamped to plus or minus 20 as it is
      // drawn.
      const double reach = 4.0 + slope * m_unitY / m_unitX * 2.0;
      const bool nearCurve = std::fabs((std::clamp(y, -20.0, 20.0) - plot.y) * m_unitY) < reach * 3.0;
      if (!nearCurve && !NearMarker(pixel, nodes) && !NearLabels(pixel) && !InButtonZone(pixel)) {
        probes.push_back(pixel);
      }
    }
  }
  return probes;
}

bool ReferencePlot::GridRow(int y) const {
  for (int j = -20; j <= 20; ++j) {
    // Rows -20, -10, 0, 10 and 20 are bold and match 3 rows (the line and one on each side); every
    // other row matches 1.
    const int half = j % 10 == 0 ? 1 : 0;
    if (std::abs(y - (m_originY + j * m_unitY)) <= half) {
      return true;
    }
  }
  return false;
}

bool ReferencePlot::GridColumn(int x) const {
  for (int i = -5; i <= 5; ++i) {
    // Columns -5, 0 and 5 are bold: the frame sides and the y axis.
    const int half = i % 5 == 0 ? 1 : 0;
    if (std::abs(x - (m_originX + i * m_unitX)) <= half) {
      return true;
    }
  }
  return false;
}

bool ReferencePlot::NearGrid(Pixel pixel, int margin) const {
  // A zero unit, from a client narrower than 12 or lower than 45 pixels, counts as near
  // everywhere, which also avoids a modulo by zero.
  if (m_unitX <= 0 || m_unitY <= 0) {
    return true;
  }
  // The remainder is made non-negative for pixels left of or above the origin: an offset of -3
  // with unit 106 gives 103, and min(103, 3) = 3.
  const int dx = ((pixel.x - m_originX) % m_unitX + m_unitX) % m_unitX;
  const int dy = ((pixel.y - m_originY) % m_unitY + m_unitY) % m_unitY;
  return std::min(dx, m_unitX - dx) <= margin || std::min(dy, m_unitY - dy) <= margin;
}

bool ReferencePlot::NearLabels(Pixel pixel) const {
  // The x labels stand just below the x axis, the y labels just left of
  // the y axis.
  const bool xLabels = pixel.y >= m_originY - 2 && pixel.y <= m_originY + 20;
  const bool yLabels = pixel.x >= m_originX - 26 && pixel.x <= m_originX + 4;
  return xLabels || yLabels;
}

bool ReferencePlot::NearMarker(Pixel pixel, const std::vector<Node>& nodes) const {
  return std::any_of(nodes.begin(), nodes.end(), [&](const Node& node) {
    const Pixel marker = Marker(node);
    // Near means less than 8 pixels on both axes, a square around the marker centre rather than a
    // circle.
    return std::abs(marker.x - pixel.x) < 8 && std::abs(marker.y - pixel.y) < 8;
  });
}

// A fixed 100 by 100 pixel corner, whatever the client size.
bool ReferencePlot::InButtonZone(Pixel pixel) { return pixel.x < 100 && pixel.y < 100; }
