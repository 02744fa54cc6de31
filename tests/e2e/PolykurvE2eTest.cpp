// End-to-end tests: the real program on a private X server, driven with real
// input and checked in real screenshots.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "E2eTest.h"
#include "ExpectedPlot.h"
#include "PlotChecks.h"
#include "PolykurvSession.h"
#include "ProgramCommand.h"
#include "SessionTest.h"
#include "VirtualScreen.h"

namespace {

using std::chrono::milliseconds;
using Pixel = ExpectedPlot::Pixel;
using Node = ExpectedPlot::Node;

TEST_F(E2eTest, StartsMaximisedWithTwoButtonsAndNoPlot) {
  PolykurvSession& session = Start();
  XConnection& x = session.X();

  const Image image = session.Capture();
  ExpectNoPlot(image, session.Plot());
  for (const Pixel button : {PolykurvSession::RechneButton(), PolykurvSession::BeendenButton()}) {
    SCOPED_TRACE("button at " + std::to_string(button.x) + ", " + std::to_string(button.y));
    // Border and label: several colours across the button.
    EXPECT_GE(image.DistinctColours(button.x - 35, button.y - 8, button.x + 35, button.y + 8, 3), 3);
  }

  if (session.Command().underWine) {
    // Wine maximises the window itself, as Windows does: its frame lies
    // just off the screen, and the client area fills the screen below the
    // caption Wine draws.
    const auto window = x.Geometry(session.MainWindow());
    ASSERT_TRUE(window.has_value());
    const XConnection::Rect client = session.ClientArea();
    const XConnection::Rect screen = x.ScreenRect();
    EXPECT_EQ(window->x + client.x, 0);
    EXPECT_EQ(client.width, screen.width);
    EXPECT_EQ(window->y + client.y + client.height, screen.height);
    EXPECT_GT(window->y + client.y, 10) << "no caption above the client area";
    EXPECT_LT(window->y + client.y, 40);
    return;
  }
  const auto state = x.NetWmState(session.MainWindow());
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_VERT"), state.end());
  EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_HORZ"), state.end());
  // The frame covers the work area: the client area fills it but for the
  // window manager's title bar and borders.
  const XConnection::Rect area = x.WorkArea();
  const auto client = x.Geometry(session.MainWindow());
  ASSERT_TRUE(client.has_value());
  EXPECT_GE(client->x, area.x);
  EXPECT_GE(client->y, area.y);
  EXPECT_LE(client->x + client->width, area.x + area.width);
  EXPECT_LE(client->y + client->height, area.y + area.height);
  EXPECT_GE(client->width, area.width - 10);
  EXPECT_GE(client->height, area.height - 60);
}

// The desktop matches the window to the program's desktop entry by its
// class, the application id.  Wine gives windows a class of its own.
TEST_F(E2eTest, MainWindowCarriesTheApplicationId) {
  if (UnderWine()) {
    GTEST_SKIP() << "Wine names the window class after the executable";
  }
  PolykurvSession& session = Start();
  EXPECT_EQ(session.X().WmClass(session.MainWindow()).first, "io.github.polykurv.Polykurv");
}

// The screenshot that software centres show (the metainfo names it): the
// default plot, maximised on a 1280 x 720 screen with its window manager's
// frame.  It is written into the build tree; docs/screenshot.png is its
// committed copy.
TEST_F(E2eTest, ScreenshotForSoftwareCentres) {
  if (UnderWine()) {
    GTEST_SKIP() << "the screenshot shows the Linux program";
  }
  PolykurvSession& session = Start({1280, 720});
  ExpectPlot(Rechne(), session.Plot(), ExpectedPlot::DefaultNodes());
  const Image screen = session.X().CaptureRoot();
  ASSERT_EQ(screen.Width(), 1280);
  ASSERT_EQ(screen.Height(), 720);
  std::filesystem::create_directories(POLYKURV_SCREENSHOT_DIR);
  const std::string path = std::string(POLYKURV_SCREENSHOT_DIR) + "/io.github.polykurv.Polykurv-screenshot.png";
  EXPECT_TRUE(screen.SavePng(path)) << path;
  // The README and the metainfo show the committed copy, which must show
  // the program as it is.
  EXPECT_EQ(Image::LoadPng(POLYKURV_DOCS_SCREENSHOT), screen)
      << "docs/screenshot.png differs from the program's picture: copy " << path << " there";
}

struct InputCase {
  const char* name;
  std::function<void(PolykurvSession&)> act;
};

void PrintTo(const InputCase& input, std::ostream* out) { *out << input.name; }

std::string CaseName(const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; }

class RechneTest : public E2eTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(RechneTest, DrawsTheDefaultPlot) {
  PolykurvSession& session = Start();
  const Image before = session.Capture();
  GetParam().act(session);
  const Image after = session.WaitForChange(before);
  ExpectPlot(after, session.Plot(), ExpectedPlot::DefaultNodes());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RechneTest,
    ::testing::Values(InputCase{"Click", [](PolykurvSession& s) { s.Click(PolykurvSession::RechneButton()); }},
                      InputCase{"KeyR", [](PolykurvSession& s) { s.Key("r"); }},
                      InputCase{"AltR", [](PolykurvSession& s) { s.Key("alt+r"); }},
                      // The focus starts on "&rechne".
                      InputCase{"Enter", [](PolykurvSession& s) { s.Key("Return"); }}),
    CaseName);

// A double click adds a node at the pointer.  Six clicks in quick
// succession on one spot are three double clicks: the first adds the node,
// the others find its x taken.
TEST_F(E2eTest, DoubleClickAddsANodeAtThePointer) {
  struct Case {
    const char* name;
    std::function<void(PolykurvSession&, Pixel)> click;
  } const cases[] = {
      {"double click", [](PolykurvSession& s, Pixel at) { s.DoubleClick(at); }},
      {"six fast clicks",
       [](PolykurvSession& s, Pixel at) {
         std::vector<std::string> args = s.MoveTo(at);
         args.insert(args.end(), {"click", "--repeat", "6", "--delay", "40", "1"});
         s.Xdotool(args);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PolykurvSession& session = Start();
    Rechne();
    const ExpectedPlot plot = session.Plot();
    // Close above the curve, so that the new curve stays on the plot and can
    // be checked along most of its length.
    const double x = -1.7;
    const Pixel at = plot.ToPixel(x, ExpectedPlot::Interpolate(ExpectedPlot::DefaultNodes(), x) + 2.0);
    const Image before = session.Capture();
    c.click(session, at);
    const Image after = session.WaitForChange(before);

    std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
    nodes.push_back(plot.ToPlot(at));
    ExpectPlot(after, plot, nodes);
    EXPECT_TRUE(ExpectedPlot::HasMarkerAt(after, at));
  }
}

TEST_F(E2eTest, RightClickDeletesTheNearestNode) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  const Pixel victim = plot.Marker(nodes[1]);
  const Image before = session.Capture();
  // A little off the node: the nearest node within the radius goes.
  session.Click({victim.x + 2, victim.y - 3}, 3);
  const Image after = session.WaitForChange(before);

  nodes.erase(nodes.begin() + 1);
  ExpectPlot(after, plot, nodes);
  EXPECT_TRUE(ExpectedPlot::LacksMarkerAt(after, victim));
}

TEST_F(E2eTest, DraggingMovesTheNode) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  const Pixel from = plot.Marker(nodes[4]);
  const Pixel to{from.x - plot.UnitX() / 2 - 3, from.y - 4 * plot.UnitY() - 3};
  session.Drag(from, to, 10);
  const Image after = session.Settle();

  nodes[4] = plot.ToPlot(to);
  ExpectPlot(after, plot, nodes);
  EXPECT_TRUE(ExpectedPlot::HasMarkerAt(after, to));
  EXPECT_TRUE(ExpectedPlot::LacksMarkerAt(after, from));
}

// Each key is drawn before the next is pressed, as a user watches the plot.
class KeyboardEditTest : public E2eTest {
 protected:
  Image Press(const std::string& keys) {
    const Image before = m_session->Capture();
    m_session->Key(keys);
    Image after = m_session->WaitForChange(before);
    EXPECT_FALSE(after.Empty()) << keys << " changed nothing";
    return after;
  }
};

// A digit selects a node by its number from the left, which the plot marks;
// Ctrl with the arrows moves it, by a tenth in x and a half in y, with Shift
// by a grid line, while the focus stays on "&rechne".
TEST_F(KeyboardEditTest, SelectsAndMovesANode) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  Image image = Press("3");
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[2]));

  image = Press("ctrl+Right");
  EXPECT_TRUE(plot.LacksSelectionMark(image, nodes[2]));
  nodes[2].x += 0.1;
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[2]));

  Press("ctrl+Up");
  image = Press("ctrl+shift+Up");
  nodes[2].y = -8.0 + 0.5 + 1.0;
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[2]));

  // The keypad's digits select too.
  image = Press("KP_5");
  EXPECT_TRUE(plot.LacksSelectionMark(image, nodes[2]));
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[4]));
  image = Press("ctrl+shift+Left");
  nodes[4].x = 3.0;
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[4]));

  // Enter still presses the focused "&rechne": the default nodes, nothing
  // selected.
  image = Press("Return");
  ExpectPlot(image, plot, ExpectedPlot::DefaultNodes());
  EXPECT_TRUE(plot.LacksSelectionMark(image, nodes[4]));
  EXPECT_FALSE(session.WaitForExit(milliseconds(0)).has_value());
}

