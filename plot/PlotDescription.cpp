/*
 * Turns a point set, its curve samples and a selection index into German sentences for a screen
 * reader. Every coordinate passes through Number, so all sentences round alike. Nodes are named by
 * their rank from the left, obtained with RankFromLeft. Description joins the node list with the
 * sentence from CurveOutside's scan of the samples, while Undone, Redone and DeletedAndSelected
 * wrap sentences built by the other methods.
 */
#include "PlotDescription.h"

#include <cmath>

namespace {

// The curve sampler clips to the y range, so a sample equal to one of its
// ends lies on or beyond the visible range's edge.
constexpr double kTop = Y_MAX;
constexpr double kBottom = Y_MIN;

std::string Count(int count) { return std::to_string(count) + " Knoten"; }

}  // namespace

std::string PlotDescription::Number(double value) {
  // Rounding the magnitude rather than the signed value sends halves away from zero on both sides:
  // -3.25 gives 32.5, llround gives 33, and the text is "-3,3".
  const long long tenths = std::llround(std::fabs(value) * 10.0);
  // A value that rounds to zero tenths, such as -0.04, gets no minus and reads "0,0".
  std::string text = value < 0.0 && tenths != 0 ? "-" : "";
  // Integer division and remainder split the tenths into the whole part and one decimal: 33 gives
  // 3 and 3.
  text += std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
  return text;
}

std::string PlotDescription::Position(PlotPoint node) { return "x " + Number(node.x) + ", y " + Number(node.y); }

std::string PlotDescription::Name(const PointSet& points) {
  if (points.count == 0) {
    return "Leeres Diagramm";
  }
  return "Interpolationskurve durch " + Count(points.count);
}

std::string PlotDescription::Description(const PointSet& points, const CurveSamples& samples, int selected) {
  // With no nodes the method returns before reading `samples`.
  if (points.count == 0) {
    return "Noch keine Kurve. \204rechne\223 setzt f\374nf Knoten und zeichnet die Kurve durch sie.";
  }
  std::string text =
      "Sichtbar ist x von -5 bis 5 und y von -20 bis 20. " + Count(points.count) + " von links nach rechts: ";
  // Each rank is mapped to its storage index with IndexFromLeft, so the list follows rank order
  // whatever order the nodes are stored in.
  for (int rank = 0; rank < points.count; ++rank) {
    text += (rank > 0 ? "; " : "") + Position(NodeAt(points, points.IndexFromLeft(rank)));
  }
  text += ". " + CurveOutside(samples);
  // `selected` is a storage index; NodeName turns it into the node's number from the left.
  if (selected != NO_POINT) {
    text += " Ausgew\344hlt ist " + NodeName(points, selected) + ".";
  }
  return text;
}

// The stretches of x where the samples are clipped, each with its side.
std::string PlotDescription::CurveOutside(const CurveSamples& samples) {
  std::string stretches;
  int i = 0;
  // Single pass: a sample strictly between the ends is skipped; a clipped one starts a run that
  // the inner loop extends.
  while (i < SAMPLE_COUNT) {
    const bool above = samples.Y[i] >= kTop;
    if (!above && samples.Y[i] > kBottom) {
      ++i;
      continue;
    }
    const int first = i;
    // A run ends when the next sample leaves its side, including a jump straight to the other end,
    // which then starts its own stretch. Samples 10 to 14 at or above kTop give "nach oben" from
    // X[10] to X[14].
    while (i + 1 < SAMPLE_COUNT && (above ? samples.Y[i + 1] >= kTop : samples.Y[i + 1] <= kBottom)) {
      ++i;
    }
    stretches += std::string(stretches.empty() ? "" : "; ") + (above ? "nach oben" : "nach unten") + " f\374r x von " +
                 Number(samples.X[first]) + " bis " + Number(samples.X[i]);
    // Steps past the run's last sample, so the outer loop resumes after it.
    ++i;
  }
  // No run means every sample lay strictly between kBottom and kTop.
  if (stretches.empty()) {
    return "Die Kurve bleibt ganz im sichtbaren Bereich.";
  }
  return "Die Kurve verl\344sst den sichtbaren Bereich " + stretches + ".";
}

std::string PlotDescription::Computed(const PointSet& points) {
  return "Kurve durch " + Count(points.count) + " berechnet.";
}

