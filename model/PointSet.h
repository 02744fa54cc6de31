#pragma once

#include <functional>
#include <optional>

// The interpolation nodes and the rules that keep them valid.
//
// Any two nodes in use differ in x by at least X_MIN_SEPARATION, which is
// what keeps the divisions of the curve sampler finite.  The callers (the
// mouse handlers) check the conditions of each edit before making it; the
// edit operations themselves trust them.

inline constexpr int MAX_POINTS = 9;
inline constexpr int MIN_POINTS_TO_DELETE = 3;
inline constexpr double X_MIN_SEPARATION = 0.025;
inline constexpr double SELECT_RADIUS = 1.0;

// The plot's range.  The curve sampler clips to the y range; a node moved
// from the keyboard stops at the range's edge.
inline constexpr double X_MIN = -5.0;
inline constexpr double X_MAX = 5.0;
inline constexpr double Y_MIN = -20.0;
inline constexpr double Y_MAX = 20.0;

// Passed as `except` to CollidesInX when no node is to be left out.
inline constexpr int NO_POINT = -1;

struct NearestPoint {
  int index;
  double distance;
};

struct PointSet {
  double x[10];
  double y[10];
  double basis[10];  // scratch of the curve sampler
  int count;

  // Sets the five default nodes; slots 5..9 keep what they held.
  void LoadDefaultPoints();

  // True when a node other than `except` lies closer than 0.025 to mx in x.
  [[nodiscard]] bool CollidesInX(double mx, int except) const;

  // The node nearest to (mx, my), where the x difference is weighted by
  // `weight` (the plot's squared pixel aspect).  Ties go to the lower index;
  // with no nodes the result is {0, 1000000.0}.
  [[nodiscard]] NearestPoint FindNearestPoint(double mx, double my, double weight) const;

  // The node `rank` places from the left (0: the leftmost), or NO_POINT
  // when there are not that many; and the rank of node i.  This is the order
  // in which the nodes are read out and chosen from the keyboard.
  [[nodiscard]] int IndexFromLeft(int rank) const;
  [[nodiscard]] int RankFromLeft(int i) const;

  // The middle, (left + right) / 2.0, of the widest gap in x between two
  // neighbouring nodes, the leftmost of equally wide gaps, among the gaps
  // whose middle `usable` accepts (all, without it): where a node can join
  // without crowding the others.  Nothing where it accepts none.  Requires
  // count >= 2.
  [[nodiscard]] std::optional<double> WidestGapMiddle(const std::function<bool(double)>& usable = nullptr) const;

  // Requires count < MAX_POINTS and !CollidesInX(mx, NO_POINT).
  void AppendPoint(double mx, double my);

  // Requires count > 2.  The last node takes over the freed slot.
  void RemovePoint(int i);

  // Requires !CollidesInX(mx, i).
  void MovePoint(int i, double mx, double my);
};

// The one point set of the program, zero-filled at start.
extern PointSet g_pointSet;
