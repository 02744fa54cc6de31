#pragma once

#include <filesystem>
#include <string>
#include <vector>

// How the program under test is started.  The build compiles in the native
// executable; the variable POLYKURV_E2E_COMMAND replaces it with a command
// line whose words are separated by '|' (CTest would split a list at ';'),
// such as the Wine wrapper and the Windows executable, so that the same
// scenarios drive the Windows build under Wine.
struct ProgramCommand {
  std::vector<std::string> argv;
  // The Windows build under Wine: slower to start, and the bad-display
  // messages come from Wine rather than from the program.
  bool underWine = false;
  // How much longer than the native program everything may take.
  int slowness = 1;

  static ProgramCommand FromEnvironment();
  // The command of another Windows program that the build puts beside the
  // program under test (`name`, such as "window_texts.exe"), run the same
  // way: the same wrapper, the same Wine prefix.  Empty if the program under
  // test is no Windows build or there is no such program beside it.
  [[nodiscard]] std::vector<std::string> Beside(const std::string& name) const;
  // The words of such a command line.
  static std::vector<std::string> Words(const char* line);
};
