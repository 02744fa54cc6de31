// The pure parts of the web backend: the fonts the page asks for and the
// encoding of a device's drawing for the page's script.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CanvasCommands.h"
#include "WebFonts.h"

namespace {

LOGFONT Font(const char* face, LONG height, LONG weight = 0, BYTE italic = 0) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfItalic = italic;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

TEST(WebFontsTest, WindowsFacesBecomeTheirLiberationTwins) {
  struct Case {
    LOGFONT font;
    const char* css;
  };
  const std::vector<Case> cases = {
      {Font("Courier New", -12), "12px 'Liberation Mono', monospace"},
      {Font("MS Sans Serif", -11), "11px 'Liberation Sans', sans-serif"},
      {Font("ARIAL", -15, 700, 1), "italic bold 15px 'Liberation Sans', sans-serif"},
      {Font("Times New Roman", 16), "14px 'Liberation Serif', serif"},
      // A face the page does not ship is asked for by name, without what
      // would end the CSS string; no name is the system's font.
      {Font("Odd'Face\\", -10), "10px 'OddFace', sans-serif"},
      {Font("", 0), "11px 'Liberation Sans', sans-serif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.lfFaceName);
    EXPECT_EQ(fw::WebFonts::Css(c.font), c.css);
  }
}

TEST(CanvasCommandsTest, TextsAreUtf8InTheStringAreaNamedByOffsetAndLength) {
  fw::CanvasCommands commands;
  commands.Font("12px 'Liberation Mono', monospace", 12);
  commands.Text(300, 15, "l\xC3\xB6schen");
  commands.Text(1, 2, "-5");
  const std::vector<std::int32_t>& w = commands.Words();
  ASSERT_EQ(w.size(), 4U + 5U + 5U);
  EXPECT_EQ(w[0], fw::CanvasCommands::kFont);
  EXPECT_EQ(w[3], 12);
  EXPECT_EQ(commands.Strings().substr(static_cast<std::size_t>(w[1]), static_cast<std::size_t>(w[2])),
            "12px 'Liberation Mono', monospace");
  EXPECT_EQ(w[4], fw::CanvasCommands::kText);
  EXPECT_EQ(w[5], 300);
  EXPECT_EQ(w[6], 15);
  EXPECT_EQ(commands.Strings().substr(static_cast<std::size_t>(w[7]), static_cast<std::size_t>(w[8])),
            "l\xC3\xB6schen");
  EXPECT_EQ(w[8], 8);
  EXPECT_EQ(commands.Strings().substr(static_cast<std::size_t>(w[12]), static_cast<std::size_t>(w[13])), "-5");
}

TEST(CanvasCommandsTest, ColoursKeepOnlyTheirRedGreenAndBlue) {
  fw::CanvasCommands commands;
  commands.Pen(0, 3, 0xFF123456);
  commands.Fill(0, 0, 10, 20, RGB(212, 208, 200));
  const std::vector<std::int32_t> expected = {
      fw::CanvasCommands::kPen, 0, 3, 0x123456, fw::CanvasCommands::kFill, 0, 0, 10, 20, 0xC8D0D4};
  EXPECT_EQ(commands.Words(), expected);
}

}  // namespace
