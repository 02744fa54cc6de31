#pragma once

#include "PointSet.h"

// The interpolation polynomial through the nodes, sampled for drawing.
//
// SampleCurve computes, for every sample index i in 0..1000:
//   X[i] = double(i - 500) * 0.01
//   Y[i] = sum over nodes b, in index order, of  Y = y[b] * basis_b + Y,
//   basis_b = product over nodes k != b, in index order, of
//             basis = ((X[i] - x[k]) * basis) / (x[b] - x[k]), starting at 1.0,
// and then clips Y[i] to 20.0 from above and afterwards to -20.0 from below
// (both comparisons strict).  That order of operations fixes every bit of
// the result and must not change: no reassociation, no reciprocal, no fused
// multiply-add.
//
// Cost: 1001 * count * (count - 1) divisions and as many multiplications,
// at most 72 072 of each for nine nodes.  The divisions dominate, so the
// samples are computed in small blocks whose lanes the compiler turns into
// packed SIMD operations; each lane performs exactly the scalar sequence
// above, so the packed result is bit-identical to the plain loop.

inline constexpr int SAMPLE_COUNT = 1001;

struct CurveSamples {
  double X[SAMPLE_COUNT];
  double Y[SAMPLE_COUNT];
};

// The one sample record of the program, zero-filled at start.
extern CurveSamples g_curveSamples;

// Recomputes every sample from the nodes of `points`.  Leaves points.basis
// holding the basis values of the last sample, as the plain loop would.
void SampleCurve(PointSet& points, CurveSamples& samples);

// The curve's value at `x` by the reference's sequence above, clipped as a
// sample is: what a sample at `x` would hold.  Writes points.basis.
double CurveValue(PointSet& points, double x);

// Whether the curve passes `x` inside the y range: its value there by the
// reference's sequence, before clipping, is one that clipping keeps (from
// -20 to 20, both included).  Writes points.basis.
bool CurveVisibleAt(PointSet& points, double x);

// The straightforward one-sample-at-a-time form of the same computation.
// Kept as the reference that the fast form is measured and tested against.
void SampleCurveScalar(PointSet& points, CurveSamples& samples);
