#pragma once

#include <string>
#include <vector>

// How the program under test is started.  The build compiles in the native
// executable; the variables POLYKURV_E2E_PROGRAM (the executable) and
// POLYKURV_E2E_WRAPPER (a command that runs it, such as the Wine wrapper)
// replace it, so that the same scenarios drive the Windows build under
// Wine.
struct ProgramCommand {
  std::vector<std::string> argv;
  // The Windows build under Wine: slower to start, and the bad-display
  // messages come from Wine rather than from the program.
  bool underWine = false;
  // How much longer than the native program everything may take.
  int slowness = 1;

  static ProgramCommand FromEnvironment();
};
