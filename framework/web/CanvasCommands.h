#pragma once

// The drawing of one device context, recorded as a list of commands that the
// page's script (js/canvas.js) runs on the client canvas in one go when the
// device is released, so that a redraw appears in one frame and costs one
// call into the page.
//
// Each command is an opcode followed by its operands, all 32-bit integers;
// texts are UTF-8 bytes in a separate string area, named by offset and
// length.  The opcodes below are repeated in js/canvas.js.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "AfxTypes.h"

namespace fw {

class CanvasCommands {
 public:
  enum Opcode : std::int32_t {
    kPen = 1,        // style, width, colour (0x00BBGGRR)
    kBrush = 2,      // colour
    kFont = 3,       // string offset, length (a CSS font), character height in pixels
    kBkMode = 4,     // TRANSPARENT (1) or OPAQUE (2)
    kTextColor = 5,  // colour
    kLine = 6,       // x0, y0, x1, y1 with the current pen
    kRectangle = 7,  // left, top, right, bottom: filled with the brush, outlined with the pen
    kText = 8,       // x, y (top left), string offset, length
    kIcon = 9,       // x, y, icon handle
    kFill = 10,      // left, top, right, bottom, colour: no outline
  };

  void Pen(int style, int width, COLORREF color) { Add({kPen, style, width, Colour(color)}); }
  void Brush(COLORREF color) { Add({kBrush, Colour(color)}); }
  void Font(std::string_view css, int height);
  void BkMode(int mode) { Add({kBkMode, mode}); }
  void TextColor(COLORREF color) { Add({kTextColor, Colour(color)}); }
  void Line(int x0, int y0, int x1, int y1) { Add({kLine, x0, y0, x1, y1}); }
  void Rectangle(int left, int top, int right, int bottom) { Add({kRectangle, left, top, right, bottom}); }
  // `utf8` is the text to show.
  void Text(int x, int y, std::string_view utf8);
  void Icon(int x, int y, int icon) { Add({kIcon, x, y, icon}); }
  void Fill(int left, int top, int right, int bottom, COLORREF color) {
    Add({kFill, left, top, right, bottom, Colour(color)});
  }

  [[nodiscard]] bool Empty() const { return m_words.empty(); }
  [[nodiscard]] const std::vector<std::int32_t>& Words() const { return m_words; }
  [[nodiscard]] const std::string& Strings() const { return m_strings; }

 private:
  static std::int32_t Colour(COLORREF color) { return static_cast<std::int32_t>(color & 0xFFFFFF); }
  void Add(std::initializer_list<std::int32_t> words) { m_words.insert(m_words.end(), words); }
  std::int32_t AddString(std::string_view text);

  std::vector<std::int32_t> m_words;
  std::string m_strings;
};

}  // namespace fw
