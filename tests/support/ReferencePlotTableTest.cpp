// The reference plot's golden output (expected-plots.txt, compiled in) for
// node sets and client sizes: the geometry, the markers, the selection marks
// and the probes of the curve and of the white cells.  Every build computes
// it, so the web build's Node module, from which the browser tests take
// their expectations, is proved to give what the desktop tests get; the
// browser tests' module gives it too (tests/web/ExpectedPlot.test.mjs).  On a
// difference the table worked out here is written to the working folder, to
// be compared or, after a deliberate change, committed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectedPlots.h"
#include "ReferencePlot.h"

namespace {

using Node = ReferencePlot::Node;
using Pixel = ReferencePlot::Pixel;

struct NodeSet {
  const char* name;
  std::vector<Node> nodes;
};

void Write(std::ostream& out, const char* what, const std::vector<Pixel>& pixels) {
  out << what;
  for (const Pixel& pixel : pixels) {
    out << ' ' << pixel.x << ',' << pixel.y;
  }
  out << '\n';
}

std::string Table() {
  const NodeSet sets[] = {
      {"default", ReferencePlot::DefaultNodes()},
      {"two", {{-4.5, -19.0}, {4.75, 19.5}}},
      {"nine",
       {{-5.0, 3.0},
        {-3.7, -8.1},
        {-2.2, 12.0},
        {-1.1, -1.0},
        {0.0, 0.5},
        {1.3, -9.9},
        {2.4, 7.7},
        {3.6, -14.0},
        {4.9, 19.9}}},
      {"steep", {{-1.0, -15.0}, {0.0, 15.0}, {1.0, -15.0}}},
  };
  const int sizes[][2] = {{1280, 993}, {640, 455}, {320, 215}, {3840, 2131}};
  std::ostringstream out;
  for (const NodeSet& set : sets) {
    for (const auto& size : sizes) {
      const ReferencePlot plot(size[0], size[1]);
      out << "case " << set.name << ' ' << size[0] << 'x' << size[1] << '\n';
      out << "origin " << plot.OriginX() << ',' << plot.OriginY() << " unit " << plot.UnitX() << ',' << plot.UnitY()
          << '\n';
      std::vector<Pixel> markers;
      for (const Node& node : set.nodes) {
        markers.push_back(plot.Marker(node));
      }
      Write(out, "markers", markers);
      out << "selection";
      for (const Node& node : set.nodes) {
        const ReferencePlot::Outline mark = plot.SelectionMark(node);
        out << ' ' << mark.left << ',' << mark.top << ',' << mark.right << ',' << mark.bottom << '/' << mark.width;
      }
      out << '\n';
      Write(out, "curve", plot.CurveProbes(set.nodes));
      Write(out, "blank", plot.BlankProbes(set.nodes));
    }
  }
  return out.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(ReferencePlotTest, GivesTheCommittedTable) {
  const std::string table = Table();
  if (table == kExpectedPlots) {
    return;
  }
  std::ofstream("expected-plots.txt") << table;
  const std::vector<std::string> actual = Lines(table);
  const std::vector<std::string> committed = Lines(kExpectedPlots);
  for (std::size_t i = 0; i < std::max(actual.size(), committed.size()); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + " of tests/support/expected-plots.txt");
    ASSERT_EQ(i < actual.size() ? actual[i] : "", i < committed.size() ? committed[i] : "");
  }
  FAIL() << "the table differs; the one worked out here is in expected-plots.txt in the test's working folder";
}

}  // namespace
