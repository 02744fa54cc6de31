// Works out a digest of everything the program computes in floating point,
// for a fixed set of node configurations and client sizes, one line per case:
//
//   <case> <64-bit FNV-1a of the results' bytes, in hex>
//
// and compares the lines with tests/digest/expected.txt, which is compiled
// in: every build (Linux, Windows under Wine, the web under Node) must
// compute the same bits, and each build's test "sample_digest" checks that
// its own do.  With --print it prints the lines only.  The cases
// cover the default nodes, the fewest and the most nodes, nodes at the
// smallest allowed x separation (huge basis values, clipping), and nodes
// drawn from a fixed integer sequence (the standard library's random
// distributions differ between implementations, so none is used).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CurveSamples.h"
#include "ExpectedDigests.h"
#include "PlotGeometry.h"
#include "PointSet.h"

namespace {

class Digest {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
      m_hash = (m_hash ^ bytes[i]) * 0x100000001B3ULL;
    }
  }
  void Add(double value) {
    // Bytes in little-endian order on every target, whatever the host.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8) {
      const auto byte = static_cast<unsigned char>(bits >> shift);
      Add(&byte, 1);
    }
  }
  void Add(int value) { Add(static_cast<double>(value)); }
  [[nodiscard]] std::uint64_t Value() const { return m_hash; }

 private:
  std::uint64_t m_hash = 0xCBF29CE484222325ULL;
};

struct Case {
  std::string name;
  std::vector<PlotPoint> nodes;
};

// A linear congruential sequence: the same integers on every platform.
class Sequence {
 public:
  explicit Sequence(std::uint32_t seed) : m_state(seed) {}
  // An integer in [0, range).
  int Next(int range) {
    m_state = m_state * 1664525U + 1013904223U;
    return static_cast<int>((m_state >> 8) % static_cast<std::uint32_t>(range));
  }

 private:
  std::uint32_t m_state;
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  PointSet defaults{};
  defaults.LoadDefaultPoints();
  Case standard{"default", {}};
  for (int i = 0; i < defaults.count; ++i) {
    standard.nodes.push_back({defaults.x[i], defaults.y[i]});
  }
  cases.push_back(standard);
  cases.push_back({"two", {{-4.5, -19.0}, {4.75, 19.5}}});
  cases.push_back({"nine",
                   {{-5.0, 3.0},
                    {-3.7, -8.1},
                    {-2.2, 12.0},
                    {-1.1, -1.0},
                    {0.0, 0.5},
                    {1.3, -9.9},
                    {2.4, 7.7},
                    {3.6, -14.0},
                    {4.9, 19.9}}});
  cases.push_back({"tight", {{-0.05, 1.0}, {-0.025, -1.0}, {0.0, 1.0}, {0.025, -1.0}, {0.05, 1.0}}});
  Sequence sequence(20240601U);
  for (int set = 0; set < 8; ++set) {
    Case random{"sequence" + std::to_string(set), {}};
    const int count = 2 + set % 8;
    while (static_cast<int>(random.nodes.size()) < count) {
      // Positions a mouse could give: whole pixels of a 1200 x 900 plot.
      const double x = (sequence.Next(1200) - 600) * 1.0 / 100;
      const double y = (sequence.Next(900) - 450) * -1.0 / 20;
      bool clear = true;
      for (const PlotPoint& node : random.nodes) {
        clear = clear && (x - node.x >= X_MIN_SEPARATION || node.x - x >= X_MIN_SEPARATION);
      }
      if (clear) {
        random.nodes.push_back({x, y});
      }
    }
    cases.push_back(random);
  }
  return cases;
}

// The samples of one node configuration, what the keyboard derives from it,
// and what the renderer and the mouse handlers derive from them on a plot of
// each size.
std::uint64_t DigestOf(const Case& c) {
  static PointSet points;
  static CurveSamples samples;
  points = PointSet{};
  samples = CurveSamples{};
  for (const PlotPoint& node : c.nodes) {
    points.AppendPoint(node.x, node.y);
  }
  Digest digest;
  SampleCurve(points, samples);
  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    digest.Add(samples.X[i]);
    digest.Add(samples.Y[i]);
  }
  for (const double basis : points.basis) {
    digest.Add(basis);
  }
  // What the keyboard derives: the middle of the widest gap, where it puts
  // a new node when the curve passes it inside the range, and the curve's
  // value there.
  const double middle = *points.WidestGapMiddle();
  digest.Add(middle);
  digest.Add(CurveValue(points, middle));
  constexpr int kSizes[][2] = {{1024, 700}, {1920, 1017}, {640, 480}, {301, 97}};
  for (const auto& size : kSizes) {
    PlotGeometry geometry{};
    geometry.ComputeFromClient(size[0], size[1]);
    digest.Add(geometry.DistanceWeight());
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
      const PixelPoint pixel = geometry.PlotToPixel(samples.X[i], samples.Y[i]);
      digest.Add(pixel.x);
      digest.Add(pixel.y);
    }
    // Every 7th pixel across the plot box: the plot coordinates and the
    // nearest node under the plot's distance weight.
    for (int py = geometry.Top() + 1; py < geometry.Bottom(); py += 7) {
      for (int px = geometry.Left() + 1; px < geometry.Right(); px += 7) {
        const PlotPoint m = geometry.PixelToPlot(px, py);
        const NearestPoint nearest = points.FindNearestPoint(m.x, m.y, geometry.DistanceWeight());
        digest.Add(m.x);
        digest.Add(m.y);
        digest.Add(nearest.index);
        digest.Add(nearest.distance);
      }
    }
  }
  return digest.Value();
}

}  // namespace

int main(int argc, char** argv) {
  const bool printOnly = argc > 1 && std::strcmp(argv[1], "--print") == 0;
  std::string actual;
  for (const Case& c : Cases()) {
    char line[128];
    std::snprintf(line, sizeof line, "%s %016llx\n", c.name.c_str(), static_cast<unsigned long long>(DigestOf(c)));
    actual += line;
  }
  if (printOnly) {
    std::fputs(actual.c_str(), stdout);
    return 0;
  }
  if (actual == kExpectedDigests) {
    std::printf("the samples of all cases are bit for bit the expected ones\n");
    return 0;
  }
  std::printf("the samples differ from tests/digest/expected.txt; expected:\n%s\nworked out here:\n%s",
              kExpectedDigests, actual.c_str());
  return 1;
}
