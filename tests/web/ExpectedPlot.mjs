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
  static outlineSides(image, r) {
    const sides = [0, 1, 2, 3].map(() => ({ black: 0, total: 0 }));
    const add = (side, x, y) => {
      sides[side].black += image.isBlack(x, y) ? 1 : 0;
      sides[side].total += 1;
    };
    for (let x = r.left; x <= r.right; ++x) {
      add(0, x, r.top);
      add(1, x, r.bottom);
    }
    for (let y = r.top + 1; y < r.bottom; ++y) {
      add(2, r.left, y);
      add(3, r.right, y);
    }
    return sides;
  }

  // Every pixel of the mark is black, and it is thin: a ring beyond it is
  // white but where grid lines and the curve cross.
  hasSelectionMark(image, node) {
    const r = this.selectionMark(node);
    const beyond = { left: r.left - 2, right: r.right + 2, top: r.top - 2, bottom: r.bottom + 2 };
    return (
      ExpectedPlot.outlineSides(image, r).every((s) => s.black === s.total) &&
      ExpectedPlot.outlineSides(image, beyond).some((s) => s.black < s.total / 2)
    );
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
