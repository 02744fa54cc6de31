/*
 * Keeps an off-screen X pixmap, with a GC and an Xft draw bound to it, so drawing happens there
 * and is then copied to a window. Ensure makes all three again whenever the size changes and fills
 * the new pixmap with the background colour; Free releases them, draw first and pixmap last. Fill
 * paints a rectangle, FillAround paints one except for spared holes, CopyTo shows a part on a
 * window, and ReadRgb reads a part back as 8-bit RGB.
 */
#include "BackBuffer.h"

#include <FL/x.H>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>

namespace fw {

namespace {

// One colour of a true-colour pixel, at 8 bits.
std::uint8_t Component(unsigned long pixel, unsigned long mask) {
  if (mask == 0) {
    return 0;
  }
  // Example: the mask 0xF800 has 11 zero bits below it, so the maximum is 31; a value of 31 gives
  // 255, and 16 gives (16*255+15)/31 = 132.
  const unsigned long value = (pixel & mask) >> std::countr_zero(mask);
  const unsigned long maximum = mask >> std::countr_zero(mask);
  return static_cast<std::uint8_t>(maximum == 255 ? value : (value * 255 + maximum / 2) / maximum);
}

}  // namespace

bool BackBuffer::Ensure(int width, int height, unsigned long background) {
  // A zero or negative size still gets a 1x1 pixmap, since X rejects a pixmap with no area.
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Returns true only when a new pixmap was made, whose content is then the background alone.
  if (m_pixmap != 0 && width == m_width && height == m_height) {
    return false;
  }
  Free();
  m_pixmap = XCreatePixmap(fl_display, RootWindow(fl_display, fl_screen), static_cast<unsigned int>(width),
                           static_cast<unsigned int>(height), static_cast<unsigned int>(fl_visual->depth));
  m_width = width;
  m_height = height;
  XGCValues values{};
  // Copies from this pixmap then raise no GraphicsExpose events.
  values.graphics_exposures = False;
  m_gc = XCreateGC(fl_display, m_pixmap, GCGraphicsExposures, &values);
  m_xft = XftDrawCreate(fl_display, m_pixmap, fl_visual->visual, fl_colormap);
  Fill(PixelRect{0, 0, width, height}, background);
  return true;
}

void BackBuffer::Free() {
  if (m_xft != nullptr) {
    XftDrawDestroy(m_xft);
    m_xft = nullptr;
  }
  if (m_gc != nullptr) {
    XFreeGC(fl_display, m_gc);
    m_gc = nullptr;
  }
  if (m_pixmap != 0) {
    XFreePixmap(fl_display, m_pixmap);
    m_pixmap = 0;
  }
  m_width = 0;
  m_height = 0;
}

void BackBuffer::FillAround(const PixelRect& area, std::span<const PixelRect> spared, unsigned long pixel) {
  if (m_pixmap == 0 || area.width <= 0 || area.height <= 0) {
    return;
  }
  // Coordinates are narrowed to the 16-bit fields of X's rectangles.
  const auto toX = [](const PixelRect& rect) {
    return XRectangle{static_cast<short>(rect.x), static_cast<short>(rect.y), static_cast<unsigned short>(rect.width),
                      static_cast<unsigned short>(rect.height)};
  };
  Region region = XCreateRegion();
  XRectangle whole = toX(area);
  XUnionRectWithRegion(&whole, region, region);
  Region hole = XCreateRegion();
  for (const PixelRect& rect : spared) {
    if (rect.width > 0 && rect.height > 0) {
      XRectangle box = toX(rect);
      XUnionRectWithRegion(&box, hole, hole);
    }
  }
  // The clip becomes the area minus every non-empty spared rectangle, so the fill covers only what
  // is left; the clip is cleared afterwards, so later fills cover their whole area.
  XSubtractRegion(region, hole, region);
  XSetRegion(fl_display, m_gc, region);
  Fill(area, pixel);
  XSetClipMask(fl_display, m_gc, None);
  XDestroyRegion(hole);
  XDestroyRegion(region);
}

void BackBuffer::Fill(const PixelRect& area, unsigned long pixel) {
  if (m_pixmap == 0 || area.width <= 0 || area.height <= 0) {
    return;
  }
  XSetForeground(fl_display, m_gc, pixel);
  XFillRectangle(fl_display, m_pixmap, m_gc, area.x, area.y, static_cast<unsigned int>(area.width),
                 static_cast<unsigned int>(area.height));
}

void BackBuffer::CopyTo(Window window, const PixelRect& area) const {
  // Clamped to the pixmap: any part outside it is skipped, and the copy lands at the same position
  // in the window.
  const int left = std::max(area.x, 0);
  const int top = std::max(area.y, 0);
  const int right = std::min(area.x + area.width, m_width);
  const int bottom = std::min(area.y + area.height, m_height);
  if (m_pixmap == 0 || left >= right || top >= bottom) {
    return;
  }
  XCopyArea(fl_display, m_pixmap, window, m_gc, left, top, static_cast<unsigned int>(right - left),
            static_cast<unsigned int>(bottom - top), left, top);
  // Flushed at once, so the copy reaches the server without waiting for the next event read.
  XFlush(fl_display);
}

std::vector<std::uint8_t> BackBuffer::ReadRgb(const PixelRect& area) const {
  // An area that lies even partly outside the pixmap gives an empty result rather than a clipped
  // one.
  if (m_pixmap == 0 || area.width <= 0 || area.height <= 0 || area.x < 0 || area.y < 0 ||
      area.x + area.width > m_width || area.y + area.height > m_height) {
    return {};
  }
  XImage* image = XGetImage(fl_display, m_pixmap, area.x, area.y, static_cast<unsigned int>(area.width),
                            static_cast<unsigned int>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    return {};
  }
  const Visual* visual = fl_visual->visual;
  std::vector<std::uint8_t> rgb;
  // Three bytes per pixel, one row at a time from the top, left to right within each row.
  rgb.reserve(static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height) * 3);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rgb.push_back(Component(pixel, visual->red_mask));
      rgb.push_back(Component(pixel, visual->green_mask));
      rgb.push_back(Component(pixel, visual->blue_mask));
    }
  }
  XDestroyImage(image);
  return rgb;
}

}  // namespace fw
