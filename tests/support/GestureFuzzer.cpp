/*
 * Drives a real CPolykurvDlg on the headless backend with seeded random window messages and checks
 * the program's invariants after each one. Run installs the backend, resets the global point set,
 * samples and geometry, and queues a modal script so that Driver::Play runs inside the dialog's
 * modal loop once it opens. For every message, Driver picks a weighted action, records it in a
 * 16-slot ring and posts it. Check then inspects the globals and the backend's records for that
 * message, and clears those records for the next one. The first broken rule stops play, and its
 * index, text and the ring become the Failure that Describe turns into a replay line.
 */
#include "GestureFuzzer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "ActiveBackend.h"
#include "Afx.h"
#include "CurveSamples.h"
#include "EmbeddedResources.h"
#include "HeadlessBackend.h"
#include "PlotGeometry.h"
#include "PointSet.h"
#include "Polykurv.h"
#include "PolykurvDlg.h"
#include "ReferenceNodes.h"
#include "ReferencePlot.h"
#include "ResFile.h"

namespace {

using Kind = fw::RecordedCall::Kind;

// A marker's rectangle ends at most this far outside the plot box (its
// half-side 3, truncated, around a node strictly inside the box; the full 3
// when the box has shrunk to a line).
constexpr int kMarkerSlack = 3;

// The window system's size notice, which the program leaves to the default
// processing.
constexpr UINT kWmSize = 0x0005;

// Recent indexes kActionNames by the enumerator's value, so this list and the names must stay in
// the same order.
enum class Action {
  Drag,
  Move,
  DoubleClick,
  RightClick,
  Button,
  Rechne,
  Resize,
  Paint,
  Minimise,
  InfoBox,
  Help,
  DeviceFailure,
  DragIcon,
};

// How often each action comes, out of the sum.
struct Weighted {
  Action action;
  int weight;
};
// The weights sum to 89, so a drag comes about 30 times in 89 messages and an icon query about
// once.
constexpr std::array kActions{
    Weighted{Action::Drag, 30},       Weighted{Action::Move, 8},   Weighted{Action::DoubleClick, 14},
    Weighted{Action::RightClick, 10}, Weighted{Action::Button, 8}, Weighted{Action::Rechne, 2},
    Weighted{Action::Resize, 4},      Weighted{Action::Paint, 4},  Weighted{Action::Minimise, 2},
    Weighted{Action::InfoBox, 2},     Weighted{Action::Help, 2},   Weighted{Action::DeviceFailure, 2},
    Weighted{Action::DragIcon, 1},
};

// One name per Action, in enumerator order, used only in the failure report.
constexpr const char* kActionNames[] = {"drag",   "move",  "double-click", "right click", "button",
                                        "rechne", "size",  "paint",        "minimise",    "info box",
                                        "F1",     "no DC", "drag icon"};

// One message sent, kept for the report of a failure.
struct Sent {
  Action action;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int width;
  int height;
};

class Driver {
 public:
  // The generator is seeded once here, so a seed replays the same choices as long as the program
  // answers the same way.
  Driver(fw::HeadlessBackend& backend, std::uint64_t seed) : m_backend(backend), m_random(seed) {}

  // Sends `messages` messages to the open dialog; returns the index of the
  // message after which a rule broke, or -1.
  long Play(HWND dialog, long messages) {
    m_dialog = dialog;
    // Starting from the current samples lets the first message that redraws nothing be compared
    // against the dialog's state at the start.
    m_lastSamples = g_curveSamples;
    for (long n = 0; n < messages; ++n) {
      SendOne();
      if (!Check()) {
        // The 0-based index of the message whose checks failed; the rest of the budget is not
        // sent.
        return n;
      }
    }
    return -1;
  }

  [[nodiscard]] const std::string& What() const { return m_what; }

  [[nodiscard]] std::string Recent() const {
    std::ostringstream out;
    for (std::size_t i = 0; i < m_recent.size(); ++i) {
      // m_recentNext is the slot to be written next, which is also the oldest one, so starting
      // there lists messages oldest first.
      const Sent& s = m_recent[(m_recentNext + i) % m_recent.size()];
      // A zero-initialised Sent has action Drag (value 0) and message 0. Send never posts message
      // 0, so such slots were never written.
      if (s.message == 0 && s.action == Action::Drag) {
        continue;  // an empty slot
      }
      // The coordinates are read back as short so that negative positions from Position print as
      // negative.
      out << "  " << kActionNames[static_cast<int>(s.action)] << ": message 0x" << std::hex << s.message << std::dec
          << " w=" << s.wParam << " at (" << static_cast<short>(LOWORD(s.lParam)) << ", "
          << static_cast<short>(HIWORD(s.lParam)) << ") client " << s.width << "x" << s.height << "\n";
    }
    return out.str();
  }

