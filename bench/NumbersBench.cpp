// The cost of the box's numbers (what opening "Knoten und Polynom" and a copy
// compute: the exact polynomial and its text) beside the sampling every
// redraw does, for the same node sets; and an undo step's memory.
#include <benchmark/benchmark.h>

#include "CurveSamples.h"
#include "EditHistory.h"
#include "PolynomialText.h"

namespace {

// The defaults, and nine nodes close together (the largest numbers).
PointSet Nodes(int count) {
  PointSet points{};
  if (count == 5) {
    points.LoadDefaultPoints();
    return points;
  }
  for (int i = 0; i < count; ++i) {
    points.AppendPoint(0.1 + 0.025 * i, i % 2 == 0 ? -20.0 : 20.0);
  }
  return points;
}

void BM_BoxText(benchmark::State& state) {
  const PointSet points = Nodes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(PolynomialText::Whole(points));
  }
}

void BM_RedrawSampling(benchmark::State& state) {
  PointSet points = Nodes(static_cast<int>(state.range(0)));
  static CurveSamples samples;
  for (auto _ : state) {
    SampleCurve(points, samples);
    benchmark::DoNotOptimize(samples.Y);
    benchmark::ClobberMemory();
  }
}

// A step of the history with a sentence of typical length, in bytes.
void BM_UndoStepMemory(benchmark::State& state) {
  PointSet points{};
  points.LoadDefaultPoints();
  EditHistory::Step step{EditHistory::Nodes::Of(points), EditHistory::Nodes::Of(points), 2, 2,
                         "Knoten 3 nach x 0,1, y -8,0 verschoben."};
  for (auto _ : state) {
    benchmark::DoNotOptimize(step);
  }
  state.counters["bytes"] = static_cast<double>(sizeof step + step.said.capacity() + 1);
}

}  // namespace

BENCHMARK(BM_BoxText)->Name("BoxText")->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RedrawSampling)->Name("RedrawSampling")->Arg(5)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoStepMemory)->Name("UndoStep");
