// What the main dialog tells a screen reader: the plot's name and
// description after every change, and each change announced once, a drag
// only at its end.  On the headless backend, with the framework's hook
// recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActiveBackend.h"
#include "Afx.h"
#include "DescribingBackend.h"
#include "HeadlessApp.h"
#include "PolykurvDlg.h"

namespace {

// Client 1024 x 700: origin (512, 350), 85 pixels per x unit, 15 per y unit.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

class PolykurvDlgAnnouncementTest : public HeadlessApp {
 public:
  void SetUp() override {
    HeadlessApp::SetUp();
    Install(m_describing);
  }

  // The announcements since the last call.
  std::vector<std::string> Announced() {
    std::vector<std::string> said;
    for (std::size_t i = m_seen; i < m_describing.descriptions.size(); ++i) {
      if (!m_describing.descriptions[i].announcement.empty()) {
        said.push_back(m_describing.descriptions[i].announcement);
      }
    }
    m_seen = m_describing.descriptions.size();
    return said;
  }

  DescribingBackend m_describing;
  std::size_t m_seen = 0;
};

using Said = std::vector<std::string>;

TEST_F(PolykurvDlgAnnouncementTest, EveryChangeIsAnnouncedOnceAndADragOnlyAtItsEnd) {
  m_describing.QueueModalScript([&](HWND dialog) {
    ASSERT_EQ(m_describing.descriptions.size(), 1u) << "the empty plot is described at the start";
    EXPECT_EQ(m_describing.descriptions[0].name, "Leeres Diagramm");
    EXPECT_EQ(Announced(), Said{});
    const auto send = [&](UINT message, WPARAM flags, int x, int y) {
      m_describing.Post(dialog, message, flags, At(x, y));
    };

    m_describing.Click(dialog, IDC_RECHNE);
    EXPECT_EQ(Announced(), Said{"Kurve durch 5 Knoten berechnet."});
    EXPECT_EQ(m_describing.descriptions.back().name, "Interpolationskurve durch 5 Knoten");

    // Node 3 at (2, -4), pixel (682, 410), up in steps.
    send(WM_MOUSEMOVE, MK_LBUTTON, 682, 405);
    send(WM_MOUSEMOVE, MK_LBUTTON, 682, 400);
    send(WM_MOUSEMOVE, MK_LBUTTON, 682, 395);
    EXPECT_EQ(Announced(), Said{}) << "nothing while the drag goes on";
    send(WM_LBUTTONUP, 0, 682, 395);
    EXPECT_EQ(Announced(), Said{"Knoten von x 2,0, y -4,0 nach x 2,0, y -3,0 verschoben."});
    send(WM_LBUTTONUP, 0, 682, 395);
    EXPECT_EQ(Announced(), Said{}) << "a release that ends no drag";

    // The button released outside the window: the next move without it
    // ends the drag.
    send(WM_MOUSEMOVE, MK_LBUTTON, 682, 385);
    send(WM_MOUSEMOVE, 0, 900, 100);
    EXPECT_EQ(Announced(), Said{"Knoten von x 2,0, y -3,0 nach x 2,0, y -2,3 verschoben."});

    send(WM_LBUTTONDBLCLK, 0, 600, 300);
    EXPECT_EQ(Announced(), Said{"Knoten bei x 1,0, y 3,3 hinzugef\374gt, jetzt 6 Knoten."});

    // A node deleted while another is dragged: the deletion is the change.
    send(WM_MOUSEMOVE, MK_LBUTTON, 682, 375);
    send(WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON, 257, 290);
    send(WM_LBUTTONUP, 0, 682, 375);
    EXPECT_EQ(Announced(), Said{"Knoten bei x -3,0, y 4,0 gel\366scht, jetzt 5 Knoten."});

    // Refused gestures say nothing.
    send(WM_LBUTTONDBLCLK, 0, 20, 20);
    send(WM_RBUTTONDOWN, MK_RBUTTON, 600, 100);
    send(WM_MOUSEMOVE, MK_LBUTTON, 600, 100);
    send(WM_LBUTTONUP, 0, 600, 100);
    EXPECT_EQ(Announced(), Said{});
    EXPECT_EQ(m_describing.descriptions.back().name, "Interpolationskurve durch 5 Knoten");
    m_describing.Click(dialog, IDC_BEENDEN);
  });
  CPolykurvDlg dlg;
  dlg.DoModal();
}

}  // namespace
