#include "ExpectedPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

ExpectedPlot::ExpectedPlot(int clientWidth, int clientHeight)
    : m_originX(clientWidth / 2), m_unitX(clientWidth / 12), m_originY(clientHeight / 2), m_unitY(clientHeight / 45) {}

std::vector<ExpectedPlot::Node> ExpectedPlot::DefaultNodes() {
  return {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}};
}

ExpectedPlot::Pixel ExpectedPlot::ToPixel(double x, double y) const {
  return {m_originX + static_cast<int>(m_unitX * x), m_originY - static_cast<int>(m_unitY * y)};
}

ExpectedPlot::Node ExpectedPlot::ToPlot(Pixel pixel) const {
  return {static_cast<double>(pixel.x - m_originX) / m_unitX, -static_cast<double>(pixel.y - m_originY) / m_unitY};
}

ExpectedPlot::Pixel ExpectedPlot::Marker(const Node& node) const {
  const double px = m_unitX * node.x;
  const double py = m_unitY * node.y;
  const int left = m_originX + static_cast<int>(px - 3);
  const int right = m_originX + static_cast<int>(px + 3);
  const int top = m_originY - static_cast<int>(py + 3);
  const int bottom = m_originY - static_cast<int>(py - 3);
  return {(left + right) / 2, (top + bottom) / 2};
}

bool ExpectedPlot::HasMarker(const Image& image, const Node& node) const { return HasMarkerAt(image, Marker(node)); }

bool ExpectedPlot::HasMarkerAt(const Image& image, Pixel centre) {
  // The square is 7 pixels wide before its 3-pixel outline, so its inner
  // 5 x 5 pixels are black wherever the centre falls by a pixel.
  return image.Count(centre.x - 2, centre.y - 2, centre.x + 3, centre.y + 3, 0x000000) == 25;
}

bool ExpectedPlot::LacksMarkerAt(const Image& image, Pixel centre) {
  // Grid lines and the curve may still cross the spot; a marker would make
  // all 49 pixels black.
  return image.Count(centre.x - 3, centre.y - 3, centre.x + 4, centre.y + 4, 0x000000) < 33;
}

namespace {

// The four sides of a square outline, corners included in the top and
// bottom sides: how many of each side's pixels are black, and of how many.
struct OutlineSides {
  int black[4] = {};
  int total[4] = {};
};

OutlineSides BlackOnOutline(const Image& image, int left, int top, int right, int bottom) {
  OutlineSides sides;
  for (int x = left; x <= right; ++x) {
    sides.black[0] += image.IsBlack(x, top) ? 1 : 0;
    sides.black[1] += image.IsBlack(x, bottom) ? 1 : 0;
    ++sides.total[0];
    ++sides.total[1];
  }
  for (int y = top + 1; y < bottom; ++y) {
    sides.black[2] += image.IsBlack(left, y) ? 1 : 0;
    sides.black[3] += image.IsBlack(right, y) ? 1 : 0;
    ++sides.total[2];
    ++sides.total[3];
  }
  return sides;
}

}  // namespace

OutlineRect ExpectedPlot::SelectionMark(const Node& node) const {
  // The corners as the program truncates them, 7 pixels out.
  const double px = m_unitX * node.x;
  const double py = m_unitY * node.y;
  return {m_originX + static_cast<int>(px - 7), m_originY - static_cast<int>(py + 7),
          m_originX + static_cast<int>(px + 7), m_originY - static_cast<int>(py - 7)};
}

bool ExpectedPlot::HasSelectionMark(const Image& image, const Node& node) const {
  const OutlineRect mark = SelectionMark(node);
  const OutlineSides on = BlackOnOutline(image, mark.left, mark.top, mark.right, mark.bottom);
  const OutlineSides beyond = BlackOnOutline(image, mark.left - 2, mark.top - 2, mark.right + 2, mark.bottom + 2);
  bool whole = true;
  bool thin = false;
  for (int side = 0; side < 4; ++side) {
    whole = whole && on.black[side] == on.total[side];
    // A grid line may run along a side of the ring beyond, not along all.
    thin = thin || beyond.black[side] < beyond.total[side] / 2;
  }
  return whole && thin;
}

bool ExpectedPlot::LacksSelectionMark(const Image& image, const Node& node) const {
  // A mark that moved a few pixels along one axis still covers two sides of
  // the old outline, and a grid line may run along a third.
  const OutlineRect mark = SelectionMark(node);
  const OutlineSides on = BlackOnOutline(image, mark.left, mark.top, mark.right, mark.bottom);
  for (int side = 0; side < 4; ++side) {
    if (on.black[side] < on.total[side] / 2) {
      return true;
    }
  }
  return false;
}

