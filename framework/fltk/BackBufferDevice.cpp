#include "BackBufferDevice.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <string>

#include "BackBuffer.h"
#include "Codepage1252.h"
#include "DialogColors.h"
#include "FltkDisplay.h"
#include "NativeIcon.h"

namespace fw {

namespace {

constexpr int kNullPen = 5;  // PS_NULL

}  // namespace

BackBufferDevice::BackBufferDevice(FltkDisplay& display, BackBuffer& buffer, std::vector<PixelRect> spared,
                                   Presenter present)
    : m_display(display), m_buffer(buffer), m_spared(std::move(spared)), m_present(std::move(present)) {}

BackBufferDevice::~BackBufferDevice() {
  if (m_dirtyLeft < m_dirtyRight && m_dirtyTop < m_dirtyBottom && m_present) {
    m_present(PixelRect{m_dirtyLeft, m_dirtyTop, m_dirtyRight - m_dirtyLeft, m_dirtyBottom - m_dirtyTop});
  }
}

void BackBufferDevice::Touch(int left, int top, int right, int bottom) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, m_buffer.Width());
  bottom = std::min(bottom, m_buffer.Height());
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

// Device pixels from left to right, top to bottom (exclusive).
void BackBufferDevice::Fill(int left, int top, int right, int bottom, COLORREF color) {
  if (left >= right || top >= bottom) {
    return;
  }
  m_buffer.Fill(PixelRect{left, top, right - left, bottom - top}, FltkDisplay::Pixel(color));
  Touch(left, top, right, bottom);
}

void BackBufferDevice::SelectPen(const PenDesc& pen, HGDIOBJ /*native*/) { m_pen = pen; }

void BackBufferDevice::SelectBrush(const BrushDesc& brush, HGDIOBJ /*native*/) { m_brush = brush; }

void BackBufferDevice::SelectFont(const LOGFONT& font, HGDIOBJ /*native*/) {
  m_font = m_display.Font(Codepage1252::ToUtf8(font.lfFaceName), font.lfHeight, font.lfWeight, font.lfItalic != 0);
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
  GC gc = m_buffer.Gc();
  XSetForeground(fl_display, gc, FltkDisplay::Pixel(m_pen.color));
  if (m_pen.width <= 1) {
    XSetLineAttributes(fl_display, gc, 0, LineSolid, CapNotLast, JoinMiter);
  } else {
    XSetLineAttributes(fl_display, gc, static_cast<unsigned int>(m_pen.width), LineSolid,
                       forRectangle ? CapProjecting : CapRound, forRectangle ? JoinMiter : JoinRound);
  }
}

void BackBufferDevice::LineTo(int x, int y) {
  if (m_pen.style != kNullPen) {
    if (m_display.Scale().IsIdentity()) {
      UsePen(false);
      XDrawLine(fl_display, m_buffer.Drawable(), m_buffer.Gc(), m_x, m_y, x, y);
      const int half = m_pen.width / 2 + 1;
      Touch(std::min(m_x, x) - half, std::min(m_y, y) - half, std::max(m_x, x) + half + 1, std::max(m_y, y) + half + 1);
    } else {
      ScaledLine(m_x, m_y, x, y);
    }
  }
  m_x = x;
  m_y = y;
}

// A line of pen width w covers, across its direction, the logical pixels
// from c - w/2 for w pixels (c the line's pixel), and along it as far past
// each end (a thin line stops before its last pixel).  Lines along an axis
// are filled exactly so; slanted ones are Xlib lines of the scaled width
// through the scaled pixel centres.
void BackBufferDevice::ScaledLine(int x0, int y0, int x1, int y1) {
  const DisplayScale& scale = m_display.Scale();
  const int width = std::max(m_pen.width, 1);
  const int half = width / 2;
  const int thickness = scale.Length(width);
  if (x0 == x1 || y0 == y1) {
    int from = x0 == x1 ? std::min(y0, y1) : std::min(x0, x1);
    int to = x0 == x1 ? std::max(y0, y1) : std::max(x0, x1);
    const bool forward = x0 == x1 ? y0 <= y1 : x0 <= x1;
    if (width <= 1) {
      // The end point is left out.
      if (from == to) {
        return;
      }
      if (forward) {
        --to;
      } else {
        ++from;
      }
    }
    const int alongStart = scale.ToDevice(from - half);
    const int alongEnd = scale.ToDevice(to - half) + thickness;
    const int acrossStart = scale.ToDevice((x0 == x1 ? x0 : y0) - half);
    const int acrossEnd = acrossStart + thickness;
    if (x0 == x1) {
      Fill(acrossStart, alongStart, acrossEnd, alongEnd, m_pen.color);
    } else {
      Fill(alongStart, acrossStart, alongEnd, acrossEnd, m_pen.color);
    }
    return;
  }
  GC gc = m_buffer.Gc();
  XSetForeground(fl_display, gc, FltkDisplay::Pixel(m_pen.color));
  XSetLineAttributes(fl_display, gc, static_cast<unsigned int>(thickness), LineSolid, width <= 1 ? CapButt : CapRound,
                     JoinRound);
  const int centre = scale.Length(1) / 2;
  const int dx0 = scale.ToDevice(x0) + centre;
  const int dy0 = scale.ToDevice(y0) + centre;
  const int dx1 = scale.ToDevice(x1) + centre;
  const int dy1 = scale.ToDevice(y1) + centre;
  XDrawLine(fl_display, m_buffer.Drawable(), gc, dx0, dy0, dx1, dy1);
  const int reach = thickness / 2 + 1;
  Touch(std::min(dx0, dx1) - reach, std::min(dy0, dy1) - reach, std::max(dx0, dx1) + reach + 1,
        std::max(dy0, dy1) + reach + 1);
}

