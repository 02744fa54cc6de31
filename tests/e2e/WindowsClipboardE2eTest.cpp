// Ctrl+C in the Windows program under Wine, as another program pastes it:
// the plot box's pixels as the window shows them, without the outline of the
// selected node, and the nodes and the polynomial in numbers.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ClipboardClient.h"
#include "Codepage1252.h"
#include "E2eTest.h"
#include "PointSet.h"
#include "PolynomialText.h"

namespace {

class WindowsClipboardTest : public E2eTest {
 protected:
  void SetUp() override {
    if (!UnderWine() || !ClipboardClient::Available()) {
      GTEST_SKIP() << "the Windows clipboard is the Windows program's; its reader is built beside it";
    }
  }
};

// How many pixels of `part` differ from the client area's `whole` at (left,
// top) on.  The buttons are windows of their own over a small plot box: the
// screenshot has them, the client area's pixels under them are the plot's.
int Differences(const Image& part, const Image& whole, int left, int top) {
  int differences = 0;
  for (int y = 0; y < part.Height(); ++y) {
    for (int x = 0; x < part.Width(); ++x) {
      if (ExpectedPlot::InButtonZone({left + x, top + y})) {
        continue;
      }
      differences += part.At(x, y) != whole.At(left + x, top + y) ? 1 : 0;
    }
  }
  return differences;
}

TEST_F(WindowsClipboardTest, CtrlCCopiesThePlotBoxAndTheNumbers) {
  PolykurvSession& session = Start();
  ClipboardClient clipboard(session);
  ASSERT_TRUE(clipboard.Empty());
  const Image plain = Rechne();
  ASSERT_FALSE(plain.Empty());
  const ExpectedPlot plot = session.Plot();
  session.Key("3");
  const Image selected = session.WaitForChange(plain);
  ASSERT_FALSE(selected.Empty()) << "\"3\" selected nothing";

  session.Key("ctrl+c");
  const std::optional<ClipboardClient::Paste> paste = clipboard.Read();
  ASSERT_TRUE(paste.has_value());
  PointSet nodes{};
  nodes.LoadDefaultPoints();
  EXPECT_EQ(paste->text, fw::Codepage1252::ToUtf8(PolynomialText::Whole(nodes)));

  // The frame's bold lines reach as far beyond the frame on every side.
  const Image& picture = paste->picture;
  ASSERT_FALSE(picture.Empty()) << "no picture on the clipboard";
  const int reach = (picture.Width() - (plot.Right() - plot.Left() + 1)) / 2;
  ASSERT_TRUE(reach >= 0 && reach <= 2) << picture.Width() << " pixels wide";
  EXPECT_EQ(picture.Width(), plot.Right() - plot.Left() + 1 + 2 * reach);
  EXPECT_EQ(picture.Height(), plot.Bottom() - plot.Top() + 1 + 2 * reach);
  EXPECT_EQ(Differences(picture, plain, plot.Left() - reach, plot.Top() - reach), 0)
      << "the picture is not the plot box without the selection";
  // The window shows the selection again.
  EXPECT_EQ(session.Settle(), selected);
}

}  // namespace
