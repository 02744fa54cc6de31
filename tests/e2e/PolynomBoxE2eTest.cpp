// The box "Knoten und Polynom" in the real program: opened by its key and by
// the window menu, at its template's size, showing the nodes, read as a
// screen reader on Windows reads it, and closed with Escape.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DialogTextReader.h"
#include "E2eTest.h"
#include "PlotChecks.h"
#include "PolykurvSession.h"
#include "PolynomBoxTexts.h"

namespace {

struct Opener {
  const char* name;
  bool windowsToo;  // the window menu's entries are Wine's under Wine, in its order
  std::function<void(PolykurvSession&)> open;
};

void PrintTo(const Opener& opener, std::ostream* out) { *out << opener.name; }

class PolynomBoxTest : public E2eTest, public ::testing::WithParamInterface<Opener> {};

TEST_P(PolynomBoxTest, ShowsTheNodesAndEndsOnEscape) {
  if (UnderWine() && !GetParam().windowsToo) {
    GTEST_SKIP() << "Shift+F10 is the Linux build's way to the window menu";
  }
  PolykurvSession& session = Start();
  const Image plot = Rechne();
  GetParam().open(session);
  const std::optional<Window> box = session.WaitForWindow(PolykurvSession::kPolynomTitle, session.Patience(5000));
  ASSERT_TRUE(box.has_value()) << "no window titled \"Knoten und Polynom\"";
  // 400 x 196 dialog units in the dialog font: about 600 x 319 pixels.
  const auto client = session.X().Geometry(*box);
  ASSERT_TRUE(client.has_value());
  EXPECT_NEAR(client->width, 600, 75);
  EXPECT_NEAR(client->height, 319, 45);
  // Texts and buttons, once the box has painted itself.
  int colours = 0;
  for (const auto until = std::chrono::steady_clock::now() + session.Patience(5000);
       colours < 4 && std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    const Image shot = session.X().Capture(*box);
    colours = shot.DistinctColours(0, 0, shot.Width(), shot.Height(), 4);
  }
  EXPECT_GE(colours, 4);

  if (DialogTextReader::Available()) {
    const std::optional<std::map<int, std::string>> texts =
        DialogTextReader::Read(session, PolykurvSession::kPolynomTitle);
    ASSERT_TRUE(texts.has_value());
    for (const PolynomBoxText& expected : DefaultPolynomBox("\r\n")) {
      SCOPED_TRACE(expected.id);
      const auto found = texts->find(expected.id);
      ASSERT_NE(found, texts->end()) << "no control " << expected.id;
      EXPECT_EQ(found->second, expected.text);
    }
    EXPECT_EQ(texts->count(IDC_KOPIEREN) == 1 ? texts->at(IDC_KOPIEREN) : "", "&Kopieren");
  }

  session.Key("Escape");
  EXPECT_TRUE(session.WaitForWindowGone(*box, session.Patience(5000)));
  ExpectRepainted(session.Settle(), plot, session.Plot());
}

INSTANTIATE_TEST_SUITE_P(Openers, PolynomBoxTest,
                         ::testing::Values(Opener{"P", true, [](PolykurvSession& s) { s.Key("p"); }},
                                           Opener{"AltP", true, [](PolykurvSession& s) { s.Key("alt+p"); }},
                                           Opener{"WindowMenu", false,
                                                  [](PolykurvSession& s) {
                                                    const std::vector<Window> before = s.X().OverrideRedirectWindows();
                                                    s.Key("shift+F10");
                                                    ASSERT_TRUE(s.WaitForPopup(before, s.Patience(5000)))
                                                        << "no window menu";
                                                    s.Key("p");
                                                  }}),
                         [](const ::testing::TestParamInfo<Opener>& opener) { return std::string(opener.param.name); });

}  // namespace