// Ctrl+Z takes an edit back and Ctrl+Y makes it again, on the screen.
TEST_F(KeyboardEditTest, UndoAndRedo) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  Press("3");
  Press("ctrl+shift+Right");
  Image image = Press("ctrl+z");
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[2]));
  image = Press("ctrl+y");
  nodes[2].x = 1.0;
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[2]));
}

// Escape first leaves the selected node; only then does it end the program.
TEST_F(KeyboardEditTest, EscapeLeavesTheSelectionFirst) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  const std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  Press("3");
  const Image image = Press("Escape");
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.LacksSelectionMark(image, nodes[2]));
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

// Only Ctrl is Ctrl: the logo key's arrows are the desktop's (they place
// windows) and move nothing.  "0" then shows the nodes where they were.
TEST_F(KeyboardEditTest, TheLogoKeyMovesNothing) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  const std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  Press("3");
  m_session->Key("super+Right");
  m_session->Key("super+shift+Up");
  const Image image = Press("0");
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.LacksSelectionMark(image, nodes[2]));
}

// "+" adds a node on the curve in the widest gap (from -3 to -0.5) and
// selects it; Delete deletes it again and selects its left neighbour.  The
// curve stays as it was all along.
TEST_F(KeyboardEditTest, InsertsAndDeletesANode) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  const Node added{-1.75, ExpectedPlot::Interpolate(nodes, -1.75)};
  Image image = Press("plus");
  nodes.push_back(added);
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, added));

  image = Press("Delete");
  nodes.pop_back();
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.LacksSelectionMark(image, added));
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[0]));

  image = Press("minus");
  nodes.erase(nodes.begin());
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes[0]));

  image = Press("Insert");
  nodes.push_back({1.0, ExpectedPlot::Interpolate(nodes, 1.0)});
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.HasSelectionMark(image, nodes.back()));

  image = Press("0");
  ExpectPlot(image, plot, nodes);
  EXPECT_TRUE(plot.LacksSelectionMark(image, nodes.back()));
}

