#include "PlotRenderer.h"

#include <utility>

#include "Afx.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Text positions do not depend on the window size.
constexpr int kTextLeft = 300;

// A node's marker: a square this far from the node to each corner, each
// corner truncated toward zero on its own, outlined with the bold pen, which
// also draws the frame, the axes and every tenth line in y.
constexpr int kMarkerHalfSide = 3;
constexpr int kBoldPenWidth = 3;

// The selection mark: a square outline this wide, this far clear of the
// marker's outermost pixels on every side.
constexpr int kSelectionWidth = 2;
constexpr int kSelectionGap = 2;

// How far the markers reach past the plot box.  A node lies in the box or on
// its frame (the keyboard moves a node up to the edge of the range); the
// selection mark then reaches furthest, on the left and top, where the bold
// pen's odd half lies.
constexpr int kMarkerReach = kMarkerHalfSide + kBoldPenWidth / 2 + kSelectionGap + kSelectionWidth;

// The marker's rectangle for the node at (x, y): the products and the +-3 in
// double precision, each corner truncated toward zero on its own.  Its y
// values in the order the markers are drawn with: the one from py - 3, which
// is the lower edge on the screen, first.
RECT MarkerCorners(const PlotGeometry& geometry, double x, double y) {
  const double px = geometry.unitX * x;
  const double py = geometry.unitY * y;
  return {geometry.originX + static_cast<int>(px - kMarkerHalfSide),
          geometry.originY - static_cast<int>(py - kMarkerHalfSide),
          geometry.originX + static_cast<int>(px + kMarkerHalfSide),
          geometry.originY - static_cast<int>(py + kMarkerHalfSide)};
}

}  // namespace

PlotRenderer::Tools::Tools() {
  // 9.5 points, monospaced, so that the arrows of the first two lines stand
  // in one column.
  font.CreatePointFont(95, "Courier New");
  thinPen.CreatePen(PS_SOLID, 1, kBlack);
  boldPen.CreatePen(PS_SOLID, kBoldPenWidth, kBlack);
  curvePen.CreatePen(PS_SOLID, 2, kBlack);
  whiteBrush.CreateSolidBrush(kWhite);
  blackBrush.CreateSolidBrush(kBlack);
}

CRect PlotRenderer::PlotBox(const PlotGeometry& geometry) {
  // The bold pen is centred on the frame lines.
  constexpr int reach = kBoldPenWidth / 2;
  return {geometry.Left() - reach, geometry.Top() - reach, geometry.Right() + reach + 1, geometry.Bottom() + reach + 1};
}

void PlotRenderer::Redraw(CWnd& window, PointSet& points, CurveSamples& samples, PlotGeometry& geometry, int selected) {
  Tools tools;
  // Declared after the drawing objects, so it is released before them.
  CClientDC dc(&window);
  CRect client;
  window.GetClientRect(&client);
  client.NormalizeRect();
  Draw(dc, tools, client.Width(), client.Height(), points, samples, geometry, selected);
}

void PlotRenderer::Draw(CDC& dc, Tools& tools, int clientWidth, int clientHeight, PointSet& points,
                        CurveSamples& samples, PlotGeometry& geometry, int selected) {
  RestoreMarkerBand(dc, geometry);
  dc.SelectObject(&tools.font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kBlack);
  dc.SelectObject(&tools.thinPen);
  dc.SelectObject(&tools.whiteBrush);

  geometry.ComputeFromClient(clientWidth, clientHeight);

  DrawInstructions(dc);
  // The white fill is the only erasing: it wipes the previous plot.
  dc.Rectangle(geometry.Left(), geometry.Top(), geometry.Right(), geometry.Bottom());
  DrawGrid(dc, geometry, tools.thinPen, tools.boldPen);
  DrawLabels(dc, geometry);
  SampleCurve(points, samples);
  DrawMarkers(dc, geometry, points, tools.blackBrush);
  DrawCurve(dc, geometry, samples, tools.curvePen);
  if (selected != NO_POINT) {
    DrawSelection(dc, geometry, points.x[selected], points.y[selected], tools.thinPen, tools.blackBrush);
  }
}

void PlotRenderer::DrawInstructions(CDC& dc) {
  dc.TextOut(kTextLeft, 5, CString(kAddLine));
  dc.TextOut(kTextLeft, 15, CString(kDeleteLine));
  dc.TextOut(kTextLeft, 25, CString(kDragLine));
}

void PlotRenderer::DrawGrid(CDC& dc, const PlotGeometry& geometry, CPen& thinPen, CPen& boldPen) {
  const int oX = geometry.originX;
  const int uX = geometry.unitX;
  const int oY = geometry.originY;
  const int uY = geometry.unitY;
  for (int i = -5; i <= 5; ++i) {
    dc.SelectObject(&thinPen);
    if (i % 5 == 0) {
      dc.SelectObject(&boldPen);
    }
    dc.MoveTo(oX + i * uX, geometry.Top());
    dc.LineTo(oX + i * uX, geometry.Bottom());
  }
  for (int j = -20; j <= 20; ++j) {
    dc.SelectObject(&thinPen);
    if (j % 10 == 0) {
      dc.SelectObject(&boldPen);
    }
    dc.MoveTo(geometry.Left(), oY + j * uY);
    dc.LineTo(geometry.Right(), oY + j * uY);
  }
}

