/*
 * Empties the clipboard or reads back its text and picture by running the reader executable found
 * beside the program under test as a child process on the session's display. Run prepends that
 * command to the arguments, sets DISPLAY, sends output to a log in the session's work directory
 * and waits up to the session's Patience(60000). Read has the reader write text and picture into
 * work-directory files, then loads them, decoding the picture from binary PPM. Failures are
 * reported through GoogleTest and returned as an empty optional, not thrown.
 */
#include "ClipboardClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "PolykurvSession.h"
#include "ProgramCommand.h"

namespace {

constexpr const char* kReader = "clipboard_reader.exe";

std::string Contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A binary PPM of 8-bit channels, or an empty image.
Image FromPpm(const std::string& bytes) {
  int width = 0;
  int height = 0;
  int maximum = 0;
  int header = 0;
  // %n is not counted in sscanf's result, so a full header gives 3; for "P6 2 1 255\n" header is
  // 10 and pixels start at 11.
  if (std::sscanf(bytes.c_str(), "P6 %d %d %d%n", &width, &height, &maximum, &header) != 3 || maximum != 255 ||
      width <= 0 || height <= 0) {
    return {};
  }
  const std::size_t begin = static_cast<std::size_t>(header) + 1;  // one whitespace byte
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // Truncated data or trailing bytes give an empty image; with the header above the size must be
  // 11 + 3 * 2 = 17.
  if (bytes.size() != begin + 3 * count) {
    return {};
  }
  std::vector<std::uint32_t> pixels(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto channel = [&](std::size_t k) { return static_cast<unsigned char>(bytes[begin + 3 * i + k]); };
    // Packs as 0xRRGGBB: bytes 12 34 56 give 0x123456.
    pixels[i] = (static_cast<std::uint32_t>(channel(0)) << 16) | (channel(1) << 8) | channel(2);
  }
  return {width, height, std::move(pixels)};
}

}  // namespace

std::vector<std::string> ClipboardClient::Command() { return ProgramCommand::FromEnvironment().Beside(kReader); }

bool ClipboardClient::Available() { return !Command().empty(); }

ClipboardClient::ClipboardClient(PolykurvSession& session) : m_session(session) {}

std::string ClipboardClient::WindowsPath(const std::string& path) {
  // For example "/tmp/a" becomes "Z:\tmp\a".
  std::string windows = "Z:" + path;
  for (char& c : windows) {
    if (c == '/') {
      c = '\\';
    }
  }
  return windows;
}

std::optional<int> ClipboardClient::Run(const std::vector<std::string>& args) {
  std::vector<std::string> command = Command();
  if (command.empty()) {
    ADD_FAILURE() << "no " << kReader << " beside the program under test";
    return std::nullopt;
  }
  command.insert(command.end(), args.begin(), args.end());
  ChildProcess::Options options;
  options.environment["DISPLAY"] = m_session.Screen().DisplayName();
  options.outputFile = (m_session.Screen().WorkDir() / "clipboard-reader.log").string();
  // On timeout ChildProcess::Run kills the reader and returns nothing.
  const std::optional<int> status = ChildProcess::Run(command, options, m_session.Patience(60000));
  EXPECT_TRUE(status.has_value()) << kReader << " did not end; its output: " << Contents(options.outputFile);
  return status;
}

// A missing status compares unequal to 0, so a timeout counts as failure.
bool ClipboardClient::Empty() { return Run({"empty"}) == 0; }

std::optional<ClipboardClient::Paste> ClipboardClient::Read() {
  const std::filesystem::path text = m_session.Screen().WorkDir() / "clipboard.txt";
  const std::filesystem::path picture = m_session.Screen().WorkDir() / "clipboard.ppm";
  // Removed first so that files from an earlier read are never taken for this one.
  std::filesystem::remove(text);
  std::filesystem::remove(picture);
  const std::optional<int> status = Run({"read", WindowsPath(text.string()), WindowsPath(picture.string())});
  // 0: text and picture, 3: the text alone.
  if (status != 0 && status != 3) {
    ADD_FAILURE() << kReader
                  << " read nothing; its output: " << Contents(m_session.Screen().WorkDir() / "clipboard-reader.log");
    return std::nullopt;
  }
  // With status 3 the picture file is not read and the picture stays empty.
  Paste paste{Contents(text), status == 0 ? FromPpm(Contents(picture)) : Image()};
  EXPECT_TRUE(status != 0 || !paste.picture.Empty()) << "an unreadable picture";
  return paste;
}
