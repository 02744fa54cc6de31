// End-to-end tests of the program on desktops as users have them: what the
// window manager is told and does (restore, dialogs of the main window and
// where they appear), the window menu's keys, a window manager with its
// own key bindings, and screens of higher density.

#include <X11/Xatom.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ExpectedPlot.h"
#include "PolykurvSession.h"
#include "SessionTest.h"
#include "VirtualScreen.h"

namespace {

using std::chrono::milliseconds;
using Pixel = ExpectedPlot::Pixel;
using Node = ExpectedPlot::Node;

// The Motif hints' bits (Xm/MwmUtil.h).
constexpr long kFuncMinimize = 1L << 3;
constexpr long kFuncMaximize = 1L << 4;
constexpr long kDecorMinimize = 1L << 5;
constexpr long kDecorMaximize = 1L << 6;
constexpr long kDecorResizeH = 1L << 2;

std::vector<long> LongsProperty(Display* display, Window window, const char* name, Atom type) {
  Atom actual = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 32, False, type, &actual, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* longs = reinterpret_cast<const long*>(data);
    values.assign(longs, longs + count);
    XFree(data);
  }
  return values;
}

// The frame's top-left on the screen: the client's position less the
// window manager's frame extents.
Pixel OuterTopLeft(XConnection& x, Window window) {
  const auto client = x.Geometry(window);
  const std::vector<long> extents = LongsProperty(x.Get(), window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (!client.has_value()) {
    return {-1, -1};
  }
  const int left = extents.size() == 4 ? static_cast<int>(extents[0]) : 0;
  const int top = extents.size() == 4 ? static_cast<int>(extents[2]) : 0;
  return {client->x - left, client->y - top};
}

// Where a new window has come to rest: its client area and its frame's
// top-left.  The window manager and Wine place a window after it is mapped,
// Wine at times more than once; the place counts once it has stayed the
// same for a while.  Nothing if the window is gone.
struct Placement {
  XConnection::Rect client;
  Pixel outer;
};

std::optional<Placement> SettledPlacement(PolykurvSession& session, Window window) {
  constexpr int kStablePolls = 10;
  std::optional<Placement> last;
  int stable = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + session.Patience(5000);
       stable < kStablePolls && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(session.Patience(30))) {
    const auto client = session.X().Geometry(window);
    if (!client.has_value()) {
      last.reset();
      continue;
    }
    const Placement now{*client, OuterTopLeft(session.X(), window)};
    const bool same = last.has_value() && now.client.x == last->client.x && now.client.y == last->client.y &&
                      now.client.width == last->client.width && now.client.height == last->client.height &&
                      now.outer.x == last->outer.x && now.outer.y == last->outer.y;
    stable = same ? stable + 1 : 0;
    last = now;
  }
  return last;
}

class DesktopTest : public SessionTest {
 protected:
  // Opens the window menu with `keys` and chooses its info entry.
  std::optional<Window> OpenInfoBox(const std::string& keys) {
    const std::vector<Window> before = m_session->X().OverrideRedirectWindows();
    m_session->Key(keys);
    if (!m_session->WaitForPopup(before, m_session->Patience(5000))) {
      ADD_FAILURE() << "no menu after " << keys;
      return std::nullopt;
    }
    m_session->Key("o");
    return m_session->WaitForWindow(PolykurvSession::kInfoTitle, m_session->Patience(5000));
  }

  void CloseAndExit(std::optional<Window> box) {
    if (box) {
      m_session->Key("Return");
      EXPECT_TRUE(m_session->WaitForWindowGone(*box, m_session->Patience(5000)));
      m_session->WaitForFocus(m_session->Patience(5000));
    }
    m_session->Key("Escape");
    EXPECT_EQ(m_session->WaitForExit(m_session->Patience(5000)), 0) << m_session->Output();
  }
};

