// The box "Knoten und Polynom" over the main dialog on the headless backend,
// with the templates' controls laid out: how it opens, the texts it shows,
// "Kopieren", and how it ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Afx.h"
#include "AppMain.h"
#include "HeadlessApp.h"
#include "Polykurv.h"
#include "PolykurvDlg.h"
#include "PolynomDlg.h"
#include "PolynomialText.h"

namespace {

using fw::DialogKey;
using fw::KeyStroke;

// What the box showed while it was open.
struct Shown {
  // Filled by Read when the box opens, and left at its defaults if it never opens.
  UINT templateId = 0;
  std::string caption;
  std::string heading;
  std::string nr;
  std::string x;
  std::string y;
  std::string title;
  std::string term;
  std::string degree;
  std::string status;
};

class PolynomDlgTest : public HeadlessApp {
 public:
  void SetUp() override {
    HeadlessApp::SetUp();
    m_backend.SetModulePath("/opt/polykurv/Polykurv");
    theApp.InitNames(m_backend.ModulePath());
    // With the layout on, every control and its text can be read through Manager().Layout().
    m_backend.LayOutDialogs(true);
  }

  // Runs the main dialog; `user` plays the user while it is open.
  void Run(const std::function<void(HWND)>& user) {
    m_backend.QueueModalScript([&](HWND dialog) {
      m_dialog = dialog;
      user(dialog);
    });
    CPolykurvDlg dlg;
    dlg.DoModal();
  }

  // The next box to open is read, then `user` plays the user in it.
  void WhenTheBoxOpens(const std::function<void(HWND)>& user = [](HWND) {}) {
    // Captures `user` by value, because the script runs later, when the box opens, after this call
    // has returned.
    m_backend.QueueModalScript([this, user](HWND box) {
      m_box = box;
      // Read before `user` acts, so m_shown holds the texts as the box opened.
      m_shown = Read(box);
      user(box);
    });
  }

  [[nodiscard]] std::string Text(HWND window, int id) const {
    for (const fw::DialogControl& control : m_backend.Find(window)->Manager().Layout().controls) {
      if (control.id == id) {
        return control.text;
      }
    }
    // A missing id is recorded as a failure, and an empty text is returned so the test can go on.
    ADD_FAILURE() << "no control " << id;
    return "";
  }

  [[nodiscard]] Shown Read(HWND box) const {
    const fw::HeadlessBackend::Window* window = m_backend.Find(box);
    return Shown{window->templateId,           window->Manager().Layout().caption, Text(box, IDC_POLYNOM_KOPF),
                 Text(box, IDC_POLYNOM_NR),    Text(box, IDC_POLYNOM_X),           Text(box, IDC_POLYNOM_Y),
                 Text(box, IDC_POLYNOM_TITEL), Text(box, IDC_POLYNOM_TERM),        Text(box, IDC_POLYNOM_GRAD),
                 Text(box, IDC_POLYNOM_STATUS)};
  }

  // The three columns row by row again, as NodeTable writes them.
  static std::string Rows(const Shown& shown) {
    // Splits at each CRLF, keeping the text after the last one: "a\r\nb" gives {"a", "b"}, "a\r\n"
    // gives {"a", ""} and "" gives {""}.
    const auto lines = [](const std::string& text) {
      std::vector<std::string> result;
      std::size_t start = 0;
      for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        result.push_back(text.substr(start, end - start));
        start = end + 2;
      }
      result.push_back(text.substr(start));
      return result;
    };
    const std::vector<std::string> nr = lines(shown.nr);
    const std::vector<std::string> x = lines(shown.x);
    const std::vector<std::string> y = lines(shown.y);
    // A length mismatch is reported, and the loop below stops at the shortest column.
    EXPECT_EQ(nr.size(), x.size());
    EXPECT_EQ(nr.size(), y.size());
    std::string table;
    for (std::size_t i = 0; i < nr.size() && i < x.size() && i < y.size(); ++i) {
      // Rebuilt as number, tab, x, tab, y and CRLF per row, to match NodeTable's text.
      table += nr[i] + "\t" + x[i] + "\t" + y[i] + "\r\n";
    }
    return table;
  }

