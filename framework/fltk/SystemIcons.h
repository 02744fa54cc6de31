#pragma once

#include <cstdint>

namespace fw {

// The platform's message-box icons, drawn with FLTK at (x, y) in a square
// of `size` device pixels: the red stop sign (hand), the yellow warning
// triangle (exclamation) and the blue information and question marks.
// `id` is one of MessageBoxLayout's system icon ids.
void DrawSystemIcon(std::uint16_t id, int x, int y, int size);

}  // namespace fw
