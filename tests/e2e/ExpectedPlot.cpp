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

// With `grid`, the pixels where grid lines cross a side are left out.
OutlineSides BlackOnOutline(const Image& image, int left, int top, int right, int bottom,
                            const ReferencePlot* grid = nullptr) {
  OutlineSides sides;
  for (int x = left; x <= right; ++x) {
    if (grid == nullptr || !grid->GridColumn(x)) {
      sides.black[0] += image.IsBlack(x, top) ? 1 : 0;
      sides.black[1] += image.IsBlack(x, bottom) ? 1 : 0;
      ++sides.total[0];
      ++sides.total[1];
    }
  }
  for (int y = top + 1; y < bottom; ++y) {
    if (grid == nullptr || !grid->GridRow(y)) {
      sides.black[2] += image.IsBlack(left, y) ? 1 : 0;
      sides.black[3] += image.IsBlack(right, y) ? 1 : 0;
      ++sides.total[2];
      ++sides.total[3];
    }
  }
  return sides;
}

// The square `inward` pixels inside the outer edge of `mark` (outside it
// where negative).
OutlineSides BlackOnRing(const Image& image, const ReferencePlot::Outline& mark, int inward,
                         const ReferencePlot* grid = nullptr) {
  return BlackOnOutline(image, mark.left + inward, mark.top + inward, mark.right - inward, mark.bottom - inward, grid);
}

}  // namespace

bool ExpectedPlot::HasSelectionMark(const Image& image, const Node& node) const {
  const Outline mark = SelectionMark(node);
  bool whole = true;
  for (int inward = 0; inward < mark.width; ++inward) {
    const OutlineSides on = BlackOnRing(image, mark, inward);
    for (int side = 0; side < 4; ++side) {
      whole = whole && on.black[side] == on.total[side];
    }
  }
  // Inside, the gap to the marker is clear on every side, but where grid
  // lines run along it or cross it: on each side, one of its lines is
  // mostly white off the grid lines that cross it, or grid lines run along
  // all of them.
  bool clearInside[4] = {};
  bool gridInside[4] = {true, true, true, true};
  for (int inward = mark.width; inward < mark.width + mark.gap; ++inward) {
    const OutlineSides gap = BlackOnRing(image, mark, inward, this);
    const bool grid[4] = {GridRow(mark.top + inward), GridRow(mark.bottom - inward), GridColumn(mark.left + inward),
                          GridColumn(mark.right - inward)};
    for (int side = 0; side < 4; ++side) {
      clearInside[side] = clearInside[side] || gap.black[side] < gap.total[side] / 2;
      gridInside[side] = gridInside[side] && grid[side];
    }
  }
  // Outside, it is white but where grid lines and the curve cross, on one
  // side at least.
  const OutlineSides beyond = BlackOnRing(image, mark, -1, this);
  bool clearOutside = false;
  for (int side = 0; side < 4; ++side) {
    whole = whole && (clearInside[side] || gridInside[side]);
    clearOutside = clearOutside || beyond.black[side] < beyond.total[side] / 2;
  }
  return whole && clearOutside;
}

bool ExpectedPlot::LacksSelectionMark(const Image& image, const Node& node) const {
  // A mark that moved a few pixels along one axis still covers two sides of
  // the old outline, and a grid line may run along a third.
  const OutlineSides on = BlackOnRing(image, SelectionMark(node), 0);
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
