/*
 * Keeps the steps in a deque, with the cursor m_done splitting done steps from undone ones. Undo
 * moves the cursor back and returns that step; Redo returns the step at the cursor and advances
 * it, and the caller restores before or after. Nodes copies and compares all ten slots, not only
 * the first count of them.
 */
#include "EditHistory.h"

#include <algorithm>
#include <cstring>

EditHistory::Nodes EditHistory::Nodes::Of(const PointSet& points) {
  Nodes nodes{};
  std::copy(std::begin(points.x), std::end(points.x), nodes.x);
  std::copy(std::begin(points.y), std::end(points.y), nodes.y);
  nodes.count = points.count;
  return nodes;
}

void EditHistory::Nodes::RestoreInto(PointSet& points) const {
  std::copy(std::begin(x), std::end(x), points.x);
  std::copy(std::begin(y), std::end(y), points.y);
  points.count = count;
}

bool EditHistory::Nodes::SameAs(const Nodes& other) const {
  return count == other.count && std::memcmp(x, other.x, sizeof x) == 0 && std::memcmp(y, other.y, sizeof y) == 0;
}

void EditHistory::Record(Step step) {
  if (step.before.SameAs(step.after)) {
    return;
  }
  // Steps past the cursor can no longer be redone once a new edit arrives.
  m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
  m_steps.push_back(std::move(step));
  if (m_steps.size() > kLimit) {
    m_steps.pop_front();
  }
  m_done = m_steps.size();
}

std::optional<EditHistory::Step> EditHistory::Undo() {
  if (m_done == 0) {
    return std::nullopt;
  }
  return m_steps[--m_done];
}

std::optional<EditHistory::Step> EditHistory::Redo() {
  if (m_done == m_steps.size()) {
    return std::nullopt;
  }
  return m_steps[m_done++];
}