  // Compares against texts built from the current g_pointSet, so it must run while the nodes are
  // still those the box showed.
  void ExpectTheNodesShown() const {
    EXPECT_EQ(m_shown.templateId, static_cast<UINT>(IDD_POLYNOM));
    EXPECT_EQ(m_shown.caption, "Knoten und Polynom");
    EXPECT_EQ(m_shown.heading, "Knoten von links nach rechts:");
    EXPECT_EQ(Rows(m_shown), PolynomialText::NodeTable(g_pointSet));
    EXPECT_EQ(m_shown.title, "Interpolationspolynom:");
    EXPECT_EQ(m_shown.term, PolynomialText::Polynomial(g_pointSet));
    EXPECT_EQ(m_shown.degree, PolynomialText::Degree(g_pointSet));
    EXPECT_EQ(m_shown.status, "");
  }

  HWND m_dialog = nullptr;
  HWND m_box = nullptr;
  Shown m_shown;
};

TEST_F(PolynomDlgTest, OpensOnPOnAltPAndFromTheWindowMenu) {
  struct Case {
    const char* name;
    std::function<void(PolynomDlgTest&)> open;
  } const cases[] = {
      {"p",
       [](PolynomDlgTest& t) {
         t.m_backend.Key(t.m_dialog, KeyStroke{DialogKey::Character, 'p'});
       }},
      {"P",
       [](PolynomDlgTest& t) {
         t.m_backend.Key(t.m_dialog, KeyStroke{DialogKey::Character, 'P', true});
       }},
      {"Alt+P",
       [](PolynomDlgTest& t) {
         t.m_backend.Key(t.m_dialog, KeyStroke{DialogKey::Character, 'p', false, false, true});
       }},
      {"the window menu's entry", [](PolynomDlgTest& t) { t.m_backend.Post(t.m_dialog, WM_SYSCOMMAND, 0x0020, 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // There is no SetUp between cases, so the nodes and m_shown are reset by hand; without that, a
    // box that never opened would pass on the previous case's texts.
    g_pointSet = PointSet{};
    m_shown = Shown{};
    Run([&](HWND) {
      m_backend.Click(m_dialog, IDC_RECHNE);
      // Queued before the key that opens the box, so that the script is waiting for it.
      WhenTheBoxOpens();
      c.open(*this);
    });
    ExpectTheNodesShown();
  }
}

// The mnemonics of the main window's buttons still work with Alt.
TEST_F(PolynomDlgTest, AltWithAButtonsLetterStillPressesIt) {
  // Alt+r presses the Rechne button, which loads the five defaults.
  Run([&](HWND) { m_backend.Key(m_dialog, KeyStroke{DialogKey::Character, 'r', false, false, true}); });
  EXPECT_EQ(g_pointSet.count, 5);
}

TEST_F(PolynomDlgTest, ShowsTheNodesAsTheyAreWhenItOpens) {
  Run([&](HWND) {
    m_backend.Click(m_dialog, IDC_RECHNE);
    // A node more, double-clicked into the plot (client 1024 x 700).
    m_backend.Post(m_dialog, WM_LBUTTONDBLCLK, 0, MAKELPARAM(512 + 85, 350 - 15));
    ASSERT_EQ(g_pointSet.count, 6);
    WhenTheBoxOpens();
    m_backend.Post(m_dialog, WM_SYSCOMMAND, 0x0020, 0);
  });
  ExpectTheNodesShown();
}

TEST_F(PolynomDlgTest, BeforeRechneItSaysThereAreNoNodesYet) {
  Run([&](HWND) {
    WhenTheBoxOpens();
    m_backend.Key(m_dialog, KeyStroke{DialogKey::Character, 'p'});
  });
  EXPECT_EQ(m_shown.heading, "Noch keine Knoten: \204rechne\223 setzt f\374nf Knoten.");
  // With no nodes, the whole copied text is only the heading and a CRLF.
  EXPECT_EQ(m_shown.heading + "\r\n", PolynomialText::Whole(g_pointSet));
  for (const std::string* text :
       {&m_shown.nr, &m_shown.x, &m_shown.y, &m_shown.title, &m_shown.term, &m_shown.degree, &m_shown.status}) {
    EXPECT_EQ(*text, "");
  }
}

TEST_F(PolynomDlgTest, KopierenPutsTheWholeTextOnTheClipboardAndSaysSo) {
  struct Case {
    const char* name;
    fw::ClipboardCopy answer;
    const char* status;
  } const cases[] = {
      {"the clipboard takes it", fw::ClipboardCopy::TextOnly, "In die Zwischenablage kopiert."},
      {"no clipboard", fw::ClipboardCopy::Nothing, "Nicht kopiert: keine Zwischenablage verf\374gbar."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset per case: the nodes, the recorded clipboard calls and the answer the backend gives.
    g_pointSet = PointSet{};
    m_backend.clipboardCalls.clear();
    m_backend.clipboardAnswer = c.answer;
    std::string status;
    bool open = false;
    Run([&](HWND) {
      m_backend.Click(m_dialog, IDC_RECHNE);
      WhenTheBoxOpens([&](HWND box) {
        m_backend.Click(box, IDC_KOPIEREN);
        // Read straight after the click, while the box is still open.
        status = Text(box, IDC_POLYNOM_STATUS);
        open = !m_backend.Find(box)->Ended();
      });
      m_backend.Key(m_dialog, KeyStroke{DialogKey::Character, 'p'});
    });
    ASSERT_EQ(m_backend.clipboardCalls.size(), 1u);
    const fw::HeadlessBackend::ClipboardCall& call = m_backend.clipboardCalls.front();
    EXPECT_EQ(call.window, m_box);
    // A zero-sized picture: only the text goes to the clipboard.
    EXPECT_EQ(call.picture.right - call.picture.left, 0);
    EXPECT_EQ(call.picture.bottom - call.picture.top, 0);
    EXPECT_EQ(call.text, PolynomialText::Whole(g_pointSet));
    // The tabs come from the node table in the copied text.
    EXPECT_NE(call.text.find('\t'), std::string::npos);
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(open) << "Kopieren leaves the box open";
  }
}

TEST_F(PolynomDlgTest, EnterEscapeAndCloseEndIt) {
  struct Case {
    const char* name;
    std::function<void(fw::HeadlessBackend&, HWND)> end;
    INT_PTR result;
  } const cases[] = {
      {"Enter", [](fw::HeadlessBackend& b, HWND box) { b.Key(box, KeyStroke{DialogKey::Enter}); }, IDOK},
      {"Escape", [](fw::HeadlessBackend& b, HWND box) { b.Key(box, KeyStroke{DialogKey::Escape}); }, IDCANCEL},
      {"Close", [](fw::HeadlessBackend& b, HWND box) { b.Find(box)->Manager().CloseRequested(); }, IDCANCEL},
      {"OK", [](fw::HeadlessBackend& b, HWND box) { b.Click(box, IDOK); }, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both values are read inside the box's script, right after the ending action.
    bool ended = false;
    INT_PTR result = 0;
    Run([&](HWND) {
      m_backend.Click(m_dialog, IDC_RECHNE);
      WhenTheBoxOpens([&](HWND box) {
        c.end(m_backend, box);
        ended = m_backend.Find(box)->Ended();
        result = m_backend.Find(box)->Result();
      });
      m_backend.Key(m_dialog, KeyStroke{DialogKey::Character, 'p'});
    });
    EXPECT_TRUE(ended);
    // Enter and OK end with IDOK, while Escape and the close request end with IDCANCEL.
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
