#pragma once

#include <optional>

#include "EditHistory.h"
#include "PlotGeometry.h"
#include "PointSet.h"

// The drag under way: the node the pointer moves now and where that node
// came from (what its end announces), and the nodes before the drag's first
// move, since the whole drag is one step of the history.  A drag that
// moves on to another node goes on as the same step.
class DragAccount {
 public:
  // Before a move of node `index` by the pointer.
  void Follow(int index, const PointSet& points);
  [[nodiscard]] bool UnderWay() const { return m_index != NO_POINT; }

  // Ends the drag: its step of the history, whose sentence is the drag's
  // announcement, or nothing when none was under way.
  std::optional<EditHistory::Step> End(const PointSet& points);

 private:
  int m_index = NO_POINT;
  int m_firstIndex = NO_POINT;
  PlotPoint m_from{};
  EditHistory::Nodes m_before{};
};
