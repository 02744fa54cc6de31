/*
 * Records canvas commands, copying each text into one shared string area.
 */
#include "CanvasCommands.h"

namespace fw {

std::int32_t CanvasCommands::AddString(std::string_view text) {
  // Texts are appended without separators, so offset and length together name one: "serif" then
  // "Hi" give offsets 0 and 5.
  const auto offset = static_cast<std::int32_t>(m_strings.size());
  m_strings.append(text);
  return offset;
}

void CanvasCommands::Font(std::string_view css, int height) {
  const std::int32_t offset = AddString(css);
  Add({kFont, offset, static_cast<std::int32_t>(css.size()), height});
}

void CanvasCommands::Text(int x, int y, std::string_view utf8) {
  const std::int32_t offset = AddString(utf8);
  Add({kText, x, y, offset, static_cast<std::int32_t>(utf8.size())});
}

}  // namespace fw
