#include "PolykurvSession.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "FailureDiagnostics.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kPollInterval(30);
// The picture counts as settled when it stays the same this long.
constexpr int kStablePolls = 6;

// The session of the running test.
PolykurvSession* g_session = nullptr;

}  // namespace

PolykurvSession::PolykurvSession(VirtualScreen::Size size, bool withWindowManager,
                                 const std::map<std::string, std::optional<std::string>>& environment)
    : PolykurvSession(size, VirtualScreen::Options{withWindowManager, 96, {}, false}, environment) {}

PolykurvSession::PolykurvSession(VirtualScreen::Size size, const VirtualScreen::Options& screenOptions,
                                 const std::map<std::string, std::optional<std::string>>& environment,
                                 const std::function<void(VirtualScreen& screen)>& beforeProgram)
    : m_command(ProgramCommand::FromEnvironment()), m_screen(std::make_unique<VirtualScreen>(size, screenOptions)) {
  if (beforeProgram) {
    beforeProgram(*m_screen);
  }
  ChildProcess::Options options;
  options.environment = environment;
  options.environment["DISPLAY"] = m_screen->DisplayName();
  options.outputFile = (m_screen->WorkDir() / "program.log").string();
  m_program = std::make_unique<ChildProcess>(m_command.argv, options);

  const auto deadline = Clock::now() + Patience(15000);
  while (Clock::now() < deadline) {
    m_mainWindow = FindMainWindow();
    if (m_mainWindow != 0) {
      break;
    }
    if (!m_program->Running()) {
      throw std::runtime_error("the program ended before showing its window:\n" + Output());
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  if (m_mainWindow == 0) {
    SaveDiagnostics("e2e-startup-failure-" + std::to_string(getpid()));
    throw std::runtime_error("the program's window did not appear on " + m_screen->DisplayName() +
                             "; the windows there:\n" + X().DescribeWindows() + "the program's output:\n" + Output());
  }
  // The window manager maximises the window after mapping it; wait until
  // the size and the picture stand still.
  std::optional<XConnection::Rect> last;
  int stable = 0;
  while (Clock::now() < deadline && stable < kStablePolls) {
    const auto geometry = X().Geometry(MainWindow());
    stable =
        (geometry.has_value() && last.has_value() && geometry->width == last->width && geometry->height == last->height)
            ? stable + 1
            : 0;
    last = geometry;
    std::this_thread::sleep_for(kPollInterval);
  }
  WaitForFocus(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()));
  Settle();
  g_session = this;
  SaveDiagnosticsOfFailures();
}

PolykurvSession* PolykurvSession::Current() { return g_session; }

void PolykurvSession::WaitForFocus(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  // Keys go to the window with the input focus.  Under Wine the window gets
  // it, and the dialog's focus moves to its first button, a little after it
  // is shown or a box it owned is closed; a key pressed before then would be
  // lost, or would reach the dialog without a focused button (Enter would
  // then close it).
  while (Clock::now() < deadline && !HasFocus()) {
    std::this_thread::sleep_for(kPollInterval);
  }
  if (m_command.underWine) {
    // Wine has activated the window itself; when the X focus then arrives,
    // it deactivates the window, and activates it again only when the next
    // event from the X server wakes the program.  Were that event a key, the
    // key would find no focused window and be lost.  The pointer moving onto
    // the dialog's background is such an event and changes nothing in the
    // program.
    Xdotool(MoveTo(Background()));
  }
}

bool PolykurvSession::HasFocus() {
  const Window main = MainWindow();
  for (Window window = X().Focus(); window != 0 && window != X().Root();) {
    if (window == main) {
      return true;
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(X().Get(), window, &root, &parent, &children, &count) == 0) {
      return false;
    }
    if (children != nullptr) {
      XFree(children);
    }
    window = parent;
  }
  return false;
}

Window PolykurvSession::FindMainWindow() {
  Window largest = 0;
  long largestArea = 0;
  for (const Window window : X().FindWindows(kTitle)) {
    const auto geometry = X().Geometry(window);
    const long area = geometry.has_value() ? static_cast<long>(geometry->width) * geometry->height : 0;
    if (area > largestArea) {
      largest = window;
      largestArea = area;
    }
  }
  return largest;
}

Window PolykurvSession::MainWindow() {
  if (!X().Shown(m_mainWindow)) {
    const Window found = FindMainWindow();
    if (found != 0) {
      m_mainWindow = found;
    }
  }
  return m_mainWindow;
}

PolykurvSession::~PolykurvSession() {
  if (g_session == this) {
    g_session = nullptr;
  }
  m_program.reset();
  m_screen.reset();
}

XConnection::Rect PolykurvSession::ClientArea() {
  const Window window = MainWindow();
  const auto whole = X().Geometry(window);
  if (!whole.has_value()) {
    throw std::runtime_error("the main window is gone");
  }
  const auto unmanaged = X().OverrideRedirectWindows();
  if (!m_command.underWine || std::find(unmanaged.begin(), unmanaged.end(), window) == unmanaged.end()) {
    return {0, 0, whole->width, whole->height};
  }
  // Down the middle of the visible part: the top of the frame, the caption
  // in one colour, and below it a line of the dialog's colour that still
  // belongs to the caption.  The frame is as wide on every side.
  const int above = std::max(0, -whole->y);
  const int visible = std::min(whole->height, X().ScreenRect().height - whole->y) - above;
  const Image column = X().Capture(window, {whole->width / 2, above, 1, visible});
  constexpr int kCaptionRun = 8;
  for (int y = 0; y + kCaptionRun <= column.Height(); ++y) {
    int run = 1;
    while (y + run < column.Height() && column.At(0, y + run) == column.At(0, y)) {
      ++run;
    }
    if (run >= kCaptionRun) {
      const int border = above + y;
      const int top = above + y + run + 1;
      return {border, top, whole->width - 2 * border, whole->height - top - border};
    }
    y += run - 1;
  }
  throw std::runtime_error("no caption found on the main window");
}

ExpectedPlot PolykurvSession::Plot() {
  const XConnection::Rect client = ClientArea();
  return ExpectedPlot(client.width, client.height);
}

void PolykurvSession::Xdotool(const std::vector<std::string>& args) {
  std::vector<std::string> command{"xdotool"};
  command.insert(command.end(), args.begin(), args.end());
  ChildProcess::Options options;
  options.environment["DISPLAY"] = m_screen->DisplayName();
  options.outputFile = (m_screen->WorkDir() / "xdotool.log").string();
  const std::optional<int> status = ChildProcess::Run(command, options, milliseconds(20000));
  if (status != 0) {
    std::ostringstream message;
    message << "xdotool";
    for (const std::string& arg : args) {
      message << ' ' << arg;
    }
    message << " failed";
    throw std::runtime_error(message.str());
  }
}

void PolykurvSession::Key(const std::string& keys) { Xdotool({"key", keys}); }

std::vector<std::string> PolykurvSession::MoveTo(Pixel at) {
  const XConnection::Rect client = ClientArea();
  return {"mousemove", "--window", std::to_string(MainWindow()), std::to_string(client.x + at.x),
          std::to_string(client.y + at.y)};
}

void PolykurvSession::Click(Pixel at, int button) {
  std::vector<std::string> args = MoveTo(at);
  args.insert(args.end(), {"click", std::to_string(button)});
  Xdotool(args);
}

void PolykurvSession::DoubleClick(Pixel at) {
  std::vector<std::string> args = MoveTo(at);
  args.insert(args.end(), {"click", "--repeat", "2", "--delay", "100", "1"});
  Xdotool(args);
}

void PolykurvSession::Drag(Pixel from, Pixel to, int steps) {
  std::vector<std::string> press = MoveTo(from);
  press.insert(press.end(), {"mousedown", "1"});
  Xdotool(press);
  Image picture = Settle();
  for (int step = 1; step <= steps; ++step) {
    const int x = from.x + (to.x - from.x) * step / steps;
    const int y = from.y + (to.y - from.y) * step / steps;
    Xdotool(MoveTo({x, y}));
    // Each step is drawn before the next, so the node never falls behind
    // the pointer.
    picture = WaitForChange(picture);
    if (picture.Empty()) {
      break;  // the node no longer follows; the caller sees where it is
    }
  }
  Xdotool({"mouseup", "1"});
}

PolykurvSession::Pixel PolykurvSession::Background() {
  const XConnection::Rect client = ClientArea();
  return {client.width / 2, client.height - 4};
}

Image PolykurvSession::Capture() {
  const Window window = MainWindow();
  if (!X().Shown(window)) {
    return {};
  }
  return X().Capture(window, ClientArea());
}

Image PolykurvSession::Settle() {
  Image last = Capture();
  int stable = 0;
  const auto deadline = Clock::now() + Patience(10000);
  while (stable < kStablePolls && Clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
    Image next = Capture();
    stable = (next == last) ? stable + 1 : 0;
    last = std::move(next);
  }
  return last;
}

Image PolykurvSession::WaitForChange(const Image& before, std::optional<std::chrono::milliseconds> timeout) {
  const auto deadline = Clock::now() + timeout.value_or(Patience(5000));
  while (Clock::now() < deadline) {
    if (Capture() != before) {
      return Settle();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return {};
}

Image PolykurvSession::WaitForMarkerAt(ExpectedPlot::Pixel at) {
  const auto deadline = Clock::now() + Patience(5000);
  Image picture = Capture();
  while (!ExpectedPlot::HasMarkerAt(picture, at) && Clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
    picture = Capture();
  }
  return picture;
}

std::optional<Window> PolykurvSession::WaitForWindow(const std::string& title, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  do {
    for (const Window window : X().FindWindows(title)) {
      if (window != MainWindow()) {
        return window;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (Clock::now() < deadline);
  return std::nullopt;
}

bool PolykurvSession::WaitForWindowGone(Window window, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  do {
    if (!X().Shown(window)) {
      return true;
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (Clock::now() < deadline);
  return false;
}

std::optional<Window> PolykurvSession::WaitForPopup(const std::vector<Window>& before, milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  do {
    for (const Window window : X().OverrideRedirectWindows()) {
      if (std::find(before.begin(), before.end(), window) == before.end()) {
        return window;
      }
    }
    std::this_thread::sleep_for(kPollInterval);
  } while (Clock::now() < deadline);
  return std::nullopt;
}

std::optional<int> PolykurvSession::WaitForExit(milliseconds timeout) { return m_program->Wait(timeout); }

std::string PolykurvSession::Output() const {
  std::ifstream in(m_screen->WorkDir() / "program.log");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void PolykurvSession::SaveDiagnostics(const std::string& name, const std::string& failure) {
  // Failure artefacts go under the build folder, never into the working tree.
  std::filesystem::create_directories(POLYKURV_FAILURE_DIR);
  const std::string file = std::string(POLYKURV_FAILURE_DIR) + "/" + (m_command.underWine ? "wine-" : "") + name;
  std::ifstream openbox(m_screen->WorkDir() / "openbox.log");
  std::ofstream log(file + ".log");
  if (!failure.empty()) {
    log << "the first failure:\n" << failure << "\n\nthe program's output:\n";
  }
  log << Output();
  if (m_serverStopped) {
    log << "\nthe X server was ended by the test\n";
    return;
  }
  const Image screen = X().CaptureRoot();
  if (!screen.Empty()) {
    screen.SavePpm(file + ".ppm");
  }
  log << "\nwindows:\n"
      << X().DescribeWindows() << "\nwindow manager " << (m_screen->WindowManagerRunning() ? "running" : "ended")
      << "; its output:\n"
      << openbox.rdbuf();
}

void PolykurvSession::StopServer() {
  m_serverStopped = true;
  m_screen->StopServer();
}
