// The gesture fuzzer against the real main dialog, and the count of live
// drawing objects over many redraws.
#include <gtest/gtest.h>

#include "Afx.h"
#include "GestureFuzzer.h"
#include "HeadlessApp.h"
#include "Polykurv.h"
#include "PolykurvDlg.h"

namespace {

// About 10^5 messages: some 30 000 redraws, well under a minute in the
// sanitizer build.  POLYKURV_FUZZ_SEED and POLYKURV_FUZZ_MESSAGES replay a
// reported failure.
TEST(GestureFuzzTest, NoMessageBreaksARule) {
  const std::uint64_t seed = GestureFuzzer::SeedFromEnvironment(20261215);
  const long messages = GestureFuzzer::MessagesFromEnvironment(100000);
  const auto failure = GestureFuzzer::Run(seed, messages);
  if (failure) {
    ADD_FAILURE() << GestureFuzzer::Describe(*failure);
  }
}

class DrawingObjectTest : public HeadlessApp {};

// A redraw creates three pens, two brushes, a font and a device context and
// must give every one of them back; 10^4 redraws must leave nothing behind.
TEST_F(DrawingObjectTest, TenThousandRedrawsLeaveNoObjectBehind) {
  theApp.InitNames(m_backend.ModulePath());
  m_backend.QueueModalScript([&](HWND dialog) {
    m_backend.Click(dialog, IDC_RECHNE);
    for (int i = 0; i < 10000; ++i) {
      // Drags, paints and "&rechne" in turn: every path to a redraw.
      const int x = 512 + 85 * 2 + (i % 2 == 0 ? 3 : -3);
      switch (i % 3) {
        case 0:
          m_backend.Post(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 350 + 15 * 4));
          break;
        case 1:
          m_backend.Post(dialog, WM_PAINT, 0, 0);
          break;
        default:
          m_backend.Click(dialog, IDC_RECHNE);
          break;
      }
      m_backend.clientDrawing.clear();
      ASSERT_EQ(m_backend.liveObjects, 0) << "after redraw " << i;
      ASSERT_EQ(m_backend.clientDevicesOpened, m_backend.clientDevicesReleased) << "after redraw " << i;
    }
    EXPECT_GE(m_backend.clientDevicesOpened, 10000);
  });
  CPolykurvDlg dialog;
  dialog.DoModal();
}

}  // namespace