// The main window is created at its template's size and then maximised,
// so that restoring it gives the template-size window with its title bar
// on the screen.  The template has no maximise box and no sizing border,
// and the window manager is told so.
TEST_F(DesktopTest, RestoreGivesTheTemplateSizeWithTheTitleBarOnScreen) {
  if (UnderWine()) {
    GTEST_SKIP() << "under Wine the main window is never maximised (see StartsMaximisedWithTwoButtonsAndNoPlot)";
  }
  PolykurvSession& session = Start();
  XConnection& x = session.X();
  const Window main = session.MainWindow();
  const std::vector<long> motif = LongsProperty(x.Get(), main, "_MOTIF_WM_HINTS", AnyPropertyType);
  ASSERT_EQ(motif.size(), 5U);
  EXPECT_EQ(motif[2] & (kDecorMaximize | kDecorMinimize | kDecorResizeH), 0) << "decorations " << motif[2];
  EXPECT_NE(motif[1] & kFuncMinimize, 0) << "the desktop may minimise the main window";

  // The user restores the window, as the window manager's button or
  // keys do it.
  x.RequestRestore(main);

  const XConnection::Rect area = x.WorkArea();
  std::optional<XConnection::Rect> client;
  for (int i = 0; i < 100; ++i) {
    client = x.Geometry(main);
    if (client && client->width < area.width / 2) {
      break;
    }
    std::this_thread::sleep_for(milliseconds(50));
  }
  ASSERT_TRUE(client.has_value());
  const auto state = x.NetWmState(main);
  EXPECT_EQ(std::find(state.begin(), state.end(), "_NET_WM_STATE_MAXIMIZED_VERT"), state.end());
  // 320 x 200 dialog units in the dialog font: about 480 x 325 pixels.
  EXPECT_NEAR(client->width, 480, 60);
  EXPECT_NEAR(client->height, 325, 40);
  const Pixel outer = OuterTopLeft(x, main);
  EXPECT_GE(outer.y, area.y) << "the title bar is above the screen";
  EXPECT_GE(outer.x, area.x);
  EXPECT_GT(client->y, outer.y) << "no title bar";
  CloseAndExit(std::nullopt);
}

