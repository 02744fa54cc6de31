#pragma once

#include <map>
#include <optional>
#include <string>

class PolykurvSession;

// The texts of a dialog of the Windows program under Wine as a screen reader
// on Windows asks its controls for them, from another process: the tool
// window_texts.exe (tests/win32/WindowTexts.cpp), which the Windows build
// puts beside Polykurv.exe, run once in the session's prefix.
class DialogTextReader {
 public:
  // Whether the program under test is a Windows build with the tool beside it.
  static bool Available();
  // The texts (UTF-8) of the controls of the top-level window `title`, by
  // control id, or nothing (the test has failed then).
  static std::optional<std::map<int, std::string>> Read(PolykurvSession& session, const std::string& title);
};
