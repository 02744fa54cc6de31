#include "ProgramCommand.h"

#include <cstdlib>

#ifndef POLYKURV_E2E_PROGRAM
#error "POLYKURV_E2E_PROGRAM must name the program under test"
#endif

ProgramCommand ProgramCommand::FromEnvironment() {
  ProgramCommand command;
  const char* program = std::getenv("POLYKURV_E2E_PROGRAM");
  const char* wrapper = std::getenv("POLYKURV_E2E_WRAPPER");
  const std::string executable = (program != nullptr && *program != '\0') ? program : POLYKURV_E2E_PROGRAM;
  if (wrapper != nullptr && *wrapper != '\0') {
    command.argv.emplace_back(wrapper);
  }
  command.argv.push_back(executable);
  command.underWine = executable.size() > 4 && executable.substr(executable.size() - 4) == ".exe";
  command.slowness = command.underWine ? 4 : 1;
  return command;
}
