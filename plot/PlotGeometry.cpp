/*
 * Derives the integer origin and unit sizes from the client size, and converts between plot units
 * and client pixels with them.
 */
#include "PlotGeometry.h"

PlotGeometry g_plotGeometry{};

void PlotGeometry::ComputeFromClient(int width, int height) {
  originX = width / 2;
  unitX = width / 12;
  originY = height / 2;
  unitY = height / 45;
}

PixelPoint PlotGeometry::PlotToPixel(double x, double y) const {
  return {originX + static_cast<int>(unitX * x), originY - static_cast<int>(unitY * y)};
}

PlotPoint PlotGeometry::PixelToPlot(int px, int py) const {
  // With a width of 600, originX is 300 and unitX is 50, so px 425 maps to 125 * 1.0 / 50 = 2.5.
  return {static_cast<double>(px - originX) * 1.0 / unitX, static_cast<double>(py - originY) * -1.0 / unitY};
}

bool PlotGeometry::InsidePlotBox(int px, int py) const {
  return Left() < px && px < Right() && Top() < py && py < Bottom();
}

double PlotGeometry::DistanceWeight() const { return (unitX * 1.0 * unitX) / (unitY * unitY); }
