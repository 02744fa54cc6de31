#include "ProgramCommand.h"

#include <cstdlib>

#ifndef POLYKURV_E2E_PROGRAM
#error "POLYKURV_E2E_PROGRAM must name the program under test"
#endif

ProgramCommand ProgramCommand::FromEnvironment() {
  ProgramCommand command;
  const char* line = std::getenv("POLYKURV_E2E_COMMAND");
  if (line == nullptr || *line == '\0') {
    command.argv.emplace_back(POLYKURV_E2E_PROGRAM);
    return command;
  }
  std::string word;
  for (const char* c = line;; ++c) {
    if (*c == '|' || *c == '\0') {
      if (!word.empty()) {
        command.argv.push_back(word);
      }
      word.clear();
      if (*c == '\0') {
        break;
      }
    } else {
      word += *c;
    }
  }
  for (const std::string& arg : command.argv) {
    if (arg.size() > 4 && arg.compare(arg.size() - 4, 4, ".exe") == 0) {
      command.underWine = true;
    }
  }
  command.slowness = command.underWine ? 4 : 1;
  return command;
}
