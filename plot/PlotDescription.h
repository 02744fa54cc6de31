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
  // Why a keyboard edit changed nothing.
  enum class Refusal {
    NoSelection,  // a move or a deletion, with no node selected
    Full,         // an insertion into nine nodes
    Crowded,      // an insertion whose place lies in a node's x band
    OffCurve,     // an insertion where the curve leaves the y range in every gap
    Band,         // a move into another node's x band
    Edge,         // a move from the edge of the range further out
    LastTwo,      // a deletion of one of the last two nodes
    NothingToUndo,
    NothingToRedo,
  };

  // "Interpolationskurve durch 5 Knoten", or the empty plot's name before
  // the first "rechne".
  static std::string Name(const PointSet& points);
  // Every node's coordinates, where the curve leaves the visible range
  // (x from -5 to 5, y from -20 to 20), and which node is selected, if one
  // is.  `samples` are those of `points`.
  static std::string Description(const PointSet& points, const CurveSamples& samples, int selected = NO_POINT);

  // The announcements of a change, each once.
  static std::string Computed(const PointSet& points);
  static std::string Added(PlotPoint node, const PointSet& points);
  static std::string Deleted(PlotPoint node, const PointSet& points);
  static std::string Moved(PlotPoint from, PlotPoint to);

  // The keyboard's announcements.  A node is named by its number from the
  // left, the number that selects it.  `selected` may be NO_POINT.
  static std::string Selected(const PointSet& points, int selected);
  static std::string MovedTo(const PointSet& points, int selected);
  static std::string Inserted(const PointSet& points, int selected);
  // `node` was deleted; `selected` is the node selected after it.
  static std::string DeletedAndSelected(PlotPoint node, const PointSet& points, int selected);
  static std::string Refused(Refusal refusal, const PointSet& points, int selected);
  // An edit taken back or made again, by the sentence that announced it.
  static std::string Undone(const std::string& said);
  static std::string Redone(const std::string& said);
  // What a copy put on the clipboard: the picture and the text, the text
  // alone, or nothing.
  static std::string Copied(bool picture, bool text);
  // A digit with no node of that number: the selection stays.
  static std::string NoSuchNode(int number, const PointSet& points);

  // "-3,0": one decimal, decimal comma, no minus before a zero.
  static std::string Number(double value);

 private:
  static std::string Position(PlotPoint node);
  // "Knoten 3", by the node's number from the left.
  static std::string NodeName(const PointSet& points, int i);
  static PlotPoint NodeAt(const PointSet& points, int i);
  static std::string CurveOutside(const CurveSamples& samples);
};
