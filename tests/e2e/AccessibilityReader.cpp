/*
 * Runs the Windows reader tool as a child process on the session's display and follows the log it
 * writes. Each finished log line is one event, with tab-separated fields for the event's name and
 * the object's role, focus, name and description. WaitFor polls that log for the wanted event past
 * those already consumed, so calls must ask for events in the order the reader writes them.
 */
#include "AccessibilityReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "PolykurvSession.h"
#include "ProgramCommand.h"

namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr milliseconds kPollInterval(30);
constexpr const char* kReader = "accessible_reader.exe";

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t begin = 0;
  // Splits on every tab, so fields[0] always exists. A line without tabs gives one field, and a
  // trailing tab gives an empty last field.
  for (std::size_t tab; (tab = line.find('\t', begin)) != std::string::npos; begin = tab + 1) {
    fields.push_back(line.substr(begin, tab - begin));
  }
  fields.push_back(line.substr(begin));
  return fields;
}

}  // namespace

// The program's command with the reader in place of the program: the same
// Wine prefix, the same wrapper.
std::vector<std::string> AccessibilityReader::Command() {
  return ProgramCommand::FromEnvironment().ToolBeside(kReader);
}

bool AccessibilityReader::Available() { return !Command().empty(); }

AccessibilityReader::AccessibilityReader(PolykurvSession& session)
    : m_session(session), m_log(session.Screen().WorkDir() / "reader.log") {
  std::vector<std::string> command = Command();
  // Without the tool the test fails here and m_reader stays null, which ends any later WaitFor at
  // its first poll.
  if (command.empty()) {
    ADD_FAILURE() << "no " << kReader << " beside the program under test";
    return;
  }
  // The main window's title is the reader's last argument.
  command.emplace_back(PolykurvSession::kTitle);
  ChildProcess::Options options;
  options.environment["DISPLAY"] = session.Screen().DisplayName();
  // Lines rereads this whole file on each poll.
  options.outputFile = m_log.string();
  m_reader = std::make_unique<ChildProcess>(command, options);
}

AccessibilityReader::~AccessibilityReader() = default;

std::vector<std::string> AccessibilityReader::Lines() const {
  std::ifstream in(m_log);
  std::ostringstream stream;
  stream << in.rdbuf();
  const std::string text = stream.str();
  // Only finished lines: the last may still be being written.  Wine's C
  // runtime ends them as Windows does.
  std::vector<std::string> lines;
  for (std::size_t begin = 0, end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    // Drops one trailing carriage return: "ready\r\n" gives "ready".
    const std::size_t length = end > begin && text[end - 1] == '\r' ? end - begin - 1 : end - begin;
    lines.push_back(text.substr(begin, length));
  }
  return lines;
}

std::optional<AccessibilityReader::Object> AccessibilityReader::WaitFor(const std::string& event) {
  const auto deadline = Clock::now() + m_session.Patience(5000);
  std::vector<std::string> lines;
  for (;;) {
    lines = Lines();
    // Only lines past m_seen are searched. m_seen moves past the first match, even a malformed
    // one, so waiting again for the same event needs a new line.
    for (std::size_t i = m_seen; i < lines.size(); ++i) {
      const std::vector<std::string> fields = Fields(lines[i]);
      if (fields[0] != event) {
        continue;
      }
      m_seen = i + 1;
      if (fields.size() != 5) {
        ADD_FAILURE() << "the reader could not read the object at \"" << event << "\": " << lines[i];
        return std::nullopt;
      }
      // The fields map in order to role, focused (only for the exact text "yes"), name and
      // description.
      return Object{std::stol(fields[1]), fields[2] == "yes", fields[3], fields[4]};
    }
    // The log is always read at least once before giving up. A missing or ended reader stops the
    // wait without waiting out the deadline.
    if (Clock::now() >= deadline || !m_reader || !m_reader->Running()) {
      break;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  std::string seen;
  for (std::size_t i = m_seen; i < lines.size(); ++i) {
    seen += "\n  " + Fields(lines[i])[0];
  }
  ADD_FAILURE() << "the reader saw no \"" << event << "\"; since the last one it saw:" << seen
                << (m_reader && !m_reader->Running() ? "\nand it has ended" : "");
  return std::nullopt;
}