// The info box is a dialog of the main window: transient for it, a dialog
// to the window manager, without minimise and maximise, at its template's
// position (0, 0) from the main window's client area, as the platform's
// dialog manager places it.
TEST_F(DesktopTest, InfoBoxIsADialogOfTheMainWindowAtItsTemplatePosition) {
  PolykurvSession& session = Start();
  XConnection& x = session.X();
  const std::optional<Window> box = OpenInfoBox("alt+space");
  ASSERT_TRUE(box.has_value()) << "no info box";
  const auto mainClient = x.Geometry(session.MainWindow());
  ASSERT_TRUE(mainClient.has_value());
  const std::optional<Placement> settled = SettledPlacement(session, *box);
  ASSERT_TRUE(settled.has_value()) << "the info box went";
  const auto boxClient = std::optional(settled->client);
  // Windows' dialog manager puts a dialog's client area, not its frame, at
  // the template's position, and Wine gives the window manager the client
  // area of both windows, which have the same frame style, as their X
  // windows; the Linux backend puts the box's frame there.
  const Pixel placed = session.Command().underWine ? Pixel{boxClient->x, boxClient->y} : settled->outer;
  EXPECT_NEAR(placed.x, mainClient->x, 3);
  EXPECT_NEAR(placed.y, mainClient->y, 3);

  if (!session.Command().underWine) {
    Window owner = 0;
    EXPECT_NE(XGetTransientForHint(x.Get(), *box, &owner), 0);
    EXPECT_EQ(owner, session.MainWindow());
    const std::vector<long> type = LongsProperty(x.Get(), *box, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    ASSERT_EQ(type.size(), 1U);
    EXPECT_EQ(static_cast<Atom>(type[0]), XInternAtom(x.Get(), "_NET_WM_WINDOW_TYPE_DIALOG", False));
    const std::vector<long> motif = LongsProperty(x.Get(), *box, "_MOTIF_WM_HINTS", AnyPropertyType);
    ASSERT_EQ(motif.size(), 5U);
    EXPECT_EQ(motif[1] & (kFuncMinimize | kFuncMaximize), 0) << "functions " << motif[1];
    EXPECT_EQ(motif[2] & (kDecorMinimize | kDecorMaximize), 0) << "decorations " << motif[2];
  }
  CloseAndExit(box);
}

// A message box (the help engine's error) is centred in the work area, as
// the platform's message boxes are, and is a dialog of the main window.
TEST_F(DesktopTest, MessageBoxIsCentredInTheWorkArea) {
  PolykurvSession& session = Start();
  XConnection& x = session.X();
  session.Key("F1");
  const std::optional<Window> box = session.WaitForWindow(PolykurvSession::kTitle, session.Patience(5000));
  ASSERT_TRUE(box.has_value()) << "no message box";
  const std::optional<Placement> placed = SettledPlacement(session, *box);
  ASSERT_TRUE(placed.has_value()) << "the message box went";
  const auto client = std::optional(placed->client);
  const XConnection::Rect area = x.WorkArea();
  const Pixel outer = placed->outer;
  const int outerWidth = client->width + 2 * (client->x - outer.x);
  // Centred across; down the frame's title bar makes the window taller than
  // its client area by more at the top than at the bottom.
  EXPECT_NEAR(outer.x + outerWidth / 2, area.x + area.width / 2, 4);
  EXPECT_NEAR(client->y + client->height / 2, area.y + area.height / 2, 24);
  if (!session.Command().underWine) {
    Window owner = 0;
    EXPECT_NE(XGetTransientForHint(x.Get(), *box, &owner), 0);
    EXPECT_EQ(owner, session.MainWindow());
  }
  CloseAndExit(box);
}

class WindowMenuKeyTest : public DesktopTest, public ::testing::WithParamInterface<const char*> {};

// Shift+F10 and the Menu key, the keys for a context menu, open the window
// menu too, where Alt+Space may belong to the desktop.
TEST_P(WindowMenuKeyTest, OpensTheWindowMenu) {
  Start();
  const std::optional<Window> box = OpenInfoBox(GetParam());
  EXPECT_TRUE(box.has_value()) << "no info box";
  CloseAndExit(box);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowMenuKeyTest, ::testing::Values("shift+F10", "Menu"),
                         [](const ::testing::TestParamInfo<const char*>& key) {
                           return std::string(key.param) == "Menu" ? std::string("MenuKey") : std::string("ShiftF10");
                         });

// Openbox as it comes, with its own bindings: Alt+Space is the window
// manager's, and the program's window menu is still reached with Shift+F10
// and with the middle button.
TEST_F(DesktopTest, WindowMenuWithTheWindowManagersOwnBindings) {
  if (UnderWine()) {
    GTEST_SKIP() << "the middle click and Shift+F10 are the Linux build's ways to the window menu";
  }
  VirtualScreen::Options options;
  options.defaultWindowManagerConfig = true;
  PolykurvSession& session = Start({}, options);
  std::optional<Window> box = OpenInfoBox("shift+F10");
  ASSERT_TRUE(box.has_value()) << "no info box after Shift+F10";
  session.Key("Return");
  ASSERT_TRUE(session.WaitForWindowGone(*box, session.Patience(5000)));

  const std::vector<Window> before = session.X().OverrideRedirectWindows();
  const auto client = session.X().Geometry(session.MainWindow());
  ASSERT_TRUE(client.has_value());
  session.Click({client->width / 2, client->height - 4}, 2);
  ASSERT_TRUE(session.WaitForPopup(before, session.Patience(5000))) << "no menu after the middle click";
  session.Key("o");
  box = session.WaitForWindow(PolykurvSession::kInfoTitle, session.Patience(5000));
  EXPECT_TRUE(box.has_value()) << "no info box after the middle click";
  CloseAndExit(box);
}

// ---------------------------------------------------------------------------
// A bare X session, a kiosk, a test server: no window manager gives a new
// window the focus or gives it back when the window goes.  Each box takes
// the keys when it opens and hands them back to the window below when it
// closes: the info box, the help box over the main window, and a message
// box over the info box (its help), each closed by the key under test;
// then Escape ends the program.

class NoWindowManagerTest : public DesktopTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void Close(Window box, const char* what) {
    SCOPED_TRACE(what);
    m_session->Key(GetParam());
    EXPECT_TRUE(m_session->WaitForWindowGone(box, m_session->Patience(5000))) << "the box stayed";
  }
};

