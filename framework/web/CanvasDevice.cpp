/*
 * Implements a device context that records its drawing into CanvasCommands and hands the whole
 * list to the page in its destructor, so nothing appears until the device is destroyed. It keeps
 * the background mode, text colour, current position and whether a font was chosen.
 */
#include "CanvasDevice.h"

#include <string>

#include "Codepage1252.h"
#include "DialogLayout.h"
#include "DialogStyle.h"
#include "PageImports.h"
#include "PageStyle.h"
#include "WebFonts.h"

namespace fw {

CanvasDevice::CanvasDevice(int window) : m_window(window) {}

CanvasDevice::~CanvasDevice() {
  // A device that recorded nothing makes no call into the page.
  if (!m_commands.Empty()) {
    pk_canvas_run(m_window, m_commands.Words().data(), static_cast<int>(m_commands.Words().size()),
                  m_commands.Strings().c_str());
  }
}

void CanvasDevice::SelectPen(const PenDesc& pen, HGDIOBJ /*native*/) {
  m_commands.Pen(pen.style, pen.width, pen.color);
}

void CanvasDevice::SelectBrush(const BrushDesc& brush, HGDIOBJ /*native*/) { m_commands.Brush(brush.color); }

void CanvasDevice::SelectFont(const LOGFONT& font, HGDIOBJ /*native*/) {
  m_commands.Font(WebFonts::Css(font), WebFonts::EmHeight(font));
  m_fontSelected = true;
}

int CanvasDevice::SetBkMode(int mode) {
  const int previous = m_bkMode;
  m_bkMode = mode;
  m_commands.BkMode(mode);
  return previous;
}

COLORREF CanvasDevice::SetTextColor(COLORREF color) {
  const COLORREF previous = m_textColor;
  m_textColor = color;
  m_commands.TextColor(color);
  return previous;
}

void CanvasDevice::MoveTo(int x, int y) {
  m_x = x;
  m_y = y;
}

void CanvasDevice::LineTo(int x, int y) {
  // Lines start at the current position, which then moves to the end point, so successive LineTo
  // calls draw a connected path.
  m_commands.Line(m_x, m_y, x, y);
  m_x = x;
  m_y = y;
}

void CanvasDevice::Rectangle(int left, int top, int right, int bottom) {
  m_commands.Rectangle(left, top, right, bottom);
}

void CanvasDevice::Text(int x, int y, const char* text, int length) {
  if (text == nullptr || length <= 0) {
    return;
  }
  // Text needs a font on the canvas, so the first text before any SelectFont records the default
  // font once.
  if (!m_fontSelected) {
    // The device's default font is the system's dialog font.
    LOGFONT font{};
    font.lfHeight = -DialogFont{}.PixelHeight(kLogicalDpi);
    const std::string face = DialogFont::kDefaultFace;
    // The LOGFONT is zero-initialised and at most LF_FACESIZE - 1 characters are copied, so the
    // face name stays terminated.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    SelectFont(font, nullptr);
  }
  m_commands.Text(x, y, Codepage1252::ToUtf8(std::string_view(text, static_cast<std::size_t>(length))));
}

void CanvasDevice::DrawIcon(int x, int y, HICON icon) {
  if (icon != nullptr) {
    m_commands.Icon(x, y, IconNumber(icon));
  }
}

int CanvasDevice::GetDeviceCaps(int index) { return index == LOGPIXELSX || index == LOGPIXELSY ? kLogicalDpi : 0; }

void CanvasDevice::RestoreBackground(int left, int top, int right, int bottom) {
  // Empty or inverted rectangles record nothing.
  if (left < right && top < bottom) {
    m_commands.Fill(left, top, right, bottom, DialogStyle::kFace);
  }
}

void CanvasDevice::EraseBackground() {
  int width = 0;
  int height = 0;
  pk_client_size(m_window, &width, &height);
  m_commands.Fill(0, 0, width, height, DialogStyle::kFace);
}

}  // namespace fw
