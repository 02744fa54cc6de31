/*
 * Builds the command line that starts the program under test, taken from POLYKURV_E2E_COMMAND
 * split at '|' or else from the built-in program path. Any word ending in ".exe" marks a Wine run,
 * which makes timeouts four times longer. ToolBeside, on Wine runs only, swaps the last word for
 * another executable in the same folder.
 */
#include "ProgramCommand.h"

#include <cstdlib>

#ifndef POLYKURV_E2E_PROGRAM
#error "POLYKURV_E2E_PROGRAM must name the program under test"
#endif

std::vector<std::string> ProgramCommand::Words(const char* line) {
  std::vector<std::string> words;
  std::string word;
  for (const char* c = line;; ++c) {
    // Empty words are dropped, so "wine||a.exe|" gives two words.
    if (*c == '|' || *c == '\0') {
      if (!word.empty()) {
        words.push_back(word);
      }
      word.clear();
      if (*c == '\0') {
        return words;
      }
    } else {
      word += *c;
    }
  }
}

ProgramCommand ProgramCommand::FromEnvironment() {
  ProgramCommand command;
  const char* line = std::getenv("POLYKURV_E2E_COMMAND");
  if (line == nullptr || *line == '\0') {
    command.argv.emplace_back(POLYKURV_E2E_PROGRAM);
    return command;
  }
  command.argv = Words(line);
  for (const std::string& arg : command.argv) {
    // A bare ".exe" of exactly four characters does not count.
    if (arg.size() > 4 && arg.compare(arg.size() - 4, 4, ".exe") == 0) {
      command.underWine = true;
    }
  }
  command.slowness = command.underWine ? 4 : 1;
  return command;
}

std::vector<std::string> ProgramCommand::ToolBeside(const std::string& exe) const {
  if (!underWine || argv.empty()) {
    return {};
  }
  std::vector<std::string> command = argv;
  command.back() = (std::filesystem::path(command.back()).parent_path() / exe).string();
  // A tool that does not exist gives an empty command, the same as a run without Wine.
  return std::filesystem::exists(command.back()) ? command : std::vector<std::string>{};
}
