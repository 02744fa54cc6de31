#include "ExpectedPlot.h"

bool ExpectedPlot::HasMarker(const Image& image, const Node& node) const { return HasMarkerAt(image, Marker(node)); }

bool ExpectedPlot::HasMarkerAt(const Image& image, Pixel centre) {
  // The square is 7 pixels wide before its 3-pixel outline, so its inner
  // 5 x 5 pixels are black wherever the centre falls by a pixel.
  return image.Count(centre.x - 2, centre.y - 2, centre.x + 3, centre.y + 3, 0x000000) == 25;
}

bool ExpectedPlot::LacksMarkerAt(const Image& image, Pixel centre) {
  // Grid lines and the curve may still cross the spot; a marker would make
  // all 49 pixels black.
  return image.Count(centre.x - 3, centre.y - 3, centre.x + 4, centre.y + 4, 0x000000) < 33;
}

namespace {

// The four sides of a square outline, corners included in the top and
// bottom sides: how many of each side's pixels are black, and of how many.
struct OutlineSides {
  int black[4] = {};
  int total[4] = {};
};

OutlineSides BlackOnOutline(const Image& image, int left, int top, int right, int bottom) {
  OutlineSides sides;
  for (int x = left; x <= right; ++x) {
    sides.black[0] += image.IsBlack(x, top) ? 1 : 0;
    sides.black[1] += image.IsBlack(x, bottom) ? 1 : 0;
    ++sides.total[0];
    ++sides.total[1];
  }
  for (int y = top + 1; y < bottom; ++y) {
    sides.black[2] += image.IsBlack(left, y) ? 1 : 0;
    sides.black[3] += image.IsBlack(right, y) ? 1 : 0;
    ++sides.total[2];
    ++sides.total[3];
  }
  return sides;
}

}  // namespace

bool ExpectedPlot::HasSelectionMark(const Image& image, const Node& node) const {
  const Rect mark = SelectionMark(node);
  const OutlineSides on = BlackOnOutline(image, mark.left, mark.top, mark.right, mark.bottom);
  const OutlineSides beyond = BlackOnOutline(image, mark.left - 2, mark.top - 2, mark.right + 2, mark.bottom + 2);
  bool whole = true;
  bool thin = false;
  for (int side = 0; side < 4; ++side) {
    whole = whole && on.black[side] == on.total[side];
    // A grid line may run along a side of the ring beyond, not along all.
    thin = thin || beyond.black[side] < beyond.total[side] / 2;
  }
  return whole && thin;
}

bool ExpectedPlot::LacksSelectionMark(const Image& image, const Node& node) const {
  // A mark that moved a few pixels along one axis still covers two sides of
  // the old outline, and a grid line may run along a third.
  const Rect mark = SelectionMark(node);
  const OutlineSides on = BlackOnOutline(image, mark.left, mark.top, mark.right, mark.bottom);
  for (int side = 0; side < 4; ++side) {
    if (on.black[side] < on.total[side] / 2) {
      return true;
    }
  }
  return false;
}

int ExpectedPlot::CurveHits(const Image& image, const std::vector<Pixel>& probes) {
  int hits = 0;
  for (const Pixel& probe : probes) {
    if (image.Count(probe.x - 1, probe.y - 2, probe.x + 2, probe.y + 3, 0x000000) > 0) {
      ++hits;
    }
  }
  return hits;
}
