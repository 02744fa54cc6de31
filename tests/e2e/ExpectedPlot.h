#pragma once

#include <vector>

#include "Image.h"
#include "ReferencePlot.h"

// What a screenshot of the plot must show for a client area of W x H pixels
// and a set of nodes: the reference plot (tests/support/ReferencePlot.h),
// and how each of its marks is seen in the picture.
class ExpectedPlot : public ReferencePlot {
 public:
  using ReferencePlot::ReferencePlot;

  // Whether the marker square of `node` is drawn: its core is solid black.
  [[nodiscard]] bool HasMarker(const Image& image, const Node& node) const;
  // Whether a marker of half-side 3 is drawn centred on a pixel, give or
  // take one pixel (for nodes placed with the mouse).
  [[nodiscard]] static bool HasMarkerAt(const Image& image, Pixel centre);
  // Whether no marker is there any more: much of its square is not black.
  [[nodiscard]] static bool LacksMarkerAt(const Image& image, Pixel centre);

  // Whether the selected node's mark is drawn around `node` where the
  // reference puts it: every pixel of its ring is black, the gap between it
  // and the marker is clear on every side, and beyond it lies white but
  // where grid lines and the curve cross.
  [[nodiscard]] bool HasSelectionMark(const Image& image, const Node& node) const;
  // Whether no such outline is there: a side of it is mostly not black.
  [[nodiscard]] bool LacksSelectionMark(const Image& image, const Node& node) const;

  // How many of the curve's probes have black pixels within two pixels
  // vertically.
  [[nodiscard]] static int CurveHits(const Image& image, const std::vector<Pixel>& probes);
};
