/*
 * Checks PointSet, a fixed array of node coordinates with a count, through its calls: loading the
 * defaults, appending, moving and removing nodes, the x collision test, the weighted nearest-node
 * search, the order from the left and the widest-gap search. The fixture holds one PointSet, and
 * SetNodes rebuilds it by resetting the count and appending, so slots past the count keep whatever
 * they held before; several tests rely on that. Doubles are compared through Bits rather than ==,
 * so the exact value, sign of zero included, is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "DoubleBits.h"
#include "PointSet.h"

namespace {

class PointSetTest : public ::testing::Test {
 protected:
  PointSet m_points{};

  // Resets only the count and appends in order, so slot i gets the i-th pair and higher slots keep
  // stale values.
  void SetNodes(std::initializer_list<std::pair<double, double>> nodes) {
    m_points.count = 0;
    for (auto [px, py] : nodes) {
      m_points.AppendPoint(px, py);
    }
  }
};

// Nine nodes fill slots 0 to 8, then LoadDefaultPoints writes slots 0 to 4 and sets the count to
// 5.
TEST_F(PointSetTest, DefaultsReplaceAnyEditsAndLeaveHigherSlotsAlone) {
  SetNodes({{-4.5, 1}, {-3.5, 2}, {-2.5, 3}, {-1.5, 4}, {-0.5, 5}, {0.5, 6}, {1.5, 7}, {2.5, 8}, {3.5, 9}});
  m_points.LoadDefaultPoints();
  ASSERT_EQ(m_points.count, 5);
  const double expectX[] = {-3.0, -0.5, 0.0, 2.0, 4.0};
  const double expectY[] = {4.0, -7.6, -8.0, -4.0, 9.0};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Bits(m_points.x[i]), Bits(expectX[i])) << i;
    EXPECT_EQ(Bits(m_points.y[i]), Bits(expectY[i])) << i;
  }
  // Slot 5 still holds the (0.5, 6) that SetNodes wrote, and slot 8 the (3.5, 9).
  EXPECT_EQ(m_points.x[5], 0.5);  // untouched slot
  EXPECT_EQ(m_points.y[8], 9.0);
}

// A collision needs the x distance strictly below 0.025; a distance of exactly 0.025 does not
// collide. The second argument names one slot to skip, or NO_POINT to check every node.
TEST_F(PointSetTest, CollisionBoundaryIsExclusiveAtTheSeparation) {
  SetNodes({{0.0, 0.0}, {2.0, 1.0}});
  struct Case {
    const char* name;
    double mx;
    int except;
    bool collides;
  } const cases[] = {
      {"same x", 0.0, NO_POINT, true},
      {"exactly 0.025 right", 0.025, NO_POINT, false},
      {"exactly 0.025 left", -0.025, NO_POINT, false},
      {"one ulp inside", std::nextafter(0.025, 0.0), NO_POINT, true},
      {"near second node", 2.01, NO_POINT, true},
      {"own x when moving", 0.0, 0, false},
      {"own band excluded, other still counts", 1.99, 0, true},
      {"far from both", 1.0, NO_POINT, false},
  };
  // In the case at 1.99, skipping slot 0 still collides, because node 1 at x 2.0 is only 0.01
  // away.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_points.CollidesInX(c.mx, c.except), c.collides);
  }
}

TEST_F(PointSetTest, CollisionUsesTheAbsoluteDoubleDifference) {
  // 0.1 - 0.075 is 0.025000000000000008 in double arithmetic, so no collision,
  // while 0.075 - 0.05 rounds to 0.024999999999999994, which is too close.
  SetNodes({{0.1, 0.0}});
  EXPECT_FALSE(m_points.CollidesInX(0.075, NO_POINT));
  SetNodes({{0.05, 0.0}});
  EXPECT_TRUE(m_points.CollidesInX(0.075, NO_POINT));
}

// The distance is sqrt(w * dx * dx + dy * dy): with w 16, dx 0.125 gives 16 * 0.015625 = 0.25 and
// dy 0.5 gives 0.25, so both nodes are 0.5 away.
TEST_F(PointSetTest, NearestSearchWeighsXAndBreaksTiesToTheLowerIndex) {
  // Weight 16 (unit x 80 pixels, unit y 20 pixels): 0.125 away in x and
  // 0.5 away in y are the same screen distance, both exactly 0.5.
  SetNodes({{1.125, 2.0}, {1.0, 2.5}});
  NearestPoint n = m_points.FindNearestPoint(1.0, 2.0, 16.0);
  EXPECT_EQ(n.index, 0);
  EXPECT_EQ(Bits(n.distance), Bits(0.5));

  // Swapping the slots gives the same tie, and slot 0 still wins, so only a strictly smaller
  // distance replaces the current best.
  SetNodes({{1.0, 2.5}, {1.125, 2.0}});
  n = m_points.FindNearestPoint(1.0, 2.0, 16.0);
  EXPECT_EQ(n.index, 0) << "equal distances: the lower index wins";
  EXPECT_EQ(Bits(n.distance), Bits(0.5));

  SetNodes({{1.0, 2.5}, {1.125, 2.0}});
  // With w 15 the x neighbour gives 15 * 0.015625 = 0.234375, about 0.484 after the square root,
  // which is below the 0.5 of the y neighbour.
  EXPECT_EQ(m_points.FindNearestPoint(1.0, 2.0, 15.0).index, 1) << "a smaller weight favours the x neighbour";
}

TEST_F(PointSetTest, NearestDistanceFollowsTheFixedEvaluationOrder) {
  SetNodes({{0.3, -0.7}});
  const double mx = 0.1, my = 0.2, w = 7.0 / 3.0;
  const double dx = mx - 0.3, dy = my - -0.7;
  // Built with the same grouping, ((dx * w) * dx) + (dy * dy), because another order of the
  // operations could round differently and break the bitwise match.
  const double expected = std::sqrt(((dx * w) * dx) + (dy * dy));
  EXPECT_EQ(Bits(m_points.FindNearestPoint(mx, my, w).distance), Bits(expected));
}

// With no nodes the search returns its starting values unchanged: index 0, which names no node
// here, and a distance of 1000000.
TEST_F(PointSetTest, NearestOverNoNodes) {
  const NearestPoint n = m_points.FindNearestPoint(0.0, 0.0, 1.0);
  EXPECT_EQ(n.index, 0);
  EXPECT_EQ(n.distance, 1000000.0);
}

// Removing slot 0 of the defaults moves the last node, (4, 9), into slot 0 and drops the count to
// 4.
TEST_F(PointSetTest, RemoveRefillsTheSlotWithTheLastNode) {
  m_points.LoadDefaultPoints();
  m_points.RemovePoint(0);
  ASSERT_EQ(m_points.count, 4);
  const double expectX[] = {4.0, -0.5, 0.0, 2.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(m_points.x[i], expectX[i]) << i;
  }
  EXPECT_EQ(m_points.y[0], 9.0);

  m_points.RemovePoint(3);  // the last one: only the count changes
  ASSERT_EQ(m_points.count, 3);
  EXPECT_EQ(m_points.x[2], 0.0);
  EXPECT_EQ(m_points.x[3], 2.0);  // stale slot keeps its value
}

// AppendPoint writes the slot at the current count and then raises the count; MovePoint overwrites
// a slot in place and leaves the count alone.
TEST_F(PointSetTest, AppendAndMoveWriteTheGivenSlot) {
  m_points.LoadDefaultPoints();
  m_points.AppendPoint(1.0, 2.0);
  ASSERT_EQ(m_points.count, 6);
  EXPECT_EQ(m_points.x[5], 1.0);
  EXPECT_EQ(m_points.y[5], 2.0);
  m_points.MovePoint(2, 0.5, -1.5);
  EXPECT_EQ(m_points.x[2], 0.5);
  EXPECT_EQ(m_points.y[2], -1.5);
  EXPECT_EQ(m_points.count, 6);
}

// The order from the left is that of x, whatever the slots; the widest gap
// is found in that order, and of equal gaps the leftmost counts.
TEST_F(PointSetTest, NodesAreCountedFromTheLeftAndTheWidestGapIsSplit) {
  // fromLeft maps each rank to its slot; the loop checks IndexFromLeft and RankFromLeft as
  // inverses of each other.
  struct Case {
    const char* name;
    std::initializer_list<std::pair<double, double>> nodes;
    std::vector<int> fromLeft;  // slot of each rank
    double middle;
  } const cases[] = {
      {"defaults", {{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}}, {0, 1, 2, 3, 4}, -1.75},
      {"slots out of order", {{4.0, 0.0}, {-4.0, 0.0}, {1.0, 0.0}}, {1, 2, 0}, -1.5},
      {"two nodes", {{2.5, 1.0}, {-5.0, 1.0}}, {1, 0}, -1.25},
      {"equal gaps: the leftmost", {{0.0, 0.0}, {1.0, 0.0}, {-1.0, 0.0}}, {2, 0, 1}, -0.5},
      {"the edges of the range", {{5.0, 0.0}, {-5.0, 0.0}, {4.975, 0.0}}, {1, 2, 0}, (-5.0 + 4.975) / 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNodes(c.nodes);
    for (int rank = 0; rank < m_points.count; ++rank) {
      const int slot = c.fromLeft[static_cast<std::size_t>(rank)];
      EXPECT_EQ(m_points.IndexFromLeft(rank), slot) << rank;
      EXPECT_EQ(m_points.RankFromLeft(slot), rank) << slot;
    }
    // A rank equal to the count is past the last node and yields NO_POINT.
    EXPECT_EQ(m_points.IndexFromLeft(m_points.count), NO_POINT);
    // Every case has at least two nodes, so a middle exists to dereference. In the out-of-order
    // case the sorted x are -4, 1 and 4, the gaps 5 and 3, so the middle is -1.5; the edge case is
    // written as the same sum over two so the bits match.
    EXPECT_EQ(Bits(*m_points.WidestGapMiddle()), Bits(c.middle));
  }
}

// Where the middles that the caller takes are fewer: the widest of those,
// the leftmost of equally wide ones, or none.
TEST_F(PointSetTest, TheWidestGapIsChosenAmongTheUsableOnes) {
  // The predicate refuses middles. In the defaults, refusing -1.75 leaves two gaps of 2 with
  // middles 1 and 3, and the leftmost, 1, wins.
  struct Case {
    const char* name;
    std::function<bool(double)> usable;
    std::optional<double> middle;
  } const cases[] = {
      {"the widest refused: the leftmost of the next widest", [](double m) { return m != -1.75; }, 1.0},
      {"the widest usable further right", [](double m) { return m > 2.0; }, 3.0},
      {"a narrow gap if it is the only one", [](double m) { return m == -0.25; }, -0.25},
      {"none usable", [](double /*m*/) { return false; }, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gaps from the left: 2.5 (middle -1.75), 0.5, 2 (middle 1), 2 (middle 3).
    SetNodes({{-3.0, 4.0}, {-0.5, -7.6}, {0.0, -8.0}, {2.0, -4.0}, {4.0, 9.0}});
    EXPECT_EQ(m_points.WidestGapMiddle(c.usable), c.middle);
  }
}

// The global PointSet has static storage and starts with a zero count and zero coordinates; these
// tests must not write to it.
TEST(PointSetGlobal, StartsEmpty) {
  EXPECT_EQ(g_pointSet.count, 0);
  EXPECT_EQ(g_pointSet.x[0], 0.0);
}

}  // namespace
