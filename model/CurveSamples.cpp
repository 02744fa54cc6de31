#include "CurveSamples.h"

#include <cstring>

CurveSamples g_curveSamples{};

namespace {

constexpr double kClipHigh = Y_MAX;
constexpr double kClipLow = Y_MIN;

inline double SampleX(int i) { return static_cast<double>(i - 500) * 0.01; }

inline double Clip(double y) {
  if (y > kClipHigh) {
    y = kClipHigh;
  }
  if (y < kClipLow) {
    y = kClipLow;
  }
  return y;
}

// One sample, exactly as the reference describes it; writes points.basis.
void SampleOne(PointSet& points, CurveSamples& samples, int i) {
  const double xs = SampleX(i);
  samples.X[i] = xs;
  samples.Y[i] = CurveValue(points, xs);
}

// Sixteen samples side by side.  Every lane runs the same operations in the
// same order as SampleOne, so each result is bit-identical to it.  The lanes
// are a GCC/Clang vector type, which the compiler maps onto whatever packed
// registers the target has (SSE2 on every x86), so the divider works on
// several samples per instruction.
constexpr int kLanes = 16;
typedef double Lanes __attribute__((vector_size(kLanes * sizeof(double))));
typedef int LaneIndices __attribute__((vector_size(kLanes * sizeof(int))));
constexpr LaneIndices kLaneOffsets = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

void SampleBlock(const PointSet& points, CurveSamples& samples, int first) {
  // X = double(i - 500) * 0.01 for each lane's own i.
  const Lanes xs = __builtin_convertvector(kLaneOffsets + (first - 500), Lanes) * 0.01;
  Lanes y = {};
  const Lanes one = Lanes{} + 1.0;
  const int n = points.count;
  for (int b = 0; b < n; ++b) {
    Lanes basis = one;
    const double xb = points.x[b];
    for (int k = 0; k < n; ++k) {
      if (k == b) {
        continue;
      }
      const double xk = points.x[k];
      const double denominator = xb - xk;
      basis = ((xs - xk) * basis) / denominator;
    }
    y = points.y[b] * basis + y;
  }
  y = y > kClipHigh ? kClipHigh : y;
  y = y < kClipLow ? kClipLow : y;
  std::memcpy(&samples.X[first], &xs, sizeof xs);
  std::memcpy(&samples.Y[first], &y, sizeof y);
}

// CurveValue's sum, before the clipping.
double UnclippedValue(PointSet& points, double xs) {
  double y = 0.0;
  for (int b = 0; b < points.count; ++b) {
    points.basis[b] = 1.0;
    for (int k = 0; k < points.count; ++k) {
      if (k != b) {
        points.basis[b] = ((xs - points.x[k]) * points.basis[b]) / (points.x[b] - points.x[k]);
      }
    }
    y = points.y[b] * points.basis[b] + y;
  }
  return y;
}

}  // namespace

double CurveValue(PointSet& points, double xs) { return Clip(UnclippedValue(points, xs)); }

bool CurveVisibleAt(PointSet& points, double xs) {
  const double y = UnclippedValue(points, xs);
  return Clip(y) == y;
}

void SampleCurveScalar(PointSet& points, CurveSamples& samples) {
  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    SampleOne(points, samples, i);
  }
}

void SampleCurve(PointSet& points, CurveSamples& samples) {
  constexpr int kBlocked = (SAMPLE_COUNT / kLanes) * kLanes;
  for (int first = 0; first < kBlocked; first += kLanes) {
    SampleBlock(points, samples, first);
  }
  // The remaining samples, the last of them among them, go through the
  // scalar path, which also leaves the basis scratch as the plain loop would.
  for (int i = kBlocked; i < SAMPLE_COUNT; ++i) {
    SampleOne(points, samples, i);
  }
}