void PlotRenderer::DrawLabels(CDC& dc, const PlotGeometry& geometry) {
  // Labels on an opaque background, so the grid does not run through them.
  dc.SetBkMode(OPAQUE);
  CString label;
  for (int i = -5; i <= 5; ++i) {
    label.Format("%2d", i);
    dc.TextOut(geometry.originX + i * geometry.unitX - 8, geometry.originY + 2, label);
  }
  for (int j = -2; j <= 2; ++j) {
    if (j == 0) {
      continue;
    }
    label.Format("%3d", 10 * j);
    dc.TextOut(geometry.originX - 22, geometry.originY - 10 * j * geometry.unitY - 8, label);
  }
  dc.SetBkMode(TRANSPARENT);
}

void PlotRenderer::DrawMarkers(CDC& dc, const PlotGeometry& geometry, const PointSet& points, CBrush& fill) {
  dc.SelectObject(&fill);
  for (int p = 0; p < points.count; ++p) {
    const RECT corners = MarkerCorners(geometry, points.x[p], points.y[p]);
    dc.Rectangle(corners.left, corners.top, corners.right, corners.bottom);
  }
}

void PlotRenderer::DrawCurve(CDC& dc, const PlotGeometry& geometry, const CurveSamples& samples, CPen& curvePen) {
  // 1000 separate segments, each starting with its own move.
  dc.SelectObject(&curvePen);
  for (int i = 0; i < SAMPLE_COUNT - 1; ++i) {
    const PixelPoint from = geometry.PlotToPixel(samples.X[i], samples.Y[i]);
    const PixelPoint to = geometry.PlotToPixel(samples.X[i + 1], samples.Y[i + 1]);
    dc.MoveTo(from.x, from.y);
    dc.LineTo(to.x, to.y);
  }
}

void PlotRenderer::DrawSelection(CDC& dc, const PlotGeometry& geometry, double x, double y, CPen& thinPen,
                                 CBrush& fill) {
  // The marker's corners are truncated each on its own, so its square is not
  // centred on the node to the pixel, and its width varies by a pixel with
  // the node's position.  The outline is therefore placed around the
  // marker's own pixels, not the node: the marker's rectangle covers
  // left..right-1 and its bold pen, centred on that edge, reaches width / 2
  // further out on the left and top and the rest of its width less one on
  // the right and bottom.  The outline lies kSelectionGap pixels beyond those
  // on every side, kSelectionWidth pixels wide.
  RECT marker = MarkerCorners(geometry, x, y);
  std::swap(marker.top, marker.bottom);
  const int outerLeft = marker.left - kBoldPenWidth / 2 - kSelectionGap - kSelectionWidth;
  const int outerTop = marker.top - kBoldPenWidth / 2 - kSelectionGap - kSelectionWidth;
  const int outerRight = marker.right - 1 + (kBoldPenWidth - 1 - kBoldPenWidth / 2) + kSelectionGap + kSelectionWidth;
  const int outerBottom = marker.bottom - 1 + (kBoldPenWidth - 1 - kBoldPenWidth / 2) + kSelectionGap + kSelectionWidth;
  // Filled bars rather than lines of a wide pen, whose ends and corners each
  // platform rounds its own way: a rectangle with the thin pen and a black
  // fill covers exactly left..right-1, top..bottom-1 everywhere, at every
  // display scale.
  dc.SelectObject(&thinPen);
  dc.SelectObject(&fill);
  dc.Rectangle(outerLeft, outerTop, outerRight + 1, outerTop + kSelectionWidth);
  dc.Rectangle(outerLeft, outerBottom + 1 - kSelectionWidth, outerRight + 1, outerBottom + 1);
  dc.Rectangle(outerLeft, outerTop + kSelectionWidth, outerLeft + kSelectionWidth, outerBottom + 1 - kSelectionWidth);
  dc.Rectangle(outerRight + 1 - kSelectionWidth, outerTop + kSelectionWidth, outerRight + 1,
               outerBottom + 1 - kSelectionWidth);
}

void PlotRenderer::RestoreMarkerBand(CDC& dc, const PlotGeometry& previous) {
  if (previous.originX == 0 && previous.originY == 0) {
    return;  // no frame drawn yet
  }
  const int outerLeft = previous.Left() - kMarkerReach;
  const int outerRight = previous.Right() + kMarkerReach + 1;
  const int outerTop = previous.Top() - kMarkerReach;
  const int outerBottom = previous.Bottom() + kMarkerReach + 1;
  dc.RestoreBackground(RECT{outerLeft, outerTop, outerRight, previous.Top()});
  dc.RestoreBackground(RECT{outerLeft, previous.Bottom(), outerRight, outerBottom});
  dc.RestoreBackground(RECT{outerLeft, previous.Top(), previous.Left(), previous.Bottom()});
  dc.RestoreBackground(RECT{previous.Right(), previous.Top(), outerRight, previous.Bottom()});
}