 private:
  int Uniform(int low, int high) {
    // Both ends are inclusive. The span is computed in long long so high - low + 1 cannot overflow
    // int; Uniform(-32768, 32767), for example, takes the remainder modulo 65536.
    return low + static_cast<int>(m_random() % static_cast<std::uint64_t>(static_cast<long long>(high) - low + 1));
  }

  // The dialog's record in the backend, read for its client size and its iconic flag.
  [[nodiscard]] const fw::HeadlessBackend::Window& Window() { return *m_backend.Find(m_dialog); }

  Action PickAction() {
    int total = 0;
    for (const Weighted& w : kActions) total += w.weight;
    // This walks the cumulative weights. For example, pick 35 passes Drag's 30 (leaving 5) and
    // lands in Move's 8.
    int pick = Uniform(0, total - 1);
    for (const Weighted& w : kActions) {
      if (pick < w.weight) return w.action;
      pick -= w.weight;
    }
    return Action::Move;
  }

  // A pointer position: mostly on or near nodes and inside the plot box,
  // where edits happen, sometimes on the frame, anywhere in the window or
  // far outside it.
  LPARAM Position() {
    const PlotGeometry& g = g_plotGeometry;
    int x = 0;
    int y = 0;
    const int choice = Uniform(0, 19);
    // Out of 20 choices: 8 near a node, 2 a short step, 5 inside the plot box, 2 on its frame, 2
    // in the client area and 1 anywhere. With no nodes, the first 8 fall through to the short
    // step.
    if (choice < 8 && g_pointSet.count > 0) {
      const int i = Uniform(0, g_pointSet.count - 1);
      // A node's pixel is the origin plus units times its coordinate, with y subtracted because
      // screen y grows downward. It is then jittered by up to 6 pixels either way.
      x = g.originX + static_cast<int>(g.unitX * g_pointSet.x[i]) + Uniform(-6, 6);
      y = g.originY - static_cast<int>(g.unitY * g_pointSet.y[i]) + Uniform(-6, 6);
    } else if (choice < 10) {
      // A short step from the last position, as a drag moves.
      x = m_pointerX + Uniform(-4, 4);
      y = m_pointerY + Uniform(-4, 4);
    } else if (choice < 15) {
      // The plot box spans -5..5 units in x and -20..20 in y around the origin.
      x = g.originX + Uniform(-5 * g.unitX, 5 * g.unitX);
      y = g.originY + Uniform(-20 * g.unitY, 20 * g.unitY);
    } else if (choice < 17) {
      const bool vertical = Uniform(0, 1) == 0;
      // On a vertical edge x is fixed at plus or minus 5 units and y runs along it; on a
      // horizontal edge it is the other way round.
      x = vertical ? g.originX + (Uniform(0, 1) == 0 ? -5 : 5) * g.unitX
                   : g.originX + Uniform(-5 * g.unitX, 5 * g.unitX);
      y = vertical ? g.originY + Uniform(-20 * g.unitY, 20 * g.unitY)
                   : g.originY + (Uniform(0, 1) == 0 ? -20 : 20) * g.unitY;
    } else if (choice < 19) {
      // std::max keeps the range non-empty for a zero-sized client area, giving Uniform(0, 0).
      x = Uniform(0, std::max(Window().clientWidth - 1, 0));
      y = Uniform(0, std::max(Window().clientHeight - 1, 0));
    } else {
      x = Uniform(-32768, 32767);
      y = Uniform(-32768, 32767);
    }
    // MAKELPARAM keeps only 16 bits per coordinate, and jitter or steps can leave that range, so
    // each value is clamped to signed 16 bits first.
    x = std::clamp(x, -32768, 32767);
    y = std::clamp(y, -32768, 32767);
    // The last position is kept so that the next short step moves on from it.
    m_pointerX = x;
    m_pointerY = y;
    return MAKELPARAM(x, y);
  }

  void Send(Action action, UINT message, WPARAM wParam, LPARAM lParam) {
    // The client size is taken before posting, so the report shows the size the message was sent
    // under.
    m_recent[m_recentNext] = {action, message, wParam, lParam, Window().clientWidth, Window().clientHeight};
    m_recentNext = (m_recentNext + 1) % m_recent.size();
    m_backend.Post(m_dialog, message, wParam, lParam);
  }

