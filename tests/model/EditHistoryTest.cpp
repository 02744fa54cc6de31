// The history of edits: what undo and redo hand back, and its bound.
#include <gtest/gtest.h>

#include "EditHistory.h"

namespace {

EditHistory::Step MoveTo(double x) {
  PointSet points{};
  points.AppendPoint(0.0, 0.0);
  points.AppendPoint(1.0, 0.0);
  EditHistory::Step step{EditHistory::Nodes::Of(points), {}, 0, 0, "moved"};
  points.MovePoint(0, x, 0.0);
  step.after = EditHistory::Nodes::Of(points);
  step.before.x[0] = x - 1.0;
  return step;
}

TEST(EditHistoryTest, UndoAndRedoWalkTheSteps) {
  EditHistory history;
  EXPECT_FALSE(history.Undo());
  history.Record(MoveTo(1.0));
  history.Record(MoveTo(2.0));
  ASSERT_EQ(history.Undo()->after.x[0], 2.0);
  ASSERT_EQ(history.Undo()->after.x[0], 1.0);
  EXPECT_FALSE(history.Undo());
  ASSERT_EQ(history.Redo()->after.x[0], 1.0);
  // A new step drops what could have been redone.
  history.Record(MoveTo(5.0));
  EXPECT_FALSE(history.Redo());
  EXPECT_EQ(history.UndoCount(), 2u);
  // An edit that changed nothing is no step, down to a zero's sign.
  EditHistory::Step same = MoveTo(3.0);
  same.after = same.before;
  history.Record(same);
  EXPECT_EQ(history.UndoCount(), 2u);
  same.after.y[1] = -0.0;
  history.Record(same);
  EXPECT_EQ(history.UndoCount(), 3u);
}

TEST(EditHistoryTest, TheOldestStepsGoFirst) {
  EditHistory history;
  for (std::size_t i = 0; i < EditHistory::kLimit + 5; ++i) {
    history.Record(MoveTo(static_cast<double>(i) + 1.0));
  }
  EXPECT_EQ(history.UndoCount(), EditHistory::kLimit);
  std::optional<EditHistory::Step> last;
  while (const auto step = history.Undo()) {
    last = step;
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->after.x[0], 6.0) << "the first five are gone";
}

}  // namespace
