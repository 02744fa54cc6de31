#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "ExpectedPlot.h"
#include "Image.h"
#include "ProgramCommand.h"
#include "VirtualScreen.h"

// One run of the program under test on its own virtual screen, and the
// user's hands and eyes: real input through xdotool, real screenshots of
// the main window's client area.
class PolykurvSession {
 public:
  using Pixel = ExpectedPlot::Pixel;

  static constexpr const char* kTitle = "Polykurv";
  static constexpr const char* kInfoTitle =
      "Info \xC3\xBC"
      "ber Polykurv";
  static constexpr const char* kPolynomTitle = "Knoten und Polynom";

  // Starts the screen and the program and waits until its main window is
  // shown and has settled.
  // `environment`: variables to set or remove for the program.
  explicit PolykurvSession(VirtualScreen::Size size = {}, bool withWindowManager = true,
                           const std::map<std::string, std::optional<std::string>>& environment = {});
  // `beforeProgram` runs once the screen is up, before the program starts
  // on it (a screen reader that should hear the program start).
  PolykurvSession(VirtualScreen::Size size, const VirtualScreen::Options& options,
                  const std::map<std::string, std::optional<std::string>>& environment = {},
                  const std::function<void(VirtualScreen& screen)>& beforeProgram = {});
  ~PolykurvSession();
  PolykurvSession(const PolykurvSession&) = delete;
  PolykurvSession& operator=(const PolykurvSession&) = delete;

  [[nodiscard]] const ProgramCommand& Command() const { return m_command; }
  [[nodiscard]] VirtualScreen& Screen() { return *m_screen; }
  [[nodiscard]] XConnection& X() { return m_screen->Connection(); }
  // The main window.  Wine replaces a window's X window when the window
  // manager takes it over, so a vanished one is looked up again.
  [[nodiscard]] Window MainWindow();
  // The plot as it must be for the main window's current client size.
  [[nodiscard]] ExpectedPlot Plot();

  // Input.  Positions are client pixels of the main window.
  void Xdotool(const std::vector<std::string>& args);
  void Key(const std::string& keys);
  // xdotool's words that move the pointer to `at`, to be followed by more.
  std::vector<std::string> MoveTo(Pixel at);
  void Click(Pixel at, int button = 1);
  void DoubleClick(Pixel at);
  // Press at `from`, move in small steps to `to` (waiting for each step to
  // be drawn), release.
  void Drag(Pixel from, Pixel to, int steps);

  // Centres of the two buttons, from their dialog-unit positions with a
  // typical dialog font.
  [[nodiscard]] static Pixel RechneButton() { return {43, 28}; }
  [[nodiscard]] static Pixel BeendenButton() { return {43, 62}; }
  // A spot on the dialog outside the plot box and the buttons.
  [[nodiscard]] Pixel Background();

  // The main window's client area, in its X window's coordinates.  Under
  // Wine without a window manager's frame (Managed=N) the X window is the
  // whole window, with the frame and the caption that Wine draws itself;
  // a maximised window's frame lies just off the screen.
  XConnection::Rect ClientArea();

  // Screenshots of the main window's client area.
  Image Capture();
  // Waits until the picture stays the same for a while and returns it.
  Image Settle();
  // Waits until the picture differs from `before`, then until it settles.
  // Returns an empty image if it never changes within `timeout` (by
  // default five seconds, scaled by Patience).
  Image WaitForChange(const Image& before, std::optional<std::chrono::milliseconds> timeout = std::nullopt);
  // Waits until a marker is drawn centred on `at` (ExpectedPlot::HasMarkerAt)
  // and returns the picture then, or the last one.
  Image WaitForMarkerAt(ExpectedPlot::Pixel at);

  // Waits for a window other than the main window with this title.
  std::optional<Window> WaitForWindow(const std::string& title, std::chrono::milliseconds timeout);
  bool WaitForWindowGone(Window window, std::chrono::milliseconds timeout);
  // Waits for a popup (an override-redirect window) that was not there.
  std::optional<Window> WaitForPopup(const std::vector<Window>& before, std::chrono::milliseconds timeout);

  // Waits until the main window has the keyboard focus again, as after a
  // box it owned was closed, so that the next key reaches it.
  void WaitForFocus(std::chrono::milliseconds timeout);

  // The program's exit status, or nothing if it is still running after
  // `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  [[nodiscard]] std::string Output() const;

  // Timeouts scaled for the slower Wine runs.
  [[nodiscard]] std::chrono::milliseconds Patience(int milliseconds) const {
    return std::chrono::milliseconds(milliseconds * m_command.slowness);
  }

  // Ends the X server, as a lost display does; nothing can be captured
  // afterwards.
  void StopServer();

  // Saves a screenshot of the whole screen (while the server runs) and the
  // program's and the window manager's output, for a failed test.  A
  // test's first failed assertion saves them by itself (FailureDiagnostics),
  // with its message.
  void SaveDiagnostics(const std::string& name, const std::string& failure = {});

  // The session of the running test, if there is one.
  static PolykurvSession* Current();

 private:
  ProgramCommand m_command;
  std::unique_ptr<VirtualScreen> m_screen;
  std::unique_ptr<ChildProcess> m_program;
  Window FindMainWindow();
  // Whether the keyboard focus is on the main window or inside it.
  bool HasFocus();

  Window m_mainWindow = 0;
  bool m_serverStopped = false;
};