  void SendOne() {
    const Action action = PickAction();
    switch (action) {
      case Action::Drag:
        // One drag in eight also holds Shift.
        Send(action, WM_MOUSEMOVE, MK_LBUTTON | (Uniform(0, 7) == 0 ? MK_SHIFT : 0), Position());
        break;
      case Action::Move: {
        // Pointer moves without the left button: no button, the right or middle button, or both
        // modifiers.
        static constexpr WPARAM kFlags[] = {0, MK_RBUTTON, MK_MBUTTON, MK_SHIFT | MK_CONTROL};
        Send(action, WM_MOUSEMOVE, kFlags[Uniform(0, 3)], Position());
        break;
      }
      case Action::DoubleClick:
        Send(action, WM_LBUTTONDBLCLK, MK_LBUTTON, Position());
        break;
      case Action::RightClick:
        Send(action, WM_RBUTTONDOWN, MK_RBUTTON, Position());
        break;
      case Action::Button: {
        static constexpr UINT kMessages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONDOWN, WM_MBUTTONUP};
        Send(action, kMessages[Uniform(0, 4)], 0, Position());
        break;
      }
      case Action::Rechne:
        // Set before the message is sent, so the checks for this very message already expect 2 to
        // 9 nodes.
        m_rechneSeen = true;
        Send(action, WM_COMMAND, MAKEWPARAM(IDC_RECHNE, BN_CLICKED), 0);
        break;
      case Action::Resize: {
        int width = 0;
        int height = 0;
        // One time in six the size is an extreme, one in six tiny, and four in six ordinary.
        switch (Uniform(0, 5)) {
          case 0:  // nothing, a line, the largest screens
            width = std::array{0, 1, 8000, 45}[static_cast<std::size_t>(Uniform(0, 3))];
            height = std::array{0, 1, 6000, 44}[static_cast<std::size_t>(Uniform(0, 3))];
            break;
          case 1:
            width = Uniform(1, 100);
            height = Uniform(1, 100);
            break;
          default:
            width = Uniform(100, 3000);
            height = Uniform(45, 2000);
            break;
        }
        // The backend's client size changes before the size notice arrives, so the handler reads
        // the new size; lParam packs width and height.
        m_backend.SetClientSize(width, height);
        Send(action, kWmSize, 0, MAKELPARAM(width, height));  // SIZE_RESTORED
        // A larger window is exposed and painted.
        if (Uniform(0, 1) == 0) Send(action, WM_PAINT, 0, 0);
        break;
      }
      case Action::Paint:
        Send(action, WM_PAINT, 0, 0);
        break;
      case Action::Minimise: {
        // Toggling the flag and painting runs the paint path alternately while minimised and while
        // restored.
        const bool iconic = !Window().iconic;
        m_backend.SetIconic(m_dialog, iconic);
        Send(action, WM_PAINT, 0, 0);
        break;
      }
      case Action::InfoBox:
        // The box is closed at once, with F1 in it first, or cancelled.
        switch (Uniform(0, 2)) {
          case 0:
            // A queued script runs with the info box's handle when that box's modal loop starts.
            // In the default case no script is queued.
            m_backend.QueueModalScript([this](HWND info) { m_backend.Click(info, IDOK); });
            break;
          case 1:
            m_backend.QueueModalScript([this](HWND info) {
              m_backend.Post(info, WM_COMMAND, ID_HELP, 0);
              m_backend.Click(info, IDCANCEL);
            });
            break;
          default:
            break;
        }
        // Random low four bits in a system command's wParam check that the handler still
        // recognises the info box command.
        Send(action, WM_SYSCOMMAND, IDM_INFOBOX | static_cast<WPARAM>(Uniform(0, 15)), 0);
        break;
      case Action::Help:
        Send(action, WM_COMMAND, ID_HELP, 0);
        break;
      case Action::DeviceFailure:
        // While this is on, the backend fails client device contexts; the paint sent right after
        // runs into that state.
        m_failDevices = !m_failDevices;
        m_backend.FailClientDevices(m_failDevices);
        Send(action, WM_PAINT, 0, 0);
        break;
      case Action::DragIcon:
        Send(action, WM_QUERYDRAGICON, 0, 0);
        break;
    }
  }

  bool Fail(const std::string& what) {
    m_what = what;
    return false;
  }

