#pragma once

// The integers that tie plot units to client pixels.
//
// The plot shows x from -5 to 5 and y from -20 to 20, centred in the client
// area: originX = W / 2, unitX = W / 12, originY = H / 2, unitY = H / 45,
// all integer divisions truncating toward zero.  Client y grows downwards.
// Conversions truncate toward zero; the products are formed in double
// precision in the order written in each function.

struct PixelPoint {
  int x;
  int y;
};

struct PlotPoint {
  double x;
  double y;
};

struct PlotGeometry {
  int originX;
  int unitX;
  int originY;
  int unitY;

  void ComputeFromClient(int width, int height);

  // The frame of the plot box, in client pixels.
  [[nodiscard]] int Left() const { return originX - 5 * unitX; }
  [[nodiscard]] int Right() const { return originX + 5 * unitX; }
  [[nodiscard]] int Top() const { return originY - 20 * unitY; }
  [[nodiscard]] int Bottom() const { return originY + 20 * unitY; }

  // px = originX + trunc(unitX * x), py = originY - trunc(unitY * y).
  [[nodiscard]] PixelPoint PlotToPixel(double x, double y) const;

  // mx = (px - originX) * 1.0 / unitX, my = (py - originY) * -1.0 / unitY.
  // Only meaningful when InsidePlotBox(px, py) holds.
  [[nodiscard]] PlotPoint PixelToPlot(int px, int py) const;

  // Strictly inside the frame: a pixel on the frame line is outside.
  [[nodiscard]] bool InsidePlotBox(int px, int py) const;

  // (unitX * 1.0 * unitX) / (unitY * unitY), the denominator an integer
  // product.  Turns a squared x difference into squared y units of equal
  // screen length.  Only meaningful when unitY > 0.
  [[nodiscard]] double DistanceWeight() const;
};

// The geometry of the last redraw, zero until the first one.
extern PlotGeometry g_plotGeometry;
