/*
 * Holds the nodes in slots 0..count-1 and provides the edits and queries over them. The edits
 * check neither bounds nor spacing. Left-to-right order is not stored but recomputed from x on
 * each query.
 */
#include "PointSet.h"

#include <cmath>

PointSet g_pointSet{};

void PointSet::LoadDefaultPoints() {
  x[0] = -3.0;
  y[0] = 4.0;
  x[1] = -0.5;
  y[1] = -7.6;
  x[2] = 0.0;
  y[2] = -8.0;
  x[3] = 2.0;
  y[3] = -4.0;
  x[4] = 4.0;
  y[4] = 9.0;
  count = 5;
}

bool PointSet::CollidesInX(double mx, int except) const {
  for (int i = 0; i < count; ++i) {
    if (i != except && std::fabs(mx - x[i]) < X_MIN_SEPARATION) {
      return true;
    }
  }
  return false;
}

NearestPoint PointSet::FindNearestPoint(double mx, double my, double weight) const {
  // A strict < keeps the first of equal distances, and a node 1000000.0 or more away never
  // replaces the starting index 0.
  NearestPoint best{0, 1000000.0};
  for (int i = 0; i < count; ++i) {
    const double dx = mx - x[i];
    const double dy = my - y[i];
    // Evaluated strictly left to right: ((dx * weight) * dx) + (dy * dy).
    const double d = std::sqrt(dx * weight * dx + dy * dy);
    if (d < best.distance) {
      best = {i, d};
    }
  }
  return best;
}

void PointSet::AppendPoint(double mx, double my) {
  x[count] = mx;
  y[count] = my;
  ++count;
}

void PointSet::RemovePoint(int i) {
  // Filling the gap from the last slot changes the slots' order: removing node 1 of 5 moves node 4
  // into slot 1.
  if (i != count - 1) {
    x[i] = x[count - 1];
    y[i] = y[count - 1];
  }
  --count;
}

void PointSet::MovePoint(int i, double mx, double my) {
  x[i] = mx;
  y[i] = my;
}

int PointSet::RankFromLeft(int i) const {
  int rank = 0;
  for (int k = 0; k < count; ++k) {
    // Counts the nodes strictly to the left; distinct x values make the ranks 0..count-1 unique.
    rank += x[k] < x[i] ? 1 : 0;
  }
  return rank;
}

int PointSet::IndexFromLeft(int rank) const {
  for (int i = 0; i < count; ++i) {
    if (RankFromLeft(i) == rank) {
      return i;
    }
  }
  return NO_POINT;
}

std::optional<double> PointSet::WidestGapMiddle(const std::function<bool(double)>& usable) const {
  std::optional<double> best;
  double bestWidth = 0.0;
  double left = x[IndexFromLeft(0)];
  for (int rank = 1; rank < count; ++rank) {
    const double right = x[IndexFromLeft(rank)];
    const double middle = (left + right) / 2.0;
    // The first usable gap is taken whatever its width, and later ones only when strictly wider.
    // For the default nodes the gaps are 2.5, 0.5, 2 and 2, which gives -1.75.
    if ((!best || right - left > bestWidth) && (!usable || usable(middle))) {
      best = middle;
      bestWidth = right - left;
    }
    left = right;
  }
  return best;
}
