// What the plot must look like for a client area of W x H pixels and a set
// of nodes: the tests' one reference (tests/support/ReferencePlot.h), here
// as the web build's Node module of it (POLYKURV_REFERENCE_PLOT, by default
// build/web/tests/support/reference_plot.js), and how each of its marks is
// seen in a screenshot.
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kModule =
  process.env.POLYKURV_REFERENCE_PLOT ?? join(kSource, 'build', 'web', 'tests', 'support', 'reference_plot.js');
const reference = await createRequire(import.meta.url)(kModule)();

export const kDefaultNodes = Object.freeze(reference.defaultNodes().map((node) => Object.freeze(node)));

// The polynomial through `nodes` at `x`, unclipped.
export function interpolate(nodes, x) {
  return reference.interpolate(nodes, x);
}

// The top-left corner with the buttons, which may lie over a small plot.
export function inButtonZone(pixel) {
  return reference.inButtonZone(pixel);
}

export class ExpectedPlot {
  constructor(clientWidth, clientHeight) {
    this.width = Math.trunc(clientWidth);
    this.height = Math.trunc(clientHeight);
    // originX, unitX, originY, unitY, and the frame lines left, right, top
    // and bottom.
    Object.assign(this, reference.geometry(this.width, this.height));
  }

  // Plot units to client pixels, truncating as the program does.
  toPixel(x, y) {
    return reference.toPixel(this.width, this.height, x, y);
  }

  // Client pixels to plot units.
  toPlot(pixel) {
    return reference.toPlot(this.width, this.height, pixel);
  }

  // Strictly inside the frame: where gestures count.
  inside(pixel) {
    return reference.inside(this.width, this.height, pixel);
  }

  // Centre of the marker of a node.
  marker(node) {
    return reference.marker(this.width, this.height, node);
  }

  // The square outline that marks the selected node.
  selectionMark(node) {
    return reference.selectionMark(this.width, this.height, node);
  }

  nearLabels(pixel) {
    return reference.nearLabels(this.width, this.height, pixel);
  }

  nearMarker(pixel, nodes) {
    return reference.nearMarker(this.width, this.height, pixel, nodes);
  }

  // Points of the polynomial through `nodes` that lie clear of grid lines,
  // markers and the clipped parts: the curve must pass within a pixel or
  // two of each.
  curveProbes(nodes) {
    return reference.curveProbes(this.width, this.height, nodes);
  }

  // Pixels in the middle of grid cells, away from the curve and the
  // markers: they must be white.
  blankProbes(nodes) {
    return reference.blankProbes(this.width, this.height, nodes);
  }

  // The square is 7 pixels wide before its 3-pixel outline, so its inner
  // 5 x 5 pixels are black wherever the centre falls by a pixel.
  static hasMarkerAt(image, c) {
    return image.count(c.x - 2, c.y - 2, c.x + 3, c.y + 3, 0x000000) === 25;
  }

  // Grid lines and the curve may still cross the spot; a marker would make
  // all 49 pixels black.
  static lacksMarkerAt(image, c) {
    return image.count(c.x - 3, c.y - 3, c.x + 4, c.y + 4, 0x000000) < 33;
  }

  hasMarker(image, node) {
    return ExpectedPlot.hasMarkerAt(image, this.marker(node));
  }

  // Per side of an outline (top, bottom, left, right): how many of its
  // pixels are black, of how many.
  // Without the pixels where `skipColumn(x)` or `skipRow(y)` holds, if given.
  static outlineSides(image, r, skipColumn = () => false, skipRow = () => false) {
    const sides = [0, 1, 2, 3].map(() => ({ black: 0, total: 0 }));
    const add = (side, x, y) => {
      sides[side].black += image.isBlack(x, y) ? 1 : 0;
      sides[side].total += 1;
    };
    for (let x = r.left; x <= r.right; ++x) {
      if (!skipColumn(x)) {
        add(0, x, r.top);
        add(1, x, r.bottom);
      }
    }
    for (let y = r.top + 1; y < r.bottom; ++y) {
      if (!skipRow(y)) {
        add(2, r.left, y);
        add(3, r.right, y);
      }
    }
    return sides;
  }

  // The square `inward` pixels inside the outer edge of outline `r`
  // (outside it where negative).
  static ring(r, inward) {
    return { left: r.left + inward, top: r.top + inward, right: r.right - inward, bottom: r.bottom - inward };
  }

  // The mark is where the reference puts it: every pixel of its ring is
  // black; the gap between it and the marker is clear on every side (one of
  // a side's lines there mostly white off the grid lines that cross it,
  // unless grid lines run along all of them); and a ring beyond it is white
  // but where grid lines and the curve cross, on one side at least.  At a device pixel ratio of `scale` in the device
  // pixels of `image`, each logical pixel `scale` of them across.
  hasSelectionMark(image, node, scale = 1) {
    const m = this.selectionMark(node);
    const r = {
      left: m.left * scale,
      top: m.top * scale,
      right: m.right * scale + scale - 1,
      bottom: m.bottom * scale + scale - 1,
      width: m.width * scale,
      gap: m.gap * scale,
    };
    const sides = (inward) => ExpectedPlot.outlineSides(image, ExpectedPlot.ring(r, inward));
    // Off the grid lines that cross a side, in device pixels.
    const gridColumn = (x) => reference.gridColumn(this.width, this.height, Math.floor(x / scale));
    const gridRow = (y) => reference.gridRow(this.width, this.height, Math.floor(y / scale));
    const sidesOffGrid = (inward) =>
      ExpectedPlot.outlineSides(image, ExpectedPlot.ring(r, inward), gridColumn, gridRow);
    const mostlyClear = (s) => s.black < s.total / 2;
    const inwards = (from, count) => Array.from({ length: count }, (_, k) => from + k);
    const whole = inwards(0, r.width).every((k) => sides(k).every((s) => s.black === s.total));
    // The lines of the gap along the top, bottom, left and right: clear,
    // or on a grid line (in logical pixels).
    const gridAlong = (k) => {
      const logical = Math.floor(k / scale);
      return [
        reference.gridRow(this.width, this.height, m.top + logical),
        reference.gridRow(this.width, this.height, m.bottom - logical),
        reference.gridColumn(this.width, this.height, m.left + logical),
        reference.gridColumn(this.width, this.height, m.right - logical),
      ];
    };
    const gaps = inwards(r.width, r.gap).map((k) => ({ sides: sidesOffGrid(k), grid: gridAlong(k) }));
    const clearInside = [0, 1, 2, 3].every(
      (side) => gaps.some((g) => mostlyClear(g.sides[side])) || gaps.every((g) => g.grid[side]),
    );
    return whole && clearInside && sidesOffGrid(-1).some(mostlyClear);
  }

  // A side of the mark is mostly not black: a mark moved a few pixels along
  // one axis still covers two sides of the old one.
  lacksSelectionMark(image, node) {
    return ExpectedPlot.outlineSides(image, this.selectionMark(node)).some((s) => s.black < s.total / 2);
  }

  // How many of the probes have black pixels within two pixels vertically.
  static curveHits(image, probes) {
    return probes.filter((p) => image.count(p.x - 1, p.y - 2, p.x + 2, p.y + 3, 0x000000) > 0).length;
  }
}
