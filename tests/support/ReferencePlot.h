#pragma once

#include <vector>

// What the plot must show for a client area of W x H pixels and a set of
// nodes: the tests' one reference, for every build and, through a Node
// module of the web build (ReferencePlotModule.cpp), for the browser tests.
//
// It is worked out from the rules that model/CurveSamples.h and
// plot/PlotGeometry.h document, in the order of operations they state, and
// from how the renderer places its marks; it calls none of the program's
// code, so that a fault there cannot hide in the expectation too.
class ReferencePlot {
 public:
  struct Node {
    double x;
    double y;
  };
  struct Pixel {
    int x;
    int y;
  };
  // In client pixels, every side's own row or column included.
  struct Rect {
    int left;
    int top;
    int right;
    int bottom;
  };
  // A square ring: its outer edges (included), how wide it is, and how far
  // it keeps clear of what it surrounds.
  struct Outline {
    int left;
    int top;
    int right;
    int bottom;
    int width;
    int gap;
  };

  static constexpr int kSampleCount = 1001;

  ReferencePlot(int clientWidth, int clientHeight);

  static std::vector<Node> DefaultNodes();

  // The abscissa of sample i: double(i - 500) * 0.01.
  static double SampleX(int i);
  // The Lagrange polynomial through `nodes` at `x`, unclipped: the sum over
  // nodes b of y[b] * basis_b, each basis a product over the other nodes
  // k of ((x - x[k]) * basis) / (x[b] - x[k]), in index order.
  static double Interpolate(const std::vector<Node>& nodes, double x);
  // Clipped to 20 from above, then to -20 from below, both strictly.
  static double Clip(double y);
  // The ordinate of every sample, clipped.
  static std::vector<double> Samples(const std::vector<Node>& nodes);

  [[nodiscard]] int OriginX() const { return m_originX; }
  [[nodiscard]] int OriginY() const { return m_originY; }
  [[nodiscard]] int UnitX() const { return m_unitX; }
  [[nodiscard]] int UnitY() const { return m_unitY; }
  // The frame lines of the plot box.
  [[nodiscard]] int Left() const { return m_originX - 5 * m_unitX; }
  [[nodiscard]] int Right() const { return m_originX + 5 * m_unitX; }
  [[nodiscard]] int Top() const { return m_originY - 20 * m_unitY; }
  [[nodiscard]] int Bottom() const { return m_originY + 20 * m_unitY; }

  // Plot units to client pixels, each product truncated toward zero.
  [[nodiscard]] Pixel ToPixel(double x, double y) const;
  // Client pixels to plot units.
  [[nodiscard]] Node ToPlot(Pixel pixel) const;
  // Strictly inside the frame: where gestures count.
  [[nodiscard]] bool Inside(Pixel pixel) const;
  // The pixels of a node's marker: a square from the node's pixel
  // position -3 to +3 on each axis, each corner truncated toward zero on
  // its own, filled and outlined with a pen 3 pixels wide centred on the
  // edge of what the square fills (left..right-1, top..bottom-1), so a
  // pixel further out on the left and top and two on the right and bottom.
  [[nodiscard]] Rect MarkerSquare(const Node& node) const;
  // The centre of the marker of a node, from its truncated corners.
  [[nodiscard]] Pixel Marker(const Node& node) const;
  // The square outline that marks the selected node: 2 pixels wide, 2
  // pixels clear of its marker's square on every side.
  [[nodiscard]] Outline SelectionMark(const Node& node) const;

  // Points of the polynomial through `nodes` that lie clear of grid lines,
  // markers, labels and the clipped parts, where the slope is gentle: the
  // curve must pass within a pixel or two of each.
  [[nodiscard]] std::vector<Pixel> CurveProbes(const std::vector<Node>& nodes) const;
  // Pixels in the middle of grid cells, away from the curve, the markers
  // and the labels: they must be white.
  [[nodiscard]] std::vector<Pixel> BlankProbes(const std::vector<Node>& nodes) const;

  // Whether a grid line, the frame's included, runs along row y or column
  // x: the thin lines one pixel wide, the bold ones (the frame, the axes
  // and y = +-10) three.
  [[nodiscard]] bool GridRow(int y) const;
  [[nodiscard]] bool GridColumn(int x) const;
  // Within `margin` pixels of a grid line.
  [[nodiscard]] bool NearGrid(Pixel pixel, int margin) const;
  // Where the axis labels' opaque background may hide the grid and the white.
  [[nodiscard]] bool NearLabels(Pixel pixel) const;
  // Within 7 pixels of a node's marker centre, either way.
  [[nodiscard]] bool NearMarker(Pixel pixel, const std::vector<Node>& nodes) const;
  // The top-left corner with the buttons, which repaint themselves over
  // the plot where a small plot reaches them.
  [[nodiscard]] static bool InButtonZone(Pixel pixel);

 private:
  int m_originX;
  int m_unitX;
  int m_originY;
  int m_unitY;
};
