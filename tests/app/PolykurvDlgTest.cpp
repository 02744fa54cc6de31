// The main dialog and its mouse editing, driven through the message map on
// the headless backend as the window system would drive them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Afx.h"
#include "AppMain.h"
#include "HeadlessApp.h"
#include "Polykurv.h"
#include "PolykurvDlg.h"
#include "Redraws.h"

namespace {

using Kind = fw::RecordedCall::Kind;

// Client 1024 x 700: origin (512, 350), 85 pixels per x unit, 15 per y unit.
LPARAM At(int x, int y) { return MAKELPARAM(x, y); }
// The casts truncate toward zero, so a fractional pixel is dropped toward the origin. For example,
// AtPlot(1.0, 1.0) gives pixel (597, 335) and AtPlot(-3.0, 4.2) gives (257, 287).
LPARAM AtPlot(double x, double y) { return At(512 + static_cast<int>(85 * x), 350 - static_cast<int>(15 * y)); }

class PolykurvDlgTest : public HeadlessApp {
 public:
  void SetUp() override {
    // The base set-up runs first. The module path set below is what InitNames derives the names
    // from, which the last test checks as "Polykurv" and "/opt/polykurv/Polykurv.HLP".
    HeadlessApp::SetUp();
    // What the start-up does before the main dialog runs.
    m_backend.SetModulePath("/opt/polykurv/Polykurv");
    theApp.InitNames(m_backend.ModulePath());
  }

  // Runs the main dialog; `user` plays the user while it is open.
  INT_PTR Run(const std::function<void(HWND)>& user) {
    // The queued script runs when the next modal dialog opens, inside DoModal below, so capturing
    // `user` by reference is valid while Run is still on the stack.
    m_backend.QueueModalScript([&](HWND dialog) {
      // Kept so that Rechne and Send, called from inside `user`, reach the open dialog.
      m_dialog = dialog;
      user(dialog);
    });
    CPolykurvDlg dlg;
    // The dialog's end result is returned so EndingTheDialog can compare it.
    return dlg.DoModal();
  }

  void Rechne() { m_backend.Click(m_dialog, IDC_RECHNE); }
  // Every test checks the effects straight after Send, so it relies on the message being handled
  // before Post returns.
  void Send(UINT message, WPARAM w, LPARAM l) { m_backend.Post(m_dialog, message, w, l); }

  // Number of complete redraws so far.
  int Redraws() const { return ::Redraws(m_backend); }

  // The drawing calls, a line each, to compare two pictures.
  static std::vector<std::string> Picture(const std::vector<fw::RecordedCall>& calls) {
    // One line per call: kind, the four numbers, text, pen colour and brush colour. Comparing the
    // vectors therefore compares both order and content, and any other field of a call is ignored.
    std::vector<std::string> lines;
    for (const auto& c : calls) {
      lines.push_back(std::to_string(static_cast<int>(c.kind)) + " " + std::to_string(c.a) + " " + std::to_string(c.b) +
                      " " + std::to_string(c.c) + " " + std::to_string(c.d) + " " + c.text + " " +
                      std::to_string(c.pen.color) + " " + std::to_string(c.brush.color));
    }
    return lines;
  }

