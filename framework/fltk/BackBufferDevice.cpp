#include "BackBufferDevice.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <string>

#include "Codepage1252.h"
#include "DialogWindow.h"
#include "FltkBackend.h"
#include "NativeIcon.h"

namespace fw {

namespace {

constexpr int kNullPen = 5;  // PS_NULL

unsigned long PixelOf(COLORREF color) {
  return fl_xpixel(static_cast<uchar>(GetRValue(color)), static_cast<uchar>(GetGValue(color)),
                   static_cast<uchar>(GetBValue(color)));
}

}  // namespace

BackBufferDevice::BackBufferDevice(FltkBackend& backend, DialogWindow& window) : m_backend(backend), m_window(window) {
  m_window.EnsureBackBuffer();
}

BackBufferDevice::~BackBufferDevice() {
  if (m_dirtyLeft < m_dirtyRight && m_dirtyTop < m_dirtyBottom) {
    m_window.Present(m_dirtyLeft, m_dirtyTop, m_dirtyRight - m_dirtyLeft, m_dirtyBottom - m_dirtyTop);
  }
}

void BackBufferDevice::Touch(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_window.w());
  bottom = std::min(bottom, m_window.h());
  if (left >= right || top >= bottom) {
    return;
  }
  if (m_dirtyLeft >= m_dirtyRight) {
    m_dirtyLeft = left;
    m_dirtyTop = top;
    m_dirtyRight = right;
    m_dirtyBottom = bottom;
    return;
  }
  m_dirtyLeft = std::min(m_dirtyLeft, left);
  m_dirtyTop = std::min(m_dirtyTop, top);
  m_dirtyRight = std::max(m_dirtyRight, right);
  m_dirtyBottom = std::max(m_dirtyBottom, bottom);
}

void BackBufferDevice::SelectPen(const PenDesc& pen, HGDIOBJ /*native*/) { m_pen = pen; }

void BackBufferDevice::SelectBrush(const BrushDesc& brush, HGDIOBJ /*native*/) { m_brush = brush; }

void BackBufferDevice::SelectFont(const LOGFONT& font, HGDIOBJ native) {
  XftFont* xft = m_backend.FontOf(native);
  if (xft == nullptr) {
    xft =
        m_backend.Fonts().Get(Codepage1252::ToUtf8(font.lfFaceName), font.lfHeight, font.lfWeight, font.lfItalic != 0);
  }
  m_font = xft;
}

int BackBufferDevice::SetBkMode(int mode) {
  const int previous = m_bkMode;
  m_bkMode = mode;
  return previous;
}

COLORREF BackBufferDevice::SetTextColor(COLORREF color) {
  const COLORREF previous = m_textColor;
  m_textColor = color;
  return previous;
}

void BackBufferDevice::MoveTo(int x, int y) {
  m_x = x;
  m_y = y;
}

// A pen of width 1 leaves out the end point of a line, as the platform's
// cosmetic pens do; wider pens have round ends and joins.  Rectangle
// outlines get square corners.
void BackBufferDevice::UsePen(bool forRectangle) {
  Display* display = fl_display;
  GC gc = m_window.BackGc();
  XSetForeground(display, gc, PixelOf(m_pen.color));
  if (m_pen.width <= 1) {
    XSetLineAttributes(display, gc, 0, LineSolid, CapNotLast, JoinMiter);
  } else {
    XSetLineAttributes(display, gc, static_cast<unsigned int>(m_pen.width), LineSolid,
                       forRectangle ? CapProjecting : CapRound, forRectangle ? JoinMiter : JoinRound);
  }
}

void BackBufferDevice::LineTo(int x, int y) {
  if (m_pen.style != kNullPen) {
    UsePen(false);
    XDrawLine(fl_display, m_window.BackBuffer(), m_window.BackGc(), m_x, m_y, x, y);
    const int half = m_pen.width / 2 + 1;
    Touch(std::min(m_x, x) - half, std::min(m_y, y) - half, std::max(m_x, x) + half + 1, std::max(m_y, y) + half + 1);
  }
  m_x = x;
  m_y = y;
}

void BackBufferDevice::Rectangle(int left, int top, int right, int bottom) {
  if (left > right) {
    std::swap(left, right);
  }
  if (top > bottom) {
    std::swap(top, bottom);
  }
  if (right - left < 2 || bottom - top < 2) {
    return;
  }
  Display* display = fl_display;
  GC gc = m_window.BackGc();
  const Pixmap back = m_window.BackBuffer();
  // The interior with the brush, then the outline with the pen, centred on
  // the edge of the rectangle that covers left..right-1, top..bottom-1.
  XSetForeground(display, gc, PixelOf(m_brush.color));
  XFillRectangle(display, back, gc, left, top, static_cast<unsigned int>(right - left),
                 static_cast<unsigned int>(bottom - top));
  int half = 0;
  if (m_pen.style != kNullPen) {
    UsePen(true);
    XDrawRectangle(display, back, gc, left, top, static_cast<unsigned int>(right - left - 1),
                   static_cast<unsigned int>(bottom - top - 1));
    half = m_pen.width / 2 + 1;
  }
  Touch(left - half, top - half, right + half, bottom + half);
}

void BackBufferDevice::Text(int x, int y, const char* text, int length) {
  if (m_font == nullptr) {
    m_font = m_backend.Fonts().Get("MS Sans Serif", -(m_backend.LogPixelsY() * 8 + 36) / 72);
  }
  if (m_font == nullptr || text == nullptr || length <= 0) {
    return;
  }
  const std::string utf8 = Codepage1252::ToUtf8(std::string_view(text, static_cast<std::size_t>(length)));
  const auto* bytes = reinterpret_cast<const FcChar8*>(utf8.data());
  const int size = static_cast<int>(utf8.size());
  XGlyphInfo extents{};
  XftTextExtentsUtf8(fl_display, m_font, bytes, size, &extents);
  const int width = extents.xOff;
  const int height = m_font->ascent + m_font->descent;
  if (m_bkMode == 2) {
    XftDrawRect(m_window.BackXft(), m_backend.Color(m_bkColor), x, y, static_cast<unsigned int>(width),
                static_cast<unsigned int>(height));
  }
  XftDrawStringUtf8(m_window.BackXft(), m_backend.Color(m_textColor), m_font, x, y + m_font->ascent, bytes, size);
  // Glyphs may reach a little past their advance.
  Touch(x - 2, y, x + std::max(width, static_cast<int>(extents.width)) + 2, y + height + 1);
}

void BackBufferDevice::DrawIcon(int x, int y, HICON icon) {
  NativeIcon* native = NativeIcon::FromHandle(icon);
  if (native == nullptr || native->Big() == nullptr) {
    return;
  }
  {
    fl_begin_offscreen(m_window.BackBuffer());
    native->Big()->draw(x, y);
    fl_end_offscreen();
  }
  Touch(x, y, x + native->Big()->w(), y + native->Big()->h());
}

int BackBufferDevice::GetDeviceCaps(int index) { return m_backend.ScreenDeviceCaps(index); }

void BackBufferDevice::RestoreBackground(int left, int top, int right, int bottom) {
  m_window.FillBackgroundAroundControls(left, top, right, bottom);
  Touch(left, top, right, bottom);
}

void BackBufferDevice::EraseBackground() {
  m_window.FillBackground(0, 0, m_window.w(), m_window.h());
  Touch(0, 0, m_window.w(), m_window.h());
}

}  // namespace fw
