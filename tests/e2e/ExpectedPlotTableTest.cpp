// The expected plot is worked out twice, here for the desktop end-to-end
// tests and in tests/web/ExpectedPlot.mjs for the browser tests.  Both must
// give the committed table (tests/e2e/expected-plots.txt) of node sets and
// client sizes: the geometry, the markers and the probes of the curve and
// of the white cells.  On a difference the table worked out here is written
// next to the test, to be compared or, after a deliberate change, committed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ExpectedPlot.h"

namespace {

using Node = ExpectedPlot::Node;
using Pixel = ExpectedPlot::Pixel;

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
      {"default", ExpectedPlot::DefaultNodes()},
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
      const ExpectedPlot plot(size[0], size[1]);
      out << "case " << set.name << ' ' << size[0] << 'x' << size[1] << '\n';
      out << "origin " << plot.OriginX() << ',' << plot.OriginY() << " unit " << plot.UnitX() << ',' << plot.UnitY()
          << '\n';
      std::vector<Pixel> markers;
      for (const Node& node : set.nodes) {
        markers.push_back(plot.Marker(node));
      }
      Write(out, "markers", markers);
      Write(out, "curve", plot.CurveProbes(set.nodes));
      Write(out, "blank", plot.BlankProbes(set.nodes));
    }
  }
  return out.str();
}

TEST(ExpectedPlotTest, GivesTheCommittedTable) {
  std::ifstream in(POLYKURV_EXPECTED_PLOTS);
  std::ostringstream committed;
  committed << in.rdbuf();
  const std::string table = Table();
  if (table != committed.str()) {
    std::ofstream(POLYKURV_ACTUAL_PLOTS) << table;
    FAIL() << "the expected plots differ from " << POLYKURV_EXPECTED_PLOTS << "; the table worked out here is in "
           << POLYKURV_ACTUAL_PLOTS;
  }
}

}  // namespace