std::string PlotDescription::Added(PlotPoint node, const PointSet& points) {
  return "Knoten bei " + Position(node) + " hinzugef\374gt, jetzt " + Count(points.count) + ".";
}

std::string PlotDescription::Deleted(PlotPoint node, const PointSet& points) {
  return "Knoten bei " + Position(node) + " gel\366scht, jetzt " + Count(points.count) + ".";
}

std::string PlotDescription::Moved(PlotPoint from, PlotPoint to) {
  return "Knoten von " + Position(from) + " nach " + Position(to) + " verschoben.";
}

// Reads x and y at storage index i, which must be below points.count.
PlotPoint PlotDescription::NodeAt(const PointSet& points, int i) { return {points.x[i], points.y[i]}; }

std::string PlotDescription::NodeName(const PointSet& points, int i) {
  // RankFromLeft is zero-based, so the leftmost node is "Knoten 1".
  return "Knoten " + std::to_string(points.RankFromLeft(i) + 1);
}

std::string PlotDescription::Selected(const PointSet& points, int selected) {
  if (selected == NO_POINT) {
    return "Kein Knoten ausgew\344hlt.";
  }
  return NodeName(points, selected) + " ausgew\344hlt: " + Position(NodeAt(points, selected)) + ".";
}

std::string PlotDescription::MovedTo(const PointSet& points, int selected) {
  return NodeName(points, selected) + " nach " + Position(NodeAt(points, selected)) + " verschoben.";
}

std::string PlotDescription::Inserted(const PointSet& points, int selected) {
  return NodeName(points, selected) + " bei " + Position(NodeAt(points, selected)) +
         " hinzugef\374gt und ausgew\344hlt, jetzt " + Count(points.count) + ".";
}

std::string PlotDescription::DeletedAndSelected(PlotPoint node, const PointSet& points, int selected) {
  // `points` is the set after the deletion, so the count in the first sentence is the remaining
  // one.
  return Deleted(node, points) + " " + Selected(points, selected);
}

std::string PlotDescription::Undone(const std::string& said) { return "R\374ckg\344ngig: " + said; }

std::string PlotDescription::Redone(const std::string& said) { return "Wiederholt: " + said; }

// A picture without text also falls through to the last sentence.
std::string PlotDescription::Copied(bool picture, bool text) {
  if (picture && text) {
    return "Bild und Zahlen kopiert.";
  }
  if (text) {
    return "Nur die Zahlen kopiert: das Bild nimmt die Zwischenablage hier nicht an.";
  }
  return "Nichts kopiert: keine Zwischenablage verf\374gbar.";
}

std::string PlotDescription::NoSuchNode(int number, const PointSet& points) {
  return "Kein Knoten " + std::to_string(number) + ": es gibt nur " + Count(points.count) + ".";
}

std::string PlotDescription::Refused(Refusal refusal, const PointSet& points, int selected) {
  switch (refusal) {
    case Refusal::NoSelection:
      return "Kein Knoten ausgew\344hlt: die Tasten 1 bis 9 w\344hlen einen aus.";
    case Refusal::Full:
      // The count named is the MAX_POINTS limit, not the set's own count.
      return "Kein Knoten hinzugef\374gt: es gibt schon " + Count(MAX_POINTS) + ".";
    case Refusal::Crowded:
      return "Kein Knoten hinzugef\374gt: die breiteste L\374cke ist zu schmal.";
    case Refusal::OffCurve:
      return "Kein Knoten hinzugef\374gt: die Kurve verl\344sst in jeder L\374cke den sichtbaren Bereich.";
    case Refusal::Band:
      return NodeName(points, selected) + " nicht verschoben: zu nah an einem anderen Knoten.";
    case Refusal::Edge:
      return NodeName(points, selected) + " nicht verschoben: er steht schon am Rand.";
    case Refusal::NothingToUndo:
      return "Nichts r\374ckg\344ngig zu machen.";
    case Refusal::NothingToRedo:
      return "Nichts zu wiederholen.";
    case Refusal::LastTwo:
      // Names the smallest count that must remain, one less than MIN_POINTS_TO_DELETE.
      return NodeName(points, selected) + " nicht gel\366scht: es bleiben mindestens " +
             Count(MIN_POINTS_TO_DELETE - 1) + ".";
  }
  // Reached only for a value outside the enumerators; it yields an empty string.
  return {};
}
