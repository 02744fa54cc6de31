/*
 * Checks the curve sampler against a plain evaluation, with values compared through Bits rather
 * than as doubles. SampleCurve fills a CurveSamples from a PointSet, so every test loads or
 * appends nodes first and reads samples only afterwards. The fixture gives each test a zeroed node
 * set and sample buffer. The cases cover exact hits on nodes, clipping to the plot's vertical
 * range, zero or one node, the basis left behind compared with SampleCurveScalar, random node sets
 * against the reference, and CurveValue agreeing with the samples at their abscissae.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "CurveSamples.h"
#include "DoubleBits.h"
#include "ReferenceNodes.h"
#include "ReferencePlot.h"

namespace {

// For every sample, X must equal the reference abscissa and Y the reference value. The first
// mismatch stops this helper, and the caller's HasFatalFailure check then sees it. The points are
// taken by non-const reference because SampleCurve writes the basis into them.
void ExpectMatchesReference(PointSet& points) {
  CurveSamples samples{};
  SampleCurve(points, samples);
  const std::vector<double> reference = ReferencePlot::Samples(ReferenceNodes(points));
  for (int i = 0; i < SAMPLE_COUNT; ++i) {
    ASSERT_EQ(Bits(samples.X[i]), Bits(ReferencePlot::SampleX(i))) << "X[" << i << "]";
    ASSERT_EQ(Bits(samples.Y[i]), Bits(reference[i])) << "Y[" << i << "]";
  }
}

class CurveSamplesTest : public ::testing::Test {
 protected:
  PointSet m_points{};
  CurveSamples m_samples{};
};

TEST_F(CurveSamplesTest, DefaultCurvePassesThroughItsNodesToTheLastBit) {
  m_points.LoadDefaultPoints();
  SampleCurve(m_points, m_samples);
  struct Hit {
    int index;
    double y;
  } const hits[] = {{200, 4.0}, {450, -7.6}, {500, -8.0}, {700, -4.0}, {900, 9.0}};
  for (const Hit& h : hits) {
    SCOPED_TRACE(h.index);
    EXPECT_EQ(Bits(m_samples.Y[h.index]), Bits(h.y));
  }
  EXPECT_EQ(m_samples.X[0], -5.0);
  EXPECT_EQ(m_samples.X[500], 0.0);
  EXPECT_EQ(m_samples.X[1000], 5.0);
}

TEST_F(CurveSamplesTest, DefaultCurveIsClippedAtTheTop) {
  m_points.LoadDefaultPoints();
  SampleCurve(m_points, m_samples);
  // Samples 0 to 52 are clipped to 20, and from index 53 the curve is inside the range.
  for (int i = 0; i <= 52; ++i) {
    EXPECT_EQ(m_samples.Y[i], 20.0) << i;
  }
  EXPECT_NEAR(m_samples.Y[53], 19.924, 0.001);
  EXPECT_NEAR(m_samples.Y[1000], 19.282, 0.001);
  double lowest = 20.0;
  for (double v : m_samples.Y) lowest = std::min(lowest, v);
  // The minimum lies just below the node at -8.0, because the curve dips further between samples.
  EXPECT_NEAR(lowest, -8.011, 0.001);
}

TEST_F(CurveSamplesTest, AllDefaultSamplesEqualThePlainEvaluation) {
  m_points.LoadDefaultPoints();
  ExpectMatchesReference(m_points);
}

TEST_F(CurveSamplesTest, DegenerateNodeCounts) {
  // With no nodes, every sample is zero.
  m_points.count = 0;
  SampleCurve(m_points, m_samples);
  for (double v : m_samples.Y) ASSERT_EQ(Bits(v), Bits(0.0));

  struct Case {
    double y;
    double expected;
  } const single[] = {{3.25, 3.25}, {20.0, 20.0}, {-20.0, -20.0}, {25.0, 20.0}, {-30.0, -20.0}};
  for (const Case& c : single) {
    SCOPED_TRACE(c.y);
    m_points.count = 0;
    m_points.AppendPoint(1.234, c.y);
    SampleCurve(m_points, m_samples);
    for (double v : m_samples.Y) ASSERT_EQ(Bits(v), Bits(c.expected));
  }
}

TEST_F(CurveSamplesTest, ANodeBetweenSamplesIsNotHit) {
  m_points.count = 0;
  m_points.AppendPoint(-1.0, 0.0);
  // The node at 0.035 lies between the samples at 0.03 (index 503) and 0.04 (index 504), so no
  // sample equals 5, though 503 comes within 0.01.
  m_points.AppendPoint(0.035, 5.0);
  m_points.AppendPoint(1.0, 0.0);
  SampleCurve(m_points, m_samples);
  EXPECT_NE(m_samples.Y[503], 5.0);
  EXPECT_NE(m_samples.Y[504], 5.0);
  EXPECT_NEAR(m_samples.Y[503], 5.0, 0.01);
}

TEST_F(CurveSamplesTest, LeavesTheNodesAndTheLastBasisAsThePlainLoopDoes) {
  m_points.LoadDefaultPoints();
  PointSet plain = m_points;
  CurveSamples plainSamples{};
  // The copy run through the scalar loop gives the reference for the basis and x values that
  // SampleCurve leaves behind.
  SampleCurveScalar(plain, plainSamples);
  SampleCurve(m_points, m_samples);
  EXPECT_EQ(m_points.count, 5);
  for (int b = 0; b < 5; ++b) {
    EXPECT_EQ(Bits(m_points.basis[b]), Bits(plain.basis[b])) << b;
    EXPECT_EQ(Bits(m_points.x[b]), Bits(plain.x[b])) << b;
  }
}

// Random valid node sets: 2 to 9 nodes, pairwise at least 0.025 apart in x,
// anywhere in the plot window, some of them on sample abscissae.
TEST_F(CurveSamplesTest, FastFormIsBitIdenticalForRandomNodeSets) {
  std::mt19937_64 rng(20261215);
  std::uniform_real_distribution<double> xs(-5.0, 5.0), ys(-20.0, 20.0);
  std::uniform_int_distribution<int> counts(2, MAX_POINTS), grid(0, 1000), coin(0, 3);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    m_points.count = 0;
    const int wanted = counts(rng);
    while (m_points.count < wanted) {
      // One draw in four is snapped to a sample abscissa, (grid - 500) * 0.01, so that nodes lying
      // exactly on samples get tested too.
      const double mx = coin(rng) == 0 ? static_cast<double>(grid(rng) - 500) * 0.01 : xs(rng);
      if (!m_points.CollidesInX(mx, NO_POINT)) m_points.AppendPoint(mx, ys(rng));
    }
    ExpectMatchesReference(m_points);
    // A fatal failure inside the helper only leaves the helper, so this check ends the test at the
    // first round that fails.
    if (HasFatalFailure()) return;
  }
}

// A value of the curve between the samples, as a new node on the curve
// takes it, comes from the samples' own evaluation: at a sample's abscissa
// it is that sample to the bit, clipped where the sample is.
TEST_F(CurveSamplesTest, AValueAnywhereIsTheSampleThere) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> xs(-5.0, 5.0), ys(-20.0, 20.0);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    if (round == 0) {
      m_points.LoadDefaultPoints();
    } else {
      m_points.count = 0;
      // After the default round, the node count goes 3, 4 and so on up to 9, then back to 2, since
      // it is 2 + round % 8.
      while (m_points.count < 2 + round % 8) {
        const double mx = xs(rng);
        if (!m_points.CollidesInX(mx, NO_POINT)) m_points.AppendPoint(mx, ys(rng));
      }
    }
    SampleCurve(m_points, m_samples);
    for (int i = 0; i < SAMPLE_COUNT; ++i) {
      ASSERT_EQ(Bits(CurveValue(m_points, m_samples.X[i])), Bits(m_samples.Y[i])) << i;
    }
  }
  m_points.LoadDefaultPoints();
  // -4.995 lies between samples 0 and 1, and both of them are clipped.
  EXPECT_EQ(CurveValue(m_points, -4.995), 20.0) << "clipped like the samples beside it";
  EXPECT_EQ(Bits(CurveValue(m_points, -0.5)), Bits(-7.6)) << "through a node";
}

TEST(CurveSamplesGlobal, StartsZero) {
  // The global starts zero-initialised, before any sampling has run.
  EXPECT_EQ(g_curveSamples.X[1000], 0.0);
  EXPECT_EQ(g_curveSamples.Y[0], 0.0);
}

}  // namespace
