#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"

class PolykurvSession;

// A screen reader's view of the Windows program under Wine: the client
// accessible_reader.exe (tests/win32/AccessibleReader.cpp), which the Windows
// build puts beside Polykurv.exe, runs in the session's Wine prefix as a
// process of its own, watches the program's accessibility events and reads
// the main window's accessible object at each.
class AccessibilityReader {
 public:
  // The object as the reader found it at an event.
  struct Object {
    long role = 0;
    bool focused = false;
    std::string name;         // UTF-8
    std::string description;  // UTF-8
  };

  // Starts the reader for the session's main window.
  explicit AccessibilityReader(PolykurvSession& session);
  ~AccessibilityReader();
  AccessibilityReader(const AccessibilityReader&) = delete;
  AccessibilityReader& operator=(const AccessibilityReader&) = delete;

  // Whether the program under test is a Windows build with a reader beside it.
  static bool Available();

  // Waits for the event ("focus plot", "description plot", "focus Button
  // &rechne") after the one the last wait found, and returns the object as
  // the reader read it then, or nothing (the test has failed then).  The
  // reader's start, once it watches, is the event "ready".
  std::optional<Object> WaitFor(const std::string& event);

 private:
  static std::vector<std::string> Command();
  [[nodiscard]] std::vector<std::string> Lines() const;

  PolykurvSession& m_session;
  std::filesystem::path m_log;
  std::unique_ptr<ChildProcess> m_reader;
  std::size_t m_seen = 0;
};