  // Null until Run's script has run.
  HWND m_dialog = nullptr;
};

TEST_F(PolykurvDlgTest, InitialisationMaximisesSetsIconsAndExtendsTheSystemMenu) {
  Run([&](HWND dialog) {
    const auto* window = m_backend.Find(dialog);
    ASSERT_NE(window, nullptr);
    // 102 is the main dialog's template; the info box is checked as 100 further down.
    EXPECT_EQ(window->templateId, 102u);
    EXPECT_EQ(window->lastShowCommand, SW_SHOWMAXIMIZED);
    EXPECT_NE(window->bigIcon, nullptr);
    // The same icon handle serves as both the big and the small icon.
    EXPECT_EQ(window->bigIcon, window->smallIcon);
    // The program's entries after the platform's, in this order.
    struct Entry {
      UINT flags;
      UINT_PTR id;
      const char* text;
    } const entries[] = {
        {MF_STRING, 0x0020, "&Polynom..."},
        {MF_SEPARATOR, 0, ""},
        {MF_STRING, 0x0010, "Inf&o \374ber Polykurv..."},
    };
    const auto& menu = window->systemMenu.Items();
    // Asserted first, so the loop below indexes both arrays within bounds.
    ASSERT_EQ(menu.size(), std::size(entries));
    for (std::size_t i = 0; i < menu.size(); ++i) {
      // Each failure is labelled with the entry's text.
      SCOPED_TRACE(entries[i].text);
      EXPECT_EQ(menu[i].flags, entries[i].flags);
      EXPECT_EQ(menu[i].id, entries[i].id);
      EXPECT_EQ(menu[i].text, entries[i].text);
    }
  });
  // Checked after the dialog has ended: since Rechne was never pressed, nothing was ever drawn.
  EXPECT_TRUE(m_backend.clientDrawing.empty()) << "nothing is drawn before rechne";
}

TEST_F(PolykurvDlgTest, RechneLoadsTheDefaultsAndDrawsEachTime) {
  Run([&](HWND) {
    Rechne();
    EXPECT_EQ(g_pointSet.count, 5);
    // Rechne loaded the five defaults and redrew once.
    EXPECT_EQ(Redraws(), 1);
    Send(WM_LBUTTONDBLCLK, 0, AtPlot(1.0, 1.0));
    EXPECT_EQ(g_pointSet.count, 6);
    Rechne();
    EXPECT_EQ(g_pointSet.count, 5) << "edits are thrown away";
    // One redraw each for the first Rechne, the accepted add and the second Rechne: 1 + 1 + 1 = 3.
    EXPECT_EQ(Redraws(), 3);
  });
}

TEST_F(PolykurvDlgTest, AcceptedEditsChangeTheNodesAndRedraw) {
  Run([&](HWND) {
    Rechne();
    // Add exactly at the pointer.
    Send(WM_LBUTTONDBLCLK, 0, At(600, 300));
    ASSERT_EQ(g_pointSet.count, 6);
    // At(600, 300) maps to x = (600 - 512) / 85 = 88/85 and y = (300 - 350) * -1 / 15 = 10/3. The
    // test writes the same arithmetic so the doubles compare bit for bit.
    EXPECT_EQ(g_pointSet.x[5], 88.0 / 85.0);
    EXPECT_EQ(g_pointSet.y[5], -50.0 * -1.0 / 15.0);
    // Delete the nearest: the default node 0 at (-3, 4); the last node
    // takes its slot.
    Send(WM_RBUTTONDOWN, MK_RBUTTON, AtPlot(-3.0, 4.2));
    ASSERT_EQ(g_pointSet.count, 5);
    // The node added at slot 5 now sits in slot 0.
    EXPECT_EQ(g_pointSet.x[0], 88.0 / 85.0);
    // Drag node 3 at (2, -4) straight up.
    Send(WM_MOUSEMOVE, MK_LBUTTON, At(682, 400));
    EXPECT_EQ(g_pointSet.x[3], 2.0);
    EXPECT_EQ(g_pointSet.y[3], 50.0 * -1.0 / 15.0);
    // Four redraws: Rechne, add, delete and drag.
    EXPECT_EQ(Redraws(), 4);
  });
}

// Each case starts after "rechne" (unless it says otherwise), performs its
// gesture, and must leave the nodes as they were, without a redraw.
TEST_F(PolykurvDlgTest, RefusedGesturesChangeNothing) {
  using Step = std::function<void(PolykurvDlgTest&)>;
  // `prepare` runs after the optional Rechne. `where` is a function so that a position can read
  // g_pointSet after `prepare` has changed it.
  struct Case {
    const char* name;
    bool rechne;
    Step prepare;
    UINT message;
    WPARAM flags;
    std::function<LPARAM()> where;
  };
  const Step nothing = [](PolykurvDlgTest&) {};
  // Adds along y = 15 from x = -4.5 in steps of 0.6. The 20 tries leave room for clicks the dialog
  // refuses, and the ASSERT stops the case if the limit is never reached.
  const Step fillToNine = [](PolykurvDlgTest& t) {
    for (int i = 0; i < 20 && g_pointSet.count < MAX_POINTS; ++i) {
      t.Send(WM_LBUTTONDBLCLK, 0, AtPlot(-4.5 + 0.6 * i, 15.0));
    }
    ASSERT_EQ(g_pointSet.count, MAX_POINTS);
  };
  // Each right-click lands on node 0 itself. Because the last node then moves into slot 0, every
  // click removes a different node, until only two remain.
  const Step leaveTwo = [](PolykurvDlgTest& t) {
    for (int i = 0; i < 10 && g_pointSet.count > 2; ++i) {
      t.Send(WM_RBUTTONDOWN, MK_RBUTTON, AtPlot(g_pointSet.x[0], g_pointSet.y[0]));
    }
    ASSERT_EQ(g_pointSet.count, 2);
  };
  // A node 0.1 to the right of the default node at (0, -8)... on the x axis.
  const Step nodeNearTheYAxis = [](PolykurvDlgTest& t) { t.Send(WM_LBUTTONDBLCLK, 0, At(521, 350)); };
  // Builds a fixed-pixel `where` for the cases that need no plot lookup.
  const auto at = [](int x, int y) { return [x, y] { return At(x, y); }; };
  // Pixel 87 is x = -425/85 = -5 and pixel 650 is y = -300/15 = -20, the frame lines. In the
  // right-frame case, 937 is x = 425/85 = 5, so a point on the line is refused like one outside.
  // The drag at 513 (x = 1/85) takes the node added at 521 (x = 9/85) into the band around the
  // node at x = 0.
  const Case cases[] = {
      {"add before rechne", false, nothing, WM_LBUTTONDBLCLK, 0, at(600, 300)},
      {"delete before rechne", false, nothing, WM_RBUTTONDOWN, MK_RBUTTON, at(600, 300)},
      {"drag before rechne", false, nothing, WM_MOUSEMOVE, MK_LBUTTON, at(600, 300)},
      {"add on the left frame line", true, nothing, WM_LBUTTONDBLCLK, 0, at(87, 300)},
      {"add on the bottom frame line", true, nothing, WM_LBUTTONDBLCLK, 0, at(600, 650)},
      {"add outside the frame", true, nothing, WM_LBUTTONDBLCLK, 0, at(20, 20)},
      {"add on an existing node's x", true, nothing, WM_LBUTTONDBLCLK, 0, [] { return AtPlot(2.0, 10.0); }},
      {"add a tenth node", true, fillToNine, WM_LBUTTONDBLCLK, 0, [] { return AtPlot(1.0, -15.0); }},
      {"delete with two nodes left", true, leaveTwo, WM_RBUTTONDOWN, MK_RBUTTON,
       [] { return AtPlot(g_pointSet.x[0], g_pointSet.y[0]); }},
      {"delete farther than the radius", true, nothing, WM_RBUTTONDOWN, MK_RBUTTON, [] { return AtPlot(1.0, 5.0); }},
      {"drag into another node's x band", true, nodeNearTheYAxis, WM_MOUSEMOVE, MK_LBUTTON, at(513, 350)},
      {"drag outside the frame", true, nothing, WM_MOUSEMOVE, MK_LBUTTON, at(937, 410)},
      {"move without the button", true, nothing, WM_MOUSEMOVE, 0, [] { return AtPlot(2.0, -3.9); }},
      {"move with the right button only", true, nothing, WM_MOUSEMOVE, MK_RBUTTON, [] { return AtPlot(2.0, -3.9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs again for each case, because all the cases share one test.
    SetUp();
    Run([&](HWND) {
      if (c.rechne) Rechne();
      c.prepare(*this);
      // A full copy, so that both the count and every coordinate can be compared afterwards.
      const PointSet before = g_pointSet;
      const int redraws = Redraws();
      Send(c.message, c.flags, c.where());
      EXPECT_EQ(g_pointSet.count, before.count);
      for (int i = 0; i < before.count; ++i) {
        EXPECT_EQ(g_pointSet.x[i], before.x[i]) << i;
        EXPECT_EQ(g_pointSet.y[i], before.y[i]) << i;
      }
      EXPECT_EQ(Redraws(), redraws);
      ASSERT_FALSE(m_backend.defaultCalls.empty());
      // A refused gesture must still reach the dialog's default processing as the last default
      // call.
      EXPECT_EQ(m_backend.defaultCalls.back().message, c.message) << "passed on to the default processing";
    });
  }
}

// On a 1536 x 1440 client area (128 pixels per x unit, 32 per y unit, so
// the distance weight is 16) a node 16 pixels to the right of the pointer
// and one 16 pixels above it are both exactly 0.5 away.
TEST_F(PolykurvDlgTest, TheLowerIndexWinsATie) {
  const LPARAM pointer = At(768 + 128, 720 - 32);     // (1, 1)
  const LPARAM right = At(768 + 128 + 16, 720 - 32);  // (1.125, 1)
  const LPARAM above = At(768 + 128, 720 - 32 - 16);  // (1, 1.5)
  struct Case {
    const char* name;
    LPARAM first, second;
    UINT message;
    WPARAM flags;
    double survivorX;
  } const cases[] = {
      {"delete, right node first", right, above, WM_RBUTTONDOWN, MK_RBUTTON, 1.0},
      {"delete, upper node first", above, right, WM_RBUTTONDOWN, MK_RBUTTON, 1.125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    m_backend.SetClientSize(1536, 1440);
    Run([&](HWND) {
      Rechne();
      Send(WM_LBUTTONDBLCLK, 0, c.first);
      Send(WM_LBUTTONDBLCLK, 0, c.second);
      // Five defaults plus two new nodes, at indices 5 and 6.
      ASSERT_EQ(g_pointSet.count, 7);
      // Confirms the tie of 0.5 before the delete, so the case really tests tie-breaking.
      ASSERT_EQ(g_pointSet.FindNearestPoint(1.0, 1.0, g_plotGeometry.DistanceWeight()).distance, 0.5);
      Send(c.message, c.flags, pointer);
      ASSERT_EQ(g_pointSet.count, 6);
      // With the right node first, the upper node (x = 1.0) survives; with the upper node first,
      // the right node (x = 1.125) survives.
      EXPECT_EQ(g_pointSet.x[5], c.survivorX) << "index 5 was deleted, index 6 took its slot";
    });
  }
  SetUp();
  m_backend.SetClientSize(1536, 1440);
  Run([&](HWND) {
    Rechne();
    // The upper node is added first this time, so it holds index 5 and wins the tie for the drag.
    Send(WM_LBUTTONDBLCLK, 0, above);
    Send(WM_LBUTTONDBLCLK, 0, right);
    Send(WM_MOUSEMOVE, MK_LBUTTON, pointer);
    EXPECT_EQ(g_pointSet.x[5], 1.0) << "the upper node, index 5, was dragged";
    EXPECT_EQ(g_pointSet.y[5], 1.0);
    // The other node keeps its place.
    EXPECT_EQ(g_pointSet.x[6], 1.125);
  });
}

TEST_F(PolykurvDlgTest, EndingTheDialog) {
  struct Case {
    const char* name;
    std::function<void(PolykurvDlgTest&, HWND)> act;
    INT_PTR result;
  } const cases[] = {
      {"beenden", [](PolykurvDlgTest& t, HWND d) { t.m_backend.Click(d, IDC_BEENDEN); }, IDOK},
      {"escape", [](PolykurvDlgTest& t, HWND d) { t.m_backend.Click(d, IDCANCEL); }, IDCANCEL},
      {"close", [](PolykurvDlgTest& t, HWND d) { t.m_backend.Post(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no SetUp between cases; each case runs a fresh dialog. Beenden ends with IDOK,
    // while escape and close both end with IDCANCEL.
    EXPECT_EQ(Run([&](HWND d) { c.act(*this, d); }), c.result);
  }
}

// The info box covers the main window while it is open; once it closes,
// the window it uncovers is painted again, with the same plot.
TEST_F(PolykurvDlgTest, InfoEntryOpensTheInfoBoxAndThePlotIsRepaintedTheSameAfterIt) {
  // Initial values that show whether the script inside the info box ever ran.
  UINT infoTemplate = 0;
  int redrawsWhileOpen = -1;
  Run([&](HWND) {
    // Queued before the info entry is sent, so it runs when the info box opens: it records the
    // template and redraw count, then closes the box with OK.
    m_backend.QueueModalScript([&](HWND dialog) {
      infoTemplate = m_backend.Find(dialog)->templateId;
      redrawsWhileOpen = Redraws();
      m_backend.Click(dialog, IDOK);
    });
    Rechne();
    // A redraw over the plot as it stands.
    m_backend.clientDrawing.clear();
    // A second Rechne draws over the plot as it already stands, which is the picture a repaint
    // should also produce.
    Rechne();
    const std::vector<std::string> plot = Picture(m_backend.clientDrawing);
    m_backend.clientDrawing.clear();
    // 0x0010 is the info entry's id in the window menu.
    Send(WM_SYSCOMMAND, 0x0010, 0);
    // The drawing was cleared before the box opened, so 0 means nothing was drawn while it covered
    // the window.
    EXPECT_EQ(redrawsWhileOpen, 0) << "redrawn under the box";
    EXPECT_EQ(Redraws(), 1) << "redrawn once after the box";
    EXPECT_EQ(Picture(m_backend.clientDrawing), plot);
    m_backend.clientDrawing.clear();
    // 0x0013 and 0x0010 differ only in the low four bits.
    Send(WM_SYSCOMMAND, 0x0013, 0);  // the low four bits do not matter
    EXPECT_EQ(Picture(m_backend.clientDrawing), plot);
  });
  EXPECT_EQ(infoTemplate, 100u);
}

TEST_F(PolykurvDlgTest, HelpAsksForTheContextAndReportsTheMissingEngine) {
  DWORD_PTR infoContext = 0;
  Run([&](HWND dialog) {
    // Runs inside the info box, asking for help there and recording the context that the box
    // requests.
    m_backend.QueueModalScript([&](HWND info) {
      m_backend.Post(info, WM_COMMAND, ID_HELP, 0);
      infoContext = m_backend.helpCalls.back().data;
    });
    Send(WM_COMMAND, ID_HELP, 0);
    ASSERT_EQ(m_backend.helpCalls.size(), 1u);
    // The main dialog asks for context 0x20066, and the info box for 0x20064 (checked at the end).
    EXPECT_EQ(m_backend.helpCalls[0].data, 0x20066u);
    EXPECT_EQ(m_backend.helpCalls[0].command, HELP_CONTEXT);
    EXPECT_EQ(m_backend.helpCalls[0].window, dialog);
    // The help request fails, so the dialog reports it in a single message box.
    ASSERT_EQ(m_backend.messageBoxes.size(), 1u);
    EXPECT_EQ(m_backend.messageBoxes[0].text, "Die Hilfe konnte nicht aufgerufen werden.");
    EXPECT_EQ(m_backend.messageBoxes[0].caption, "Polykurv");
    EXPECT_EQ(m_backend.messageBoxes[0].type, MB_ICONEXCLAMATION);
    // Opens the info box, whose queued script then requests help there.
    Send(WM_SYSCOMMAND, 0x0010, 0);
  });
  EXPECT_EQ(infoContext, 0x20064u);
}

TEST_F(PolykurvDlgTest, MissingDeviceContextIsReportedAndKeepsTheEdit) {
  Run([&](HWND dialog) {
    m_backend.FailClientDevices(true);
    Rechne();
    // Rechne loads the defaults first; only the redraw after it fails.
    EXPECT_EQ(g_pointSet.count, 5) << "the defaults were loaded before the redraw failed";
    ASSERT_EQ(m_backend.messageBoxes.size(), 1u);
    EXPECT_EQ(m_backend.messageBoxes[0].text, "Eine ben\366tigte Ressource ist nicht verf\374gbar.");
    // Only the icon bits are compared; the other type bits are free.
    EXPECT_EQ(m_backend.messageBoxes[0].type & 0xF0u, MB_ICONSTOP);
    EXPECT_EQ(m_backend.messageBoxes[0].owner, dialog);
    // No drawing object may outlive the failed redraw.
    EXPECT_EQ(m_backend.liveObjects, 0);
  });
}

// Closing the stop box uncovers the window, which paints again; the box
// comes back for what the user does, not for every repaint.
TEST_F(PolykurvDlgTest, FailingRepaintsReportOnceUntilARedrawSucceeds) {
  Run([&](HWND) {
    Rechne();
    m_backend.FailClientDevices(true);
    Send(WM_PAINT, 0, 0);
    EXPECT_EQ(m_backend.messageBoxes.size(), 1u) << "the first failing repaint reports";
    Send(WM_PAINT, 0, 0);
    // This second paint stands for the repaint after the box closes; it must not report again.
    EXPECT_EQ(m_backend.messageBoxes.size(), 1u) << "a repaint after the box stays quiet";
    Rechne();
    EXPECT_EQ(m_backend.messageBoxes.size(), 2u) << "rechne reports";
    Send(WM_LBUTTONDBLCLK, 0, AtPlot(1.0, 1.0));
    EXPECT_EQ(m_backend.messageBoxes.size(), 3u) << "an edit reports";
    m_backend.FailClientDevices(false);
    // A successful repaint re-arms the report for the next failure.
    Send(WM_PAINT, 0, 0);
    m_backend.FailClientDevices(true);
    Send(WM_PAINT, 0, 0);
    EXPECT_EQ(m_backend.messageBoxes.size(), 4u) << "a failure after a good redraw reports again";
    EXPECT_EQ(m_backend.liveObjects, 0);
    // Every client device that was obtained was released, including on the failing paths.
    EXPECT_EQ(m_backend.clientDevicesOpened, m_backend.clientDevicesReleased);
  });
}

TEST_F(PolykurvDlgTest, PaintingRedrawsThePlotOnceThereAreNodes) {
  Run([&](HWND) {
    Send(WM_PAINT, 0, 0);
    EXPECT_EQ(Redraws(), 0) << "before rechne the dialog stays empty";
    Rechne();
    Send(WM_PAINT, 0, 0);
    // Rechne's redraw plus the paint's: 1 + 1 = 2.
    EXPECT_EQ(Redraws(), 2);
  });
}

TEST_F(PolykurvDlgTest, MinimisedPaintingCentresTheIcon) {
  m_backend.SetClientSize(160, 31);
  Run([&](HWND dialog) {
    m_backend.SetIconic(dialog, true);
    Send(WM_PAINT, 0, 0);
  });
  const auto& painted = m_backend.paintDrawing;
  ASSERT_EQ(painted.size(), 1u);
  EXPECT_EQ(painted[0].kind, Kind::DrawIcon);
  // Centred with integer division: (160 - 32 + 1) / 2 = 64 and (31 - 32 + 1) / 2 = 0.
  EXPECT_EQ(painted[0].a, (160 - 32 + 1) / 2);
  EXPECT_EQ(painted[0].b, (31 - 32 + 1) / 2);
  // While minimised, only the icon is painted, and the plot is not drawn.
  EXPECT_TRUE(m_backend.clientDrawing.empty());
}

TEST_F(PolykurvDlgTest, TheApplicationRunsTheDialogAndEnds) {
  m_backend.QueueModalScript([&](HWND dialog) { m_backend.Click(dialog, IDC_BEENDEN); });
  // AppMain runs the main dialog, which the queued script ends with Beenden, and returns 0.
  EXPECT_EQ(fw::AppMain(), 0);
  EXPECT_STREQ(theApp.m_pszAppName, "Polykurv");
  EXPECT_STREQ(theApp.m_pszHelpFilePath, "/opt/polykurv/Polykurv.HLP");
}

}  // namespace
