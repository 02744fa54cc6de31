// Cost of one SampleCurve call, beside the plain one-sample-at-a-time loop,
// for the smallest, the default and the largest node count.
#include <benchmark/benchmark.h>

#include "CurveSamples.h"

namespace {

PointSet Nodes(int count) {
  PointSet points{};
  for (int i = 0; i < count; ++i) {
    points.AppendPoint(-4.5 + 9.0 * i / (count - 1), (i % 3) * 4.0 - 4.0);
  }
  return points;
}

template <void (*Sampler)(PointSet&, CurveSamples&)>
void BM_Sample(benchmark::State& state) {
  PointSet points = Nodes(static_cast<int>(state.range(0)));
  static CurveSamples samples;
  for (auto _ : state) {
    Sampler(points, samples);
    benchmark::DoNotOptimize(samples.Y);
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_Sample<SampleCurve>)->Name("SampleCurve")->Arg(2)->Arg(5)->Arg(9);
BENCHMARK(BM_Sample<SampleCurveScalar>)->Name("PlainLoop")->Arg(2)->Arg(5)->Arg(9);
