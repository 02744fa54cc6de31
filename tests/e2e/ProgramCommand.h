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
  // Under Wine, the command of the Windows tool `exe` that the build puts
  // beside the program, in the same prefix with the same wrapper; empty
  // natively or where there is no such tool.
  [[nodiscard]] std::vector<std::string> ToolBeside(const std::string& exe) const;
  // The words of such a command line.
  static std::vector<std::string> Words(const char* line);
};