  bool CheckPoints() {
    const PointSet& p = g_pointSet;
    // Before the first "&rechne" the set must stay empty. After it, the count must stay between 2
    // and MAX_POINTS.
    if (!m_rechneSeen && p.count != 0) {
      return Fail("nodes before the first \"&rechne\": " + std::to_string(p.count));
    }
    if (m_rechneSeen && (p.count < 2 || p.count > MAX_POINTS)) {
      return Fail("node count " + std::to_string(p.count) + " outside 2..9");
    }
    for (int i = 0; i < p.count; ++i) {
      // Nodes must lie strictly inside the box: |x| < 5 and |y| < 20.
      if (!std::isfinite(p.x[i]) || !std::isfinite(p.y[i]) || std::fabs(p.x[i]) >= 5.0 || std::fabs(p.y[i]) >= 20.0) {
        return Fail("node " + std::to_string(i) + " outside the plot");
      }
      for (int j = i + 1; j < p.count; ++j) {
        // Written as a negated >= so that a NaN difference also fails. Node j's own finiteness is
        // only checked later in the outer loop.
        if (!(std::fabs(p.x[i] - p.x[j]) >= X_MIN_SEPARATION)) {
          return Fail("nodes " + std::to_string(i) + " and " + std::to_string(j) + " closer than 0.025 in x");
        }
      }
    }
    return true;
  }

  bool CheckSamples(bool redrawn) {
    const CurveSamples& s = g_curveSamples;
    if (redrawn) {
      // After a redraw, both the x positions and the values must equal the reference plot's.
      // memcmp compares representations, so -0.0 against 0.0 counts as a difference.
      const std::vector<double> reference = ReferencePlot::Samples(ReferenceNodes(g_pointSet));
      for (int i = 0; i < SAMPLE_COUNT; ++i) {
        const double x = ReferencePlot::SampleX(i);
        if (std::memcmp(&s.X[i], &x, sizeof x) != 0 || std::memcmp(&s.Y[i], &reference[i], sizeof x) != 0) {
          return Fail("sample " + std::to_string(i) + " differs from the reference");
        }
      }
      for (int i = 0; i < SAMPLE_COUNT; ++i) {
        if (!std::isfinite(s.Y[i]) || s.Y[i] < -20.0 || s.Y[i] > 20.0) {
          return Fail("sample " + std::to_string(i) + " not finite or outside [-20, 20]");
        }
      }
    } else if (std::memcmp(&m_lastSamples, &s, sizeof s) != 0) {
      return Fail("samples changed without a redraw");
    }
    // Updated on both paths, so each comparison is against the state after the previous message.
    m_lastSamples = s;
    return true;
  }

  bool CheckDrawing(bool* redrawn) {
    const int width = Window().clientWidth;
    const int height = Window().clientHeight;
    const PlotGeometry& g = g_plotGeometry;
    // The marker band is the plot box widened by kMarkerSlack on every side. Lines and the frame
    // must instead fit within 0..width and 0..height inclusive.
    const int left = g.originX - 5 * g.unitX - kMarkerSlack;
    const int right = g.originX + 5 * g.unitX + kMarkerSlack;
    const int top = g.originY - 20 * g.unitY - kMarkerSlack;
    const int bottom = g.originY + 20 * g.unitY + kMarkerSlack;
    int segments = 0;
    for (const fw::RecordedCall& c : m_backend.clientDrawing) {
      switch (c.kind) {
        case Kind::MoveTo:
        case Kind::LineTo:
          if (c.a < 0 || c.a > width || c.b < 0 || c.b > height) {
            return Fail("a line reaches outside the client area");
          }
          // Curve segments are counted as LineTo calls drawn with a pen of width 2.
          segments += c.kind == Kind::LineTo && c.pen.width == 2 ? 1 : 0;
          break;
        case Kind::Rectangle: {
          // A rectangle with a black brush (color 0) is taken as a node marker; any other
          // rectangle is taken as the frame.
          const bool marker = c.brush.color == 0;
          const int l = std::min(c.a, c.c);
          const int r = std::max(c.a, c.c);
          const int t = std::min(c.b, c.d);
          const int b = std::max(c.b, c.d);
          if (marker ? (l < left || r > right || t < top || b > bottom) : (l < 0 || r > width || t < 0 || b > height)) {
            return Fail(marker ? "a marker reaches past the band around the plot box"
                               : "the frame reaches outside the client area");
          }
          break;
        }
        default:
          break;
      }
    }
    // A full redraw draws SAMPLE_COUNT - 1 segments, so two redraws in one message pass, while a
    // partial curve fails.
    if (segments % (SAMPLE_COUNT - 1) != 0) {
      return Fail("a redraw drew " + std::to_string(segments) + " curve segments");
    }
    *redrawn = segments > 0;
    // These backend counters cover the whole message. Any pen, brush, font or device context left
    // open shows up here.
    if (m_backend.liveObjects != 0) {
      return Fail(std::to_string(m_backend.liveObjects) + " pens, brushes or fonts still alive after the message");
    }
    if (m_backend.clientDevicesOpened != m_backend.clientDevicesReleased) {
      return Fail("a device context was not released");
    }
    return true;
  }

