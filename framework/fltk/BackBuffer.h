#pragma once

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <vector>

#include "DialogLayout.h"

namespace fw {

// The pixels of a window's client area, kept off screen: a pixmap with a
// graphics context for Xlib and a drawing for Xft, in device pixels.  The
// window owns it, devices draw into it, and it is copied to the window in
// one piece whenever the screen must show what changed.
class BackBuffer {
 public:
  BackBuffer() = default;
  ~BackBuffer() { Free(); }
  BackBuffer(const BackBuffer&) = delete;
  BackBuffer& operator=(const BackBuffer&) = delete;

  // Makes the buffer `width` x `height`; a new buffer starts filled with
  // `background`.  Returns whether it is new.
  bool Ensure(int width, int height, unsigned long background);
  void Free();

  [[nodiscard]] int Width() const { return m_width; }
  [[nodiscard]] int Height() const { return m_height; }
  [[nodiscard]] Pixmap Drawable() const { return m_pixmap; }
  [[nodiscard]] GC Gc() const { return m_gc; }
  [[nodiscard]] XftDraw* Xft() const { return m_xft; }

  void Fill(const PixelRect& area, unsigned long pixel);
  // The same, leaving the `spared` areas as they are.
  void FillAround(const PixelRect& area, std::span<const PixelRect> spared, unsigned long pixel);
  // Copies `area` (clipped to the buffer) to the same place of `window`.
  void CopyTo(Window window, const PixelRect& area) const;
  // The pixels of `area`, three bytes (red, green, blue) each, row by row;
  // empty unless the area lies within the buffer.
  [[nodiscard]] std::vector<std::uint8_t> ReadRgb(const PixelRect& area) const;

 private:
  Pixmap m_pixmap = 0;
  GC m_gc = nullptr;
  XftDraw* m_xft = nullptr;
  int m_width = 0;
  int m_height = 0;
};

}  // namespace fw