TEST_F(E2eTest, GesturesBeforeRechneChangeNothing) {
  PolykurvSession& session = Start();
  const ExpectedPlot plot = session.Plot();
  const Pixel centre{plot.OriginX() + plot.UnitX() / 2, plot.OriginY() + plot.UnitY() / 2};
  const Image start = session.Capture();
  const InputCase gestures[] = {{"double-click", [&](PolykurvSession& s) { s.DoubleClick(centre); }},
                                {"right click", [&](PolykurvSession& s) { s.Click(centre, 3); }},
                                {"drag", [&](PolykurvSession& s) {
                                   std::vector<std::string> args = s.MoveTo(centre);
                                   args.push_back("mousedown");
                                   args.push_back("1");
                                   const std::vector<std::string> to = s.MoveTo({centre.x + 40, centre.y + 30});
                                   args.insert(args.end(), to.begin(), to.end());
                                   args.push_back("mouseup");
                                   args.push_back("1");
                                   s.Xdotool(args);
                                 }}};
  for (const InputCase& gesture : gestures) {
    SCOPED_TRACE(gesture.name);
    gesture.act(session);
    EXPECT_EQ(session.Settle(), start);
  }
  // Nothing was stored either: "&rechne" draws the five default nodes and
  // no others.
  ExpectPlot(Rechne(), plot, ExpectedPlot::DefaultNodes());
}

