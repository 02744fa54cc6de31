// End-to-end test of the main window restored from maximised: the plot is
// drawn for the smaller client area, and nothing of the larger picture is
// left beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "E2eTest.h"
#include "ExpectedPlot.h"
#include "PlotChecks.h"
#include "PolykurvSession.h"

namespace {

using std::chrono::milliseconds;
using Pixel = ExpectedPlot::Pixel;

class RestoreTest : public E2eTest {
 protected:
  // Restores the main window as its user does: under Wine by the window
  // menu's own entry "&Wiederherstellen", on Linux, whose window menu has
  // none, through the window manager.
  void Restore() {
    if (m_session->Command().underWine) {
      const std::vector<Window> before = m_session->X().OverrideRedirectWindows();
      m_session->Key("alt+space");
      ASSERT_TRUE(m_session->WaitForPopup(before, m_session->Patience(5000)).has_value()) << "no window menu";
      m_session->Key("w");
    } else {
      m_session->X().RequestRestore(m_session->MainWindow());
    }
  }

  // Waits until the main window is narrower than `width`.
  bool WaitForNarrowerThan(int width) {
    const auto deadline = std::chrono::steady_clock::now() + m_session->Patience(5000);
    do {
      const auto window = m_session->X().Geometry(m_session->MainWindow());
      if (window.has_value() && window->width < width) {
        return true;
      }
      std::this_thread::sleep_for(milliseconds(30));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }
};

// The window starts maximised (under Wine only where Wine manages its
// windows itself: a window manager refuses to maximise it).
TEST_F(RestoreTest, DrawsThePlotForTheRestoredSizeAndNothingOfTheLargerOne) {
  PolykurvSession& session = Start();
  ASSERT_FALSE(Rechne().Empty());
  const auto maximised = session.X().Geometry(session.MainWindow());
  ASSERT_TRUE(maximised.has_value());
  Restore();
  ASSERT_TRUE(WaitForNarrowerThan(maximised->width)) << "the window was not restored";
  const Image restored = session.Settle();
  const ExpectedPlot plot = session.Plot();
  ASSERT_LT(plot.Right(), maximised->width / 2) << "the window is still about as large as before";
  ExpectPlot(restored, plot, ExpectedPlot::DefaultNodes());

  // Around the plot box lies the dialog's background: neither the plot's
  // black nor its white.  Left out: the buttons, the instructions (from
  // x = 300, three lines from y = 5) and a margin for the labels and the
  // markers at the frame.
  constexpr int kMargin = 10;
  int stale = 0;
  std::optional<Pixel> first;
  for (int y = 0; y < restored.Height(); ++y) {
    for (int x = 0; x < restored.Width(); ++x) {
      const bool nearBox = x >= plot.Left() - kMargin && x <= plot.Right() + kMargin && y >= plot.Top() - kMargin &&
                           y <= plot.Bottom() + kMargin;
      const bool instructions = x >= 300 - kMargin && y < 35 + kMargin;
      if (nearBox || instructions || ExpectedPlot::InButtonZone({x, y})) {
        continue;
      }
      if (restored.IsBlack(x, y) || restored.IsWhite(x, y)) {
        ++stale;
        first = first.value_or(Pixel{x, y});
      }
    }
  }
  EXPECT_EQ(stale, 0) << "pixels of the plot's colours outside the plot box of the " << restored.Width() << " x "
                      << restored.Height() << " client area, the first at " << first.value_or(Pixel{}).x << ", "
                      << first.value_or(Pixel{}).y;
}

}  // namespace