// The outline of the rectangle of logical pixels left..right-1,
// top..bottom-1: each side is a line of the pen's width along that row or
// column, as at scale 1.
void BackBufferDevice::ScaledOutline(int left, int top, int right, int bottom) {
  const DisplayScale& scale = m_display.Scale();
  const int width = std::max(m_pen.width, 1);
  const int half = width / 2;
  const int thickness = scale.Length(width);
  const int outerLeft = scale.ToDevice(left - half);
  const int outerTop = scale.ToDevice(top - half);
  const int outerRight = scale.ToDevice(right - 1 - half) + thickness;
  const int outerBottom = scale.ToDevice(bottom - 1 - half) + thickness;
  Fill(outerLeft, outerTop, outerRight, outerTop + thickness, m_pen.color);
  Fill(outerLeft, outerBottom - thickness, outerRight, outerBottom, m_pen.color);
  Fill(outerLeft, outerTop, outerLeft + thickness, outerBottom, m_pen.color);
  Fill(outerRight - thickness, outerTop, outerRight, outerBottom, m_pen.color);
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
  const DisplayScale& scale = m_display.Scale();
  if (!scale.IsIdentity()) {
    Fill(scale.ToDevice(left), scale.ToDevice(top), scale.ToDevice(right), scale.ToDevice(bottom), m_brush.color);
    if (m_pen.style != kNullPen) {
      ScaledOutline(left, top, right, bottom);
    }
    return;
  }
  // The interior with the brush, then the outline with the pen, centred on
  // the edge of the rectangle that covers left..right-1, top..bottom-1.
  Fill(left, top, right, bottom, m_brush.color);
  if (m_pen.style != kNullPen) {
    UsePen(true);
    XDrawRectangle(fl_display, m_buffer.Drawable(), m_buffer.Gc(), left, top,
                   static_cast<unsigned int>(right - left - 1), static_cast<unsigned int>(bottom - top - 1));
    const int half = m_pen.width / 2 + 1;
    Touch(left - half, top - half, right + half, bottom + half);
  }
}

void BackBufferDevice::Text(int x, int y, const char* text, int length) {
  if (m_font == nullptr) {
    const DialogFont system;
    m_font = m_display.Font(system.face, -system.PixelHeight(96));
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
  const int dx = m_display.Scale().ToDevice(x);
  const int dy = m_display.Scale().ToDevice(y);
  if (m_bkMode == OPAQUE) {
    XftDrawRect(m_buffer.Xft(), m_display.Color(m_bkColor), dx, dy, static_cast<unsigned int>(width),
                static_cast<unsigned int>(height));
  }
  XftDrawStringUtf8(m_buffer.Xft(), m_display.Color(m_textColor), m_font, dx, dy + m_font->ascent, bytes, size);
  // Glyphs may reach a little past their advance.
  Touch(dx - 2, dy, dx + std::max(width, static_cast<int>(extents.width)) + 2, dy + height + 1);
}

void BackBufferDevice::DrawIcon(int x, int y, HICON icon) {
  NativeIcon* native = NativeIcon::FromHandle(icon);
  const DisplayScale& scale = m_display.Scale();
  Fl_RGB_Image* image = native != nullptr ? native->Big(scale.Length(NativeIcon::kBigSize)) : nullptr;
  if (image == nullptr) {
    return;
  }
  const int dx = scale.ToDevice(x);
  const int dy = scale.ToDevice(y);
  fl_begin_offscreen(m_buffer.Drawable());
  image->draw(dx, dy);
  fl_end_offscreen();
  Touch(dx, dy, dx + image->w(), dy + image->h());
}

// The program works in 96-dpi pixels whatever the screen: the scale is the
// device's business.
int BackBufferDevice::GetDeviceCaps(int index) { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }

void BackBufferDevice::EraseBackground() { Fill(0, 0, m_buffer.Width(), m_buffer.Height(), kDialogBackground); }

void BackBufferDevice::RestoreBackground(int left, int top, int right, int bottom) {
  const DisplayScale& scale = m_display.Scale();
  const PixelRect area{scale.ToDevice(left), scale.ToDevice(top), scale.ToDevice(right) - scale.ToDevice(left),
                       scale.ToDevice(bottom) - scale.ToDevice(top)};
  if (area.width <= 0 || area.height <= 0) {
    return;
  }
  m_buffer.FillAround(area, m_spared, FltkDisplay::Pixel(kDialogBackground));
  Touch(area.x, area.y, area.x + area.width, area.y + area.height);
}

}  // namespace fw
