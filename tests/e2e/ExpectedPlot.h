#pragma once

#include <vector>

#include "Image.h"

// A square outline in client pixels, its sides included.
struct OutlineRect {
  int left;
  int top;
  int right;
  int bottom;
};

// What the plot must look like for a client area of W x H pixels and a set
// of nodes, worked out independently of the program: the geometry
// (origin at the centre, 12 x units across, 45 y units down), the marker
// squares and the interpolating polynomial.
class ExpectedPlot {
 public:
  struct Node {
    double x;
    double y;
  };
  struct Pixel {
    int x;
    int y;
  };

  ExpectedPlot(int clientWidth, int clientHeight);

  static std::vector<Node> DefaultNodes();

  [[nodiscard]] int OriginX() const { return m_originX; }
  [[nodiscard]] int OriginY() const { return m_originY; }
  [[nodiscard]] int UnitX() const { return m_unitX; }
  [[nodiscard]] int UnitY() const { return m_unitY; }
  [[nodiscard]] int Left() const { return m_originX - 5 * m_unitX; }
  [[nodiscard]] int Right() const { return m_originX + 5 * m_unitX; }
  [[nodiscard]] int Top() const { return m_originY - 20 * m_unitY; }
  [[nodiscard]] int Bottom() const { return m_originY + 20 * m_unitY; }

  // Plot units to client pixels, truncating as the program does.
  [[nodiscard]] Pixel ToPixel(double x, double y) const;
  // Client pixels to plot units.
  [[nodiscard]] Node ToPlot(Pixel pixel) const;
  // Centre of the marker of a node.
  [[nodiscard]] Pixel Marker(const Node& node) const;

  // Whether the marker square of `node` is drawn: its core is solid black.
  [[nodiscard]] bool HasMarker(const Image& image, const Node& node) const;
  // Whether a marker of half-side 3 is drawn centred on a pixel, give or
  // take one pixel (for nodes placed with the mouse).
  [[nodiscard]] static bool HasMarkerAt(const Image& image, Pixel centre);
  // Whether no marker is there any more: much of its square is not black.
  [[nodiscard]] static bool LacksMarkerAt(const Image& image, Pixel centre);

  // The square outline that marks the selected node, 7 pixels out from it.
  [[nodiscard]] OutlineRect SelectionMark(const Node& node) const;
  // Whether the selected node's mark is drawn around `node`: every pixel of
  // the outline is black, and it is thin: beyond it lies white but where
  // grid lines and the curve cross.
  [[nodiscard]] bool HasSelectionMark(const Image& image, const Node& node) const;
  // Whether no such outline is there: a side of it is mostly not black.
  [[nodiscard]] bool LacksSelectionMark(const Image& image, const Node& node) const;

  // Points of the polynomial through `nodes` that lie clear of grid lines,
  // markers and the clipped parts, each with a description.  The curve
  // must pass within a pixel or two of each.
  [[nodiscard]] std::vector<Pixel> CurveProbes(const std::vector<Node>& nodes) const;
  // How many of the probes have black pixels within two pixels vertically.
  [[nodiscard]] static int CurveHits(const Image& image, const std::vector<Pixel>& probes);

  // Pixels in the middle of grid cells, away from the curve and the
  // markers: they must be white.
  [[nodiscard]] std::vector<Pixel> BlankProbes(const std::vector<Node>& nodes) const;

  static double Interpolate(const std::vector<Node>& nodes, double x);

  // The top-left corner with the buttons, which repaint themselves over
  // the plot where a small plot reaches them.
  [[nodiscard]] static bool InButtonZone(Pixel pixel);

 private:
  [[nodiscard]] bool NearGrid(Pixel pixel, int margin) const;
  [[nodiscard]] bool NearLabels(Pixel pixel) const;

  int m_originX;
  int m_unitX;
  int m_originY;
  int m_unitY;
};