class ExitTest : public E2eTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(ExitTest, EndsTheProgramWithStatusZero) {
  PolykurvSession& session = Start();
  Rechne();
  GetParam().act(session);
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ExitTest,
    ::testing::Values(InputCase{"ClickBeenden", [](PolykurvSession& s) { s.Click(PolykurvSession::BeendenButton()); }},
                      InputCase{"KeyB", [](PolykurvSession& s) { s.Key("b"); }},
                      InputCase{"AltB", [](PolykurvSession& s) { s.Key("alt+b"); }},
                      InputCase{"Escape", [](PolykurvSession& s) { s.Key("Escape"); }}),
    CaseName);

// Only the left button presses a push button: a right or a middle click on
// "beenden" leaves the program running, one on "rechne" keeps the node the
// user moved, and a middle click on a button opens no window menu.  After
// each click the moved node is dragged a little further; once that shows,
// the click before it has been handled.
TEST_F(E2eTest, OnlyTheLeftButtonPressesAButton) {
  PolykurvSession& session = Start();
  Rechne();
  const ExpectedPlot plot = session.Plot();
  std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  Pixel node = plot.Marker(nodes[4]);
  // Straight down, in steps within the pick-up radius of unitY pixels.
  const auto dragDown = [&](int units) {
    const Pixel to{node.x, node.y + units * plot.UnitY()};
    session.Drag(node, to, 2 * units);
    nodes[4] = plot.ToPlot(to);
    node = to;
    const Image after = session.Settle();
    ASSERT_TRUE(ExpectedPlot::HasMarkerAt(after, to)) << "the node did not follow the drag";
    ExpectPlot(after, plot, nodes);
  };
  dragDown(2);

  struct Case {
    const char* name;
    Pixel button;
    int mouseButton;  // xdotool's numbers: 2 middle, 3 right
  };
  const Case cases[] = {
      {"right click on beenden", PolykurvSession::BeendenButton(), 3},
      {"middle click on beenden", PolykurvSession::BeendenButton(), 2},
      {"right click on rechne", PolykurvSession::RechneButton(), 3},
      {"middle click on rechne", PolykurvSession::RechneButton(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Window> popups = session.X().OverrideRedirectWindows();
    session.Click(c.button, c.mouseButton);
    dragDown(1);
    EXPECT_EQ(session.X().OverrideRedirectWindows(), popups) << "a menu opened";
    ASSERT_FALSE(session.WaitForExit(milliseconds(0)).has_value()) << "the program ended";
  }
}

class RepaintTest : public E2eTest, public ::testing::WithParamInterface<InputCase> {};

TEST_P(RepaintTest, KeepsThePlot) {
  PolykurvSession& session = Start();
  const Image plot = Rechne();
  ASSERT_FALSE(plot.Empty());
  GetParam().act(session);
  ExpectRepainted(session.Settle(), plot, session.Plot());
}

INSTANTIATE_TEST_SUITE_P(Events, RepaintTest,
                         ::testing::Values(InputCase{"MinimiseAndRestore",
                                                     [](PolykurvSession& s) {
                                                       const std::string window = std::to_string(s.MainWindow());
                                                       s.Xdotool({"windowminimize", "--sync", window});
                                                       s.Xdotool({"windowactivate", "--sync", window});
                                                     }},
                                           InputCase{"Covered",
                                                     [](PolykurvSession& s) {
                                                       const auto client = s.X().Geometry(s.MainWindow());
                                                       const Window cover =
                                                           s.X().CreateCover({client->x + client->width / 4,
                                                                              client->y + client->height / 4,
                                                                              client->width / 2, client->height / 2});
                                                       s.X().DestroyWindow(cover);
                                                     }}),
                         CaseName);

class SystemMenuTest : public E2eTest, public ::testing::WithParamInterface<InputCase> {
 protected:
  // Opens the system menu and returns its popup window.
  Window OpenMenu() {
    const std::vector<Window> before = m_session->X().OverrideRedirectWindows();
    GetParam().act(*m_session);
    const std::optional<Window> menu = m_session->WaitForPopup(before, m_session->Patience(5000));
    EXPECT_TRUE(menu.has_value()) << "no menu appeared";
    return menu.value_or(0);
  }
};

TEST_P(SystemMenuTest, InfoEntryOpensTheInfoBox) {
  if (UnderWine() && std::string(GetParam().name) == "MiddleClick") {
    GTEST_SKIP() << "the middle click is the Linux build's own way to the system menu";
  }
  PolykurvSession& session = Start();
  const Image plot = Rechne();
  for (const char* closeKey : {"Return", "Escape"}) {
    SCOPED_TRACE(std::string("closed with ") + closeKey);
    const Window menu = OpenMenu();
    ASSERT_NE(menu, 0U);
    session.Key("o");
    const std::optional<Window> info = session.WaitForWindow(PolykurvSession::kInfoTitle, session.Patience(5000));
    ASSERT_TRUE(info.has_value()) << "no window titled \"Info über Polykurv\"";
    EXPECT_TRUE(session.WaitForWindowGone(menu, session.Patience(2000)));
    const auto box = session.X().Geometry(*info);
    ASSERT_TRUE(box.has_value());
    EXPECT_GT(box->width, 200);
    EXPECT_GT(box->height, 50);
    // Icon, texts and button: far more than a blank window, once the box
    // has painted itself.
    int colours = 0;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(session.Patience(5000));
         colours < 4 && std::chrono::steady_clock::now() < until;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
      const Image shot = session.X().Capture(*info);
      colours = shot.DistinctColours(0, 0, shot.Width(), shot.Height(), 4);
    }
    EXPECT_GE(colours, 4);

    session.Key(closeKey);
    EXPECT_TRUE(session.WaitForWindowGone(*info, session.Patience(5000)));
    ExpectRepainted(session.Settle(), plot, session.Plot());
  }
}

TEST_P(SystemMenuTest, CloseEntryEndsTheProgram) {
  if (UnderWine() && std::string(GetParam().name) == "MiddleClick") {
    GTEST_SKIP() << "the middle click is the Linux build's own way to the system menu";
  }
  PolykurvSession& session = Start();
  const Window menu = OpenMenu();
  ASSERT_NE(menu, 0U);
  // "&Schließen" by its mnemonic.
  session.Key("s");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Openers, SystemMenuTest,
                         ::testing::Values(InputCase{"AltSpace", [](PolykurvSession& s) { s.Key("alt+space"); }},
                                           InputCase{"MiddleClick",
                                                     [](PolykurvSession& s) { s.Click(s.Background(), 2); }}),
                         CaseName);

// F1 opens the help error box, and closing it gives the keys back, every
// time: F1 and Enter on the keyboard, F1 as another program sends it
// (XSendEvent, which the server's keyboard state never sees), and both keys
// sent so.
struct HelpKeys {
  const char* name;
  bool sentF1;
  bool sentReturn;
  int rounds;
};

void PrintTo(const HelpKeys& keys, std::ostream* out) { *out << keys.name; }

class HelpKeyTest : public E2eTest, public ::testing::WithParamInterface<HelpKeys> {};

TEST_P(HelpKeyTest, OpensTheHelpErrorBoxEveryTime) {
  if (GetParam().sentReturn && UnderWine()) {
    GTEST_SKIP() << "Wine reads the keyboard itself";
  }
  PolykurvSession& session = Start();
  const Image plot = Rechne();
  for (int round = 1; round <= GetParam().rounds; ++round) {
    SCOPED_TRACE("F1 number " + std::to_string(round));
    if (GetParam().sentF1) {
      session.X().SendKey(session.MainWindow(), "F1");
    } else {
      session.Key("F1");
    }
    const std::optional<Window> box = session.WaitForWindow(PolykurvSession::kTitle, session.Patience(5000));
    ASSERT_TRUE(box.has_value()) << "no message box titled \"Polykurv\"";
    // Wine maps the box before it has drawn its contents.
    const auto drawn = [&]() {
      const Image shot = session.X().Capture(*box);
      return shot.DistinctColours(0, 0, shot.Width(), shot.Height(), 3) >= 3;
    };
    const auto deadline = std::chrono::steady_clock::now() + session.Patience(5000);
    while (!drawn() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(milliseconds(50));
    }
    EXPECT_TRUE(drawn()) << "the box shows nothing";
    if (GetParam().sentReturn) {
      session.X().SendKey(*box, "Return");
    } else {
      session.Key("Return");
    }
    ASSERT_TRUE(session.WaitForWindowGone(*box, session.Patience(5000))) << "the box stayed";
    session.WaitForFocus(session.Patience(5000));
  }
  ExpectRepainted(session.Settle(), plot, session.Plot());
  // The program goes on as before.
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Keys, HelpKeyTest,
                         ::testing::Values(HelpKeys{"Keyboard", false, false, 1}, HelpKeys{"SentF1", true, false, 5},
                                           HelpKeys{"SentF1AndReturn", true, true, 3}),
                         [](const ::testing::TestParamInfo<HelpKeys>& keys) { return std::string(keys.param.name); });

std::string SizeName(const ::testing::TestParamInfo<VirtualScreen::Size>& size) {
  return std::to_string(size.param.width) + "x" + std::to_string(size.param.height);
}

class ScreenSizeTest : public E2eTest, public ::testing::WithParamInterface<VirtualScreen::Size> {};

// Screens small, large and the largest the program must handle: 33 million
// pixels, each screenshot 132 MB (its redraw time is in the redraw
// benchmark).  The tiniest screen has checks of its own
// (RobustnessTest.ATinyScreenShowsTheWholePlot).
TEST_P(ScreenSizeTest, RechneDrawsThePlot) {
#if defined(__SANITIZE_ADDRESS__)
  if (GetParam().width >= 7680) {
    GTEST_SKIP() << "a redraw and a screenshot of this size take the sanitizer build longer than the harness waits; "
                    "the optimised build covers it";
  }
#endif
  PolykurvSession& session = Start(GetParam());
  ExpectNoPlot(session.Capture(), session.Plot());
  ExpectPlot(Rechne(), session.Plot(), ExpectedPlot::DefaultNodes());
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest,
                         ::testing::Values(VirtualScreen::Size{640, 480}, VirtualScreen::Size{3840, 2160},
                                           VirtualScreen::Size{7680, 4320}),
                         SizeName);

}  // namespace