  // A box uncovers the window when it closes, and the window paints again:
  // a failure that raises a box for that paint too raises them without end.
  bool CheckBoxes() {
    if (m_backend.messageBoxes.size() > 1) {
      return Fail(std::to_string(m_backend.messageBoxes.size()) + " message boxes for one message");
    }
    return true;
  }

  bool Check() {
    bool redrawn = false;
    // The && chain stops at the first failure, so m_what names only that rule. CheckSamples needs
    // the redraw flag that CheckDrawing sets, so it must come after it.
    const bool ok = CheckPoints() && CheckDrawing(&redrawn) && CheckSamples(redrawn) && CheckBoxes();
    // The records are cleared even after a failure, so each message's checks see only that
    // message's calls.
    m_backend.clientDrawing.clear();
    m_backend.paintDrawing.clear();
    m_backend.messageBoxes.clear();
    m_backend.helpCalls.clear();
    m_backend.defaultCalls.clear();
    return ok;
  }

  fw::HeadlessBackend& m_backend;
  std::mt19937_64 m_random;
  HWND m_dialog = nullptr;
  bool m_rechneSeen = false;
  bool m_failDevices = false;
  int m_pointerX = 0;
  int m_pointerY = 0;
  CurveSamples m_lastSamples{};
  // The last 16 messages, used as a ring for the failure report.
  std::array<Sent, 16> m_recent{};
  std::size_t m_recentNext = 0;
  std::string m_what;
};

}  // namespace

std::optional<GestureFuzzer::Failure> GestureFuzzer::Run(std::uint64_t seed, long messages) {
  // If the embedded resources cannot be parsed, the run fails at message 0 without opening a
  // dialog.
  std::optional<fw::ResFile> resources = fw::ResFile::Parse(fw::EmbeddedResources());
  if (!resources) {
    return Failure{seed, 0, "the program's resources cannot be read", ""};
  }
  fw::HeadlessBackend backend;
  backend.SetResources([&](WORD type, WORD id) { return resources->Find(type, id); });
  fw::SetBackend(&backend);
  // The globals are reset so that each run starts from an empty dialog state, whatever earlier
  // runs in the process left behind.
  g_pointSet = PointSet{};
  g_curveSamples = CurveSamples{};
  g_plotGeometry = PlotGeometry{};
  theApp.InitNames(backend.ModulePath());

  Driver driver(backend, seed);
  long failedAt = -1;
  // The script is queued before DoModal and runs once the dialog's modal loop starts. failedAt is
  // captured by reference and read after DoModal returns.
  backend.QueueModalScript([&](HWND dialog) { failedAt = driver.Play(dialog, messages); });
  {
    // The scope destroys the dialog while the backend is still installed.
    CPolykurvDlg dialog;
    dialog.DoModal();
  }
  // The backend is local to this call, so it is uninstalled before it goes out of scope.
  fw::SetBackend(nullptr);
  if (failedAt < 0) {
    return std::nullopt;
  }
  return Failure{seed, failedAt, driver.What(), driver.Recent()};
}

std::uint64_t GestureFuzzer::SeedFromEnvironment(std::uint64_t fallback) {
  const char* text = std::getenv("POLYKURV_FUZZ_SEED");
  // An empty variable counts as unset. Base 0 accepts decimal, 0x-prefixed hex or 0-prefixed
  // octal, and text without a number gives 0.
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

long GestureFuzzer::MessagesFromEnvironment(long fallback) {
  const char* text = std::getenv("POLYKURV_FUZZ_MESSAGES");
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 0) : fallback;
}

std::string GestureFuzzer::Describe(const Failure& failure) {
  std::ostringstream out;
  // The 0-based index plus one is the message count that replays the run exactly up to the failing
  // message.
  out << "seed " << failure.seed << ", after message " << failure.message << ": " << failure.what
      << "\nthe last messages:\n"
      << failure.recent << "replay: POLYKURV_FUZZ_SEED=" << failure.seed
      << " POLYKURV_FUZZ_MESSAGES=" << failure.message + 1 << "\n";
  return out.str();
}
