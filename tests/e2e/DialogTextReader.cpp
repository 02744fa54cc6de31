/*
 * Runs the window_texts.exe tool that sits beside the program under test, on the session's
 * display, for one window title, and turns its output into a map from control id to text. The tool
 * writes to a file in the screen's work directory, and that file is read whole before the exit
 * status is checked, so a failure message can quote it. A missing tool, a non-zero status or no
 * status marks the test failed and yields nullopt.
 */
#include "DialogTextReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "ChildProcess.h"
#include "PolykurvSession.h"
#include "ProgramCommand.h"

namespace {

constexpr const char* kTool = "window_texts.exe";

// The tool's escapes undone.
std::string Unescaped(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash as the last character is kept as it is. Otherwise the next character is the
    // escape: r, n and t become control characters and any other, such as a second backslash,
    // stands for itself.
    if (text[i] != '\\' || i + 1 == text.size()) {
      plain.push_back(text[i]);
      continue;
    }
    const char c = text[++i];
    plain.push_back(c == 'r' ? '\r' : c == 'n' ? '\n' : c == 't' ? '\t' : c);
  }
  return plain;
}

}  // namespace

bool DialogTextReader::Available() { return !ProgramCommand::FromEnvironment().Beside(kTool).empty(); }

std::optional<std::map<int, std::string>> DialogTextReader::Read(PolykurvSession& session, const std::string& title) {
  std::vector<std::string> command = ProgramCommand::FromEnvironment().Beside(kTool);
  if (command.empty()) {
    ADD_FAILURE() << "no " << kTool << " beside the program under test";
    return std::nullopt;
  }
  command.push_back(title);
  const std::filesystem::path output = session.Screen().WorkDir() / "dialog-texts.txt";
  ChildProcess::Options options;
  options.environment["DISPLAY"] = session.Screen().DisplayName();
  options.outputFile = output.string();
  // A run that gives no status compares unequal to 0 below, so it fails the same way as a non-zero
  // exit.
  const std::optional<int> status = ChildProcess::Run(command, options, session.Patience(30000));
  std::ifstream in(output);
  std::ostringstream stream;
  stream << in.rdbuf();
  const std::string text = stream.str();
  if (status != 0) {
    ADD_FAILURE() << kTool << " failed: " << text;
    return std::nullopt;
  }
  // The first window of that title: "ID\tCLASS\tTEXT" for each control.
  std::map<int, std::string> texts;
  std::istringstream lines(text);
  int windows = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();  // Wine's C runtime ends lines as Windows does
    }
    // The first "window" line only counts; it has no tab, so the parser skips it. A second one
    // ends the first window's controls.
    if (line == "window" && ++windows > 1) {
      break;
    }
    const std::size_t tab = line.find('\t');
    // `second` is npos when either tab is missing, so lines with fewer than two tabs are skipped.
    const std::size_t second = tab == std::string::npos ? tab : line.find('\t', tab + 1);
    if (second == std::string::npos) {
      continue;  // Wine's own words on the same output
    }
    try {
      // For "1001\tButton\tOK\\tGo" this stores texts[1001] = "OK<tab>Go". A line whose id does
      // not parse is dropped, and a repeated id keeps its last text.
      texts[std::stoi(line.substr(0, tab))] = Unescaped(line.substr(second + 1));
    } catch (const std::exception&) {
    }
  }
  return texts;
}
