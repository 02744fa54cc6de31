#include "PlotRenderer.h"

#include "Afx.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The frame, the axes and every tenth line in y.
constexpr int kBoldWidth = 3;

// Text positions do not depend on the window size.
constexpr int kTextLeft = 300;

// The selection mark: a thin square outline this far from the node on every
// side, clear of the marker's bold outline, which ends 4 or 5 pixels from
// it, by platform.
constexpr int kSelectionHalfSide = 7;

// How far the markers reach past the plot box.  A node lies in the box or on
// its frame (the keyboard moves a node up to the edge of the range); the
// selection mark's outline then ends 7 pixels outside, further than the
// marker's square with its bold outline.  One pixel of margin on top.
constexpr int kMarkerReach = kSelectionHalfSide + 1;

}  // namespace

PlotRenderer::Tools::Tools() {
  // 9.5 points, monospaced, so that the arrows of the first two lines stand
  // in one column.
  font.CreatePointFont(95, "Courier New");
  thinPen.CreatePen(PS_SOLID, 1, kBlack);
  boldPen.CreatePen(PS_SOLID, kBoldWidth, kBlack);
  curvePen.CreatePen(PS_SOLID, 2, kBlack);
  whiteBrush.CreateSolidBrush(kWhite);
  blackBrush.CreateSolidBrush(kBlack);
}

CRect PlotRenderer::PlotBox(const PlotGeometry& geometry) {
  // The bold pen is centred on the frame lines.
  constexpr int reach = kBoldWidth / 2;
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
    DrawSelection(dc, geometry, points.x[selected], points.y[selected], tools.thinPen);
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
    // The products and the +-3 in double precision, each corner truncated
    // toward zero on its own.
    const double px = geometry.unitX * points.x[p];
    const double py = geometry.unitY * points.y[p];
    dc.Rectangle(geometry.originX + static_cast<int>(px - 3), geometry.originY - static_cast<int>(py - 3),
                 geometry.originX + static_cast<int>(px + 3), geometry.originY - static_cast<int>(py + 3));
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

void PlotRenderer::DrawSelection(CDC& dc, const PlotGeometry& geometry, double x, double y, CPen& thinPen) {
  // The corners as the marker's, truncated toward zero each on its own.
  const double px = geometry.unitX * x;
  const double py = geometry.unitY * y;
  const int left = geometry.originX + static_cast<int>(px - kSelectionHalfSide);
  const int right = geometry.originX + static_cast<int>(px + kSelectionHalfSide);
  const int top = geometry.originY - static_cast<int>(py + kSelectionHalfSide);
  const int bottom = geometry.originY - static_cast<int>(py - kSelectionHalfSide);
  dc.SelectObject(&thinPen);
  dc.MoveTo(left, top);
  dc.LineTo(right, top);
  dc.LineTo(right, bottom);
  dc.LineTo(left, bottom);
  dc.LineTo(left, top);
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