TEST_P(NoWindowManagerTest, EveryBoxTakesTheKeysAndGivesThemBack) {
  if (UnderWine()) {
    GTEST_SKIP() << "Wine gives its windows the focus itself";
  }
  PolykurvSession& session = Start({}, false);
  std::optional<Window> info = OpenInfoBox("alt+space");
  ASSERT_TRUE(info.has_value()) << "no info box";
  Close(*info, "info box");

  session.Key("F1");
  const std::optional<Window> help = session.WaitForWindow(PolykurvSession::kTitle, session.Patience(5000));
  ASSERT_TRUE(help.has_value()) << "no help box";
  Close(*help, "help box");

  info = OpenInfoBox("alt+space");
  ASSERT_TRUE(info.has_value()) << "no info box the second time";
  session.Key("F1");
  const std::optional<Window> message = session.WaitForWindow(PolykurvSession::kTitle, session.Patience(5000));
  ASSERT_TRUE(message.has_value()) << "no message box over the info box";
  Close(*message, "message box over the info box");
  Close(*info, "info box under the message box");

  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(CloseKeys, NoWindowManagerTest, ::testing::Values("Escape", "Return"),
                         [](const ::testing::TestParamInfo<const char*>& key) { return std::string(key.param); });

// ---------------------------------------------------------------------------
// Denser screens: the 96-dpi picture, enlarged.

struct Density {
  const char* name;
  int dpi;             // the server's resolution
  const char* xftDpi;  // the desktop's setting, if any
  int quarters;        // the scale the program must use, in quarters
  VirtualScreen::Size size;
};

void PrintTo(const Density& density, std::ostream* out) { *out << density.name; }

class ScaledTest : public DesktopTest, public ::testing::WithParamInterface<Density> {
 protected:
  // The first device pixel of logical pixel v: floor(v * q / 4 + 1/2).
  [[nodiscard]] int Device(int v) const { return (2 * v * GetParam().quarters + 4) / 8; }
  [[nodiscard]] Pixel Device(Pixel p) const { return {Device(p.x), Device(p.y)}; }
  [[nodiscard]] int LogicalExtent(int device) const { return (4 * (device - 1) + 1) / GetParam().quarters + 1; }

  // The screenshot as the program drew it in logical pixels: each logical
  // pixel read at its first device pixel.
  [[nodiscard]] Image Logical(const Image& device) const {
    const int width = LogicalExtent(device.Width());
    const int height = LogicalExtent(device.Height());
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        pixels.push_back(device.At(Device(x), Device(y)));
      }
    }
    return Image(width, height, std::move(pixels));
  }
};

