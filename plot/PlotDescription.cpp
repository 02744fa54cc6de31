#include "PlotDescription.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The curve sampler clips to these values, so a sample equal to one of them
// lies on or beyond the visible range's edge.
constexpr double kTop = 20.0;
constexpr double kBottom = -20.0;

std::string Count(int count) { return std::to_string(count) + " Knoten"; }

}  // namespace

std::string PlotDescription::Number(double value) {
  const long long tenths = std::llround(std::fabs(value) * 10.0);
  std::string text = value < 0.0 && tenths != 0 ? "-" : "";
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

std::string PlotDescription::Description(const PointSet& points, const CurveSamples& samples) {
  if (points.count == 0) {
    return "Noch keine Kurve. \204rechne\223 setzt f\374nf Knoten und zeichnet die Kurve durch sie.";
  }
  std::vector<PlotPoint> nodes;
  for (int i = 0; i < points.count; ++i) {
    nodes.push_back({points.x[i], points.y[i]});
  }
  std::sort(nodes.begin(), nodes.end(), [](PlotPoint a, PlotPoint b) { return a.x < b.x; });
  std::string text =
      "Sichtbar ist x von -5 bis 5 und y von -20 bis 20. " + Count(points.count) + " von links nach rechts: ";
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    text += (i > 0 ? "; " : "") + Position(nodes[i]);
  }
  return text + ". " + CurveOutside(samples);
}

// The stretches of x where the samples are clipped, each with its side.
std::string PlotDescription::CurveOutside(const CurveSamples& samples) {
  std::string stretches;
  int i = 0;
  while (i < SAMPLE_COUNT) {
    const bool above = samples.Y[i] >= kTop;
    if (!above && samples.Y[i] > kBottom) {
      ++i;
      continue;
    }
    const int first = i;
    while (i + 1 < SAMPLE_COUNT && (above ? samples.Y[i + 1] >= kTop : samples.Y[i + 1] <= kBottom)) {
      ++i;
    }
    stretches += std::string(stretches.empty() ? "" : "; ") + (above ? "nach oben" : "nach unten") + " f\374r x von " +
                 Number(samples.X[first]) + " bis " + Number(samples.X[i]);
    ++i;
  }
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
