#pragma once

#include <string>

#include "CurveSamples.h"
#include "PlotGeometry.h"
#include "PointSet.h"

// The plot in words, for a screen reader: a short name and a description of
// what the client area shows, and one short sentence for each change.  German,
// in the program's code page (1252), like the dialog's own texts.
//
// Numbers have one decimal and a decimal comma, rounded half away from zero
// from the value times ten, so that every build says the same.  The nodes are
// listed from left to right, as the curve is read.
class PlotDescription {
 public:
  // "Interpolationskurve durch 5 Knoten", or the empty plot's name before
  // the first "rechne".
  static std::string Name(const PointSet& points);
  // Every node's coordinates and where the curve leaves the visible range
  // (x from -5 to 5, y from -20 to 20).  `samples` are those of `points`.
  static std::string Description(const PointSet& points, const CurveSamples& samples);

  // The announcements of a change, each once.
  static std::string Computed(const PointSet& points);
  static std::string Added(PlotPoint node, const PointSet& points);
  static std::string Deleted(PlotPoint node, const PointSet& points);
  static std::string Moved(PlotPoint from, PlotPoint to);

  // "-3,0": one decimal, decimal comma, no minus before a zero.
  static std::string Number(double value);

 private:
  static std::string Position(PlotPoint node);
  static std::string CurveOutside(const CurveSamples& samples);
};
