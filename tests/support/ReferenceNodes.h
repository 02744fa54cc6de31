#pragma once

#include <vector>

#include "PointSet.h"
#include "ReferencePlot.h"

// The nodes of a point set, for the reference plot.
inline std::vector<ReferencePlot::Node> ReferenceNodes(const PointSet& points) {
  std::vector<ReferencePlot::Node> nodes;
  for (int n = 0; n < points.count; ++n) {
    nodes.push_back({points.x[n], points.y[n]});
  }
  return nodes;
}
