/*
 * Records a drag through repeated Follow calls and yields it from End as one history step,
 * spanning every node it moved.
 */
#include "DragAccount.h"

#include "PlotDescription.h"

void DragAccount::Follow(int index, const PointSet& points) {
  if (index == m_index) {
    return;
  }
  // Only the drag's first node snapshots the nodes; later switches of node keep that snapshot.
  if (m_index == NO_POINT) {
    m_before = EditHistory::Nodes::Of(points);
    m_firstIndex = index;
  }
  m_index = index;
  m_from = {points.x[index], points.y[index]};
}

std::optional<EditHistory::Step> DragAccount::End(const PointSet& points) {
  if (m_index == NO_POINT) {
    return std::nullopt;
  }
  const PlotPoint to{points.x[m_index], points.y[m_index]};
  EditHistory::Step step{m_before, EditHistory::Nodes::Of(points), m_firstIndex, m_index,
                         PlotDescription::Moved(m_from, to)};
  m_index = NO_POINT;
  return step;
}
