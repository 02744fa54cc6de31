#pragma once

#include "CBrush.h"
#include "CFont.h"
#include "CPen.h"
#include "CRect.h"
#include "CurveSamples.h"
#include "PlotGeometry.h"
#include "PointSet.h"

class CDC;
class CWnd;

// Draws the whole plot into a window's client area, at once: the
// instruction lines, the framed white plot area, the grid, the axis labels,
// the node markers, the curve and, last, the mark of the selected node if
// there is one.  On the way it recomputes `geometry` from the client size
// and `samples` from `points`.
//
// The order of the drawing is part of the picture (later drawing covers
// earlier drawing) and the exact sequence of calls is what the renderer's
// tests check.  Before it, in the same device context and so in the same
// presented frame, the dialog background is restored in the band around the
// previous frame's plot box that its node markers could reach.  Pens,
// brushes, the font and the device context belong to one call: they are
// created at its start and released at its end.
class PlotRenderer {
 public:
  // The pens, brushes and font of one frame.  They are made before the
  // device context they are selected into and outlive it, as drawing
  // objects must.
  struct Tools {
    Tools();
    CFont font;
    CPen thinPen;
    CPen boldPen;
    CPen curvePen;
    CBrush whiteBrush;
    CBrush blackBrush;
  };

  // The frame through a client-area device context of `window`.  Throws
  // CResourceException when none can be had; the nodes are left as they
  // are.
  // `selected` is the index of the selected node, or NO_POINT.
  static void Redraw(CWnd& window, PointSet& points, CurveSamples& samples, PlotGeometry& geometry,
                     int selected = NO_POINT);

  // The frame into `dc`, for a client area of `clientWidth` x `clientHeight`.
  static void Draw(CDC& dc, Tools& tools, int clientWidth, int clientHeight, PointSet& points, CurveSamples& samples,
                   PlotGeometry& geometry, int selected = NO_POINT);

  // The pixels of the plot box with its bold frame lines, as a picture of
  // the plot takes them.
  static CRect PlotBox(const PlotGeometry& geometry);

  // The instruction lines, in code page 1252.
  static constexpr const char* kAddLine = "Doppelklick linke Maustaste --> Punkt dazu";
  static constexpr const char* kDeleteLine = "Rechte Maustaste            --> Punkt l\366schen";
  static constexpr const char* kDragLine = "Position ver\344ndern durch Ziehen mit gedr\374ckter linker Maustaste";

 private:
  // The white fill of a frame covers only its box, so a marker on or next to
  // the frame would otherwise leave its outer pixels behind when its node
  // moves away.  The new frame draws everything of its own in the band again
  // afterwards (the frame, the labels, its markers).
  static void RestoreMarkerBand(CDC& dc, const PlotGeometry& previous);
  static void DrawInstructions(CDC& dc);
  // Leaves the bold pen selected: the last horizontal line is the bottom
  // frame line, a multiple of ten.
  static void DrawGrid(CDC& dc, const PlotGeometry& geometry, CPen& thinPen, CPen& boldPen);
  static void DrawLabels(CDC& dc, const PlotGeometry& geometry);
  // Outlines with whatever pen is selected, which is the grid's bold pen.
  static void DrawMarkers(CDC& dc, const PlotGeometry& geometry, const PointSet& points, CBrush& fill);
  static void DrawCurve(CDC& dc, const PlotGeometry& geometry, const CurveSamples& samples, CPen& curvePen);
  // A square outline around the node at (x, y), 2 pixels wide and as far
  // clear of its marker on every side, drawn as four bars filled with
  // `fill`.
  static void DrawSelection(CDC& dc, const PlotGeometry& geometry, double x, double y, CPen& thinPen, CBrush& fill);
};
