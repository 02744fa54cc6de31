// The reference plot as a Node module of the web build, so that the browser
// tests take their expectations from the same code as the C++ tests
// (tests/web/ExpectedPlot.mjs loads it).  Nodes and pixels cross as plain
// objects {x, y}, lists of them as arrays; a plot is named by its client
// size, so that JavaScript holds no C++ object to delete.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <vector>

#include "ReferencePlot.h"

namespace {

using emscripten::val;
using Node = ReferencePlot::Node;
using Pixel = ReferencePlot::Pixel;

// Any object with numeric x and y will do, not only one made by the bindings below.
Node NodeFrom(const val& node) { return {node["x"].as<double>(), node["y"].as<double>()}; }

std::vector<Node> NodesFrom(const val& nodes) {
  std::vector<Node> result;
  // Only length and indexing are used, so any array-like value works; an empty array gives no
  // nodes.
  const int count = nodes["length"].as<int>();
  for (int n = 0; n < count; ++n) {
    result.push_back(NodeFrom(nodes[n]));
  }
  return result;
}

// Pixel coordinates are read as ints, matching the C++ pixel type.
Pixel PixelFrom(const val& pixel) { return {pixel["x"].as<int>(), pixel["y"].as<int>()}; }

template <typename T>
val ArrayOf(const std::vector<T>& items) {
  // Each item is converted through the value_object registrations below, so T must be a type
  // registered there, such as Node or Pixel.
  val array = val::array();
  for (const T& item : items) {
    array.call<void>("push", item);
  }
  return array;
}

val DefaultNodes() { return ArrayOf(ReferencePlot::DefaultNodes()); }

double Interpolate(const val& nodes, double x) { return ReferencePlot::Interpolate(NodesFrom(nodes), x); }

// Returns the plot's eight numbers as one plain object, so the JavaScript side does none of the
// frame arithmetic itself.
val Geometry(int width, int height) {
  const ReferencePlot plot(width, height);
  val geometry = val::object();
  geometry.set("originX", plot.OriginX());
  geometry.set("unitX", plot.UnitX());
  geometry.set("originY", plot.OriginY());
  geometry.set("unitY", plot.UnitY());
  geometry.set("left", plot.Left());
  geometry.set("right", plot.Right());
  geometry.set("top", plot.Top());
  geometry.set("bottom", plot.Bottom());
  return geometry;
}

// Each per-plot function rebuilds the ReferencePlot from the client size on every call.
// Construction is four integer divisions, so nothing is cached.
Pixel ToPixel(int width, int height, double x, double y) { return ReferencePlot(width, height).ToPixel(x, y); }

Node ToPlot(int width, int height, const val& pixel) { return ReferencePlot(width, height).ToPlot(PixelFrom(pixel)); }

bool Inside(int width, int height, const val& pixel) { return ReferencePlot(width, height).Inside(PixelFrom(pixel)); }

Pixel Marker(int width, int height, const val& node) { return ReferencePlot(width, height).Marker(NodeFrom(node)); }

// The Outline is returned by value and arrives as a plain object with its six fields.
ReferencePlot::Outline SelectionMark(int width, int height, const val& node) {
  return ReferencePlot(width, height).SelectionMark(NodeFrom(node));
}

val CurveProbes(int width, int height, const val& nodes) {
  return ArrayOf(ReferencePlot(width, height).CurveProbes(NodesFrom(nodes)));
}

val BlankProbes(int width, int height, const val& nodes) {
  return ArrayOf(ReferencePlot(width, height).BlankProbes(NodesFrom(nodes)));
}

bool NearLabels(int width, int height, const val& pixel) {
  return ReferencePlot(width, height).NearLabels(PixelFrom(pixel));
}

bool NearMarker(int width, int height, const val& pixel, const val& nodes) {
  return ReferencePlot(width, height).NearMarker(PixelFrom(pixel), NodesFrom(nodes));
}

bool GridRow(int width, int height, int y) { return ReferencePlot(width, height).GridRow(y); }

bool GridColumn(int width, int height, int x) { return ReferencePlot(width, height).GridColumn(x); }

// Takes no size because the button corner is fixed in pixels.
bool InButtonZone(const val& pixel) { return ReferencePlot::InButtonZone(PixelFrom(pixel)); }

}  // namespace

EMSCRIPTEN_BINDINGS(reference_plot) {
  using emscripten::function;
  // As value objects, these types cross in both directions as plain objects copied field by field.
  // This is what lets ArrayOf and the functions above hand back {x, y}.
  emscripten::value_object<Node>("Node").field("x", &Node::x).field("y", &Node::y);
  emscripten::value_object<Pixel>("Pixel").field("x", &Pixel::x).field("y", &Pixel::y);
  emscripten::value_object<ReferencePlot::Outline>("Outline")
      .field("left", &ReferencePlot::Outline::left)
      .field("top", &ReferencePlot::Outline::top)
      .field("right", &ReferencePlot::Outline::right)
      .field("bottom", &ReferencePlot::Outline::bottom)
      .field("width", &ReferencePlot::Outline::width)
      .field("gap", &ReferencePlot::Outline::gap);
  // The JavaScript names are camel-case forms of the C++ functions. A renamed binding must also be
  // renamed in the JavaScript that loads the module.
  function("defaultNodes", &DefaultNodes);
  function("interpolate", &Interpolate);
  function("geometry", &Geometry);
  function("toPixel", &ToPixel);
  function("toPlot", &ToPlot);
  function("inside", &Inside);
  function("marker", &Marker);
  function("selectionMark", &SelectionMark);
  function("curveProbes", &CurveProbes);
  function("blankProbes", &BlankProbes);
  function("nearLabels", &NearLabels);
  function("nearMarker", &NearMarker);
  function("gridRow", &GridRow);
  function("gridColumn", &GridColumn);
  function("inButtonZone", &InButtonZone);
}