double ExpectedPlot::Interpolate(const std::vector<Node>& nodes, double x) {
  double y = 0.0;
  for (std::size_t b = 0; b < nodes.size(); ++b) {
    double basis = 1.0;
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      if (k != b) {
        basis = (x - nodes[k].x) * basis / (nodes[b].x - nodes[k].x);
      }
    }
    y += nodes[b].y * basis;
  }
  return y;
}

bool ExpectedPlot::NearLabels(Pixel pixel) const {
  // The x labels stand just below the x axis, the y labels just left of
  // the y axis; their opaque background hides the grid and the white.
  const bool xLabels = pixel.y >= m_originY - 2 && pixel.y <= m_originY + 20;
  const bool yLabels = pixel.x >= m_originX - 26 && pixel.x <= m_originX + 4;
  return xLabels || yLabels;
}

bool ExpectedPlot::InButtonZone(Pixel pixel) { return pixel.x < 100 && pixel.y < 100; }

bool ExpectedPlot::NearGrid(Pixel pixel, int margin) const {
  if (m_unitX <= 0 || m_unitY <= 0) {
    return true;
  }
  const int dx = ((pixel.x - m_originX) % m_unitX + m_unitX) % m_unitX;
  const int dy = ((pixel.y - m_originY) % m_unitY + m_unitY) % m_unitY;
  return std::min(dx, m_unitX - dx) <= margin || std::min(dy, m_unitY - dy) <= margin;
}

std::vector<ExpectedPlot::Pixel> ExpectedPlot::CurveProbes(const std::vector<Node>& nodes) const {
  std::vector<Pixel> probes;
  // On a small plot few points lie clear of the dense grid; more of them
  // are tried there.
  const int step = m_unitX < 60 ? 2 : 10;
  for (int i = 5; i < 1000; i += step) {
    const double x = (i - 500) * 0.01;
    const double y = Interpolate(nodes, x);
    if (std::fabs(y) > 19.0) {
      continue;
    }
    // The slope must be gentle, so that the segments from the neighbouring
    // samples pass through this pixel's column near this row.
    const double slope = std::fabs(Interpolate(nodes, x + 0.01) - Interpolate(nodes, x - 0.01)) / 0.02;
    if (slope * m_unitY / m_unitX > 1.0) {
      continue;
    }
    const Pixel pixel = ToPixel(x, y);
    bool nearMarker = false;
    for (const Node& node : nodes) {
      const Pixel marker = Marker(node);
      nearMarker = nearMarker || (std::abs(marker.x - pixel.x) < 8 && std::abs(marker.y - pixel.y) < 8);
    }
    if (!NearGrid(pixel, m_unitY < 15 ? 2 : 3) && !NearLabels(pixel) && !InButtonZone(pixel) && !nearMarker) {
      probes.push_back(pixel);
    }
  }
  return probes;
}

int ExpectedPlot::CurveHits(const Image& image, const std::vector<Pixel>& probes) {
  int hits = 0;
  for (const Pixel& probe : probes) {
    if (image.Count(probe.x - 1, probe.y - 2, probe.x + 2, probe.y + 3, 0x000000) > 0) {
      ++hits;
    }
  }
  return hits;
}

std::vector<ExpectedPlot::Pixel> ExpectedPlot::BlankProbes(const std::vector<Node>& nodes) const {
  std::vector<Pixel> probes;
  for (int i = -5; i < 5; ++i) {
    for (int j = -20; j < 20; j += 3) {
      const Pixel pixel{m_originX + i * m_unitX + m_unitX / 2, m_originY + j * m_unitY + m_unitY / 2};
      const Node plot = ToPlot(pixel);
      // Clear of the curve by more than its width, measured vertically
      // with the slope taken into account, and of every marker and label.
      const double y = Interpolate(nodes, plot.x);
      const double slope = std::fabs(Interpolate(nodes, plot.x + 0.01) - Interpolate(nodes, plot.x - 0.01)) / 0.02;
      const double reach = 4.0 + slope * m_unitY / m_unitX * 2.0;
      const bool nearCurve = std::fabs((std::clamp(y, -20.0, 20.0) - plot.y) * m_unitY) < reach * 3.0;
      bool nearMarker = false;
      for (const Node& node : nodes) {
        const Pixel marker = Marker(node);
        nearMarker = nearMarker || (std::abs(marker.x - pixel.x) < 8 && std::abs(marker.y - pixel.y) < 8);
      }
      if (!nearCurve && !nearMarker && !NearLabels(pixel) && !InButtonZone(pixel)) {
        probes.push_back(pixel);
      }
    }
  }
  return probes;
}