TEST_P(ScaledTest, DrawsTheWholePictureScaledAndMapsTheMouseBack) {
  if (UnderWine()) {
    GTEST_SKIP() << "Wine scales by its own dpi setting";
  }
  VirtualScreen::Options options;
  options.dpi = GetParam().dpi;
  if (GetParam().xftDpi != nullptr) {
    options.resources = std::string("Xft.dpi:\t") + GetParam().xftDpi + "\n";
  }
  PolykurvSession& session = Start(GetParam().size, options);
  const Image before = session.Capture();
  session.Key("r");
  const Image device = session.WaitForChange(before);
  ASSERT_FALSE(device.Empty()) << "\"&rechne\" drew nothing";
  const Image logical = Logical(device);
  // The program works in 96-dpi pixels: the plot laid out for the logical
  // client size, every node where it is at 96 dpi.
  const ExpectedPlot plot(logical.Width(), logical.Height());
  const std::vector<Node> nodes = ExpectedPlot::DefaultNodes();
  for (const Node& node : nodes) {
    EXPECT_TRUE(plot.HasMarker(logical, node)) << "no marker at " << node.x << ", " << node.y;
  }
  const std::vector<Pixel> curve = plot.CurveProbes(nodes);
  EXPECT_EQ(ExpectedPlot::CurveHits(logical, curve), static_cast<int>(curve.size()));
  // Grid lines through a row of cells far below the curve and the labels.
  const int cells = plot.OriginY() + 15 * plot.UnitY() + plot.UnitY() / 2;
  for (int i = -5; i <= 5; ++i) {
    EXPECT_TRUE(logical.IsBlack(plot.OriginX() + i * plot.UnitX(), cells)) << "grid line x = " << i;
  }
  // Lines keep their width: a thin grid line is as many device pixels wide
  // as the scale says, wherever it lies.
  const int thin = (2 * GetParam().quarters + 4) / 8;
  for (int i : {-4, -3, 1, 2}) {
    const int column = Device(plot.OriginX() + i * plot.UnitX());
    const int row = Device(cells);
    int width = 0;
    while (device.IsBlack(column + width, row)) {
      ++width;
    }
    EXPECT_EQ(width, thin) << "grid line x = " << i;
  }

  // The instruction lines start at x = 300 and 10 pixels apart, as at 96
  // dpi: ink in each line's band at the left edge, none left of it.
  EXPECT_EQ(logical.Count(120, 0, 300, 36, 0x000000), 0);
  for (int top : {5, 15, 25}) {
    EXPECT_GT(logical.Count(300, top, 308, top + 10, 0x000000), 0) << "line at y = " << top;
  }
  // The buttons too: "&rechne" covers (11, 11) to (76, 45) at 96 dpi.
  EXPECT_GE(device.DistinctColours(Device(12), Device(12), Device(75), Device(44), 3), 3);

  // Gestures land where the logical pixels are: a node added by double
  // click, then deleted by a right click.
  const Pixel spot = plot.ToPixel(3.0, -12.0);
  session.DoubleClick(Device(spot));
  Image changed = session.WaitForChange(device);
  ASSERT_FALSE(changed.Empty()) << "the double click added nothing";
  EXPECT_TRUE(ExpectedPlot::HasMarkerAt(Logical(changed), spot));
  session.Click(Device(spot), 3);
  changed = session.WaitForChange(changed);
  ASSERT_FALSE(changed.Empty()) << "the right click deleted nothing";
  EXPECT_TRUE(ExpectedPlot::LacksMarkerAt(Logical(changed), spot));
  // The selected node's outline keeps its width and gap in logical pixels.
  session.Key("3");
  changed = session.WaitForChange(changed);
  ASSERT_FALSE(changed.Empty()) << "selecting drew nothing";
  EXPECT_TRUE(plot.HasSelectionMark(Logical(changed), nodes[2]));
  // The first Escape leaves the selection, the second ends the program.
  session.Key("Escape");
  session.Key("Escape");
  EXPECT_EQ(session.WaitForExit(session.Patience(5000)), 0) << session.Output();
}

INSTANTIATE_TEST_SUITE_P(Densities, ScaledTest,
                         ::testing::Values(Density{"XftDpi192", 96, "192", 8, {2560, 2048}},
                                           Density{"Screen144", 144, nullptr, 6, {1920, 1536}}),
                         [](const ::testing::TestParamInfo<Density>& density) {
                           return std::string(density.param.name);
                         });

}  // namespace
