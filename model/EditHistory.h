#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "PointSet.h"

// The accepted edits of this run, for undo and redo.  A step holds the
// nodes before and after the edit, slot by slot (so that an undo restores
// the slots' order, which the nearest-node rule can see), the node the step
// concerns on either side (NO_POINT where there is none) and the sentence
// that announced it.  A new step drops what could have been redone; the
// oldest steps go first beyond kLimit.
class EditHistory {
 public:
  struct Nodes {
    double x[10];
    double y[10];
    int count;

    static Nodes Of(const PointSet& points);
    void RestoreInto(PointSet& points) const;
    // Bit for bit, so that even a zero's sign counts.
    [[nodiscard]] bool SameAs(const Nodes& other) const;
  };

  struct Step {
    Nodes before;
    Nodes after;
    int nodeBefore = NO_POINT;
    int nodeAfter = NO_POINT;
    std::string said;
  };

  static constexpr std::size_t kLimit = 1000;

  // An edit that changed nothing is no step.
  void Record(Step step);
  // The step to take back or to make again, or nothing.
  std::optional<Step> Undo();
  std::optional<Step> Redo();

  [[nodiscard]] std::size_t UndoCount() const { return m_done; }
  [[nodiscard]] std::size_t RedoCount() const { return m_steps.size() - m_done; }

 private:
  std::deque<Step> m_steps;
  std::size_t m_done = 0;  // the steps before this one are done, the rest undone
};
