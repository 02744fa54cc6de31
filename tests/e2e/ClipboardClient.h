#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Image.h"

class PolykurvSession;

// Another program's paste of the clipboard under Wine: clipboard_reader.exe
// (tests/win32/ClipboardReader.cpp), which the Windows build puts beside
// Polykurv.exe, run in the session's Wine prefix as a process of its own.
class ClipboardClient {
 public:
  // What the clipboard held.
  struct Paste {
    std::string text;  // UTF-8
    Image picture;     // empty where there was none
  };

  explicit ClipboardClient(PolykurvSession& session);

  // Whether the program under test is a Windows build with the reader beside it.
  static bool Available();

  // Empties the clipboard, so that the next paste is of a copy after it.
  bool Empty();
  // Waits until the clipboard holds text and returns it with the picture,
  // or nothing (the test has failed then).
  std::optional<Paste> Read();

 private:
  static std::vector<std::string> Command();
  // The Windows name of a file on the machine (Wine's drive Z: is its root).
  static std::string WindowsPath(const std::string& path);
  std::optional<int> Run(const std::vector<std::string>& args);

  PolykurvSession& m_session;
};
