// What the plot must look like for a client area of W x H pixels and a set
// of nodes, worked out independently of the program: the geometry (origin
// at the centre, 12 x units across, 45 y units down), the marker squares
// and the interpolating polynomial.  The same rules as the desktop
// end-to-end tests' ExpectedPlot, in the browser tests' language.

const trunc = Math.trunc;

export const kDefaultNodes = Object.freeze([
  { x: -3.0, y: 4.0 },
  { x: -0.5, y: -7.6 },
  { x: 0.0, y: -8.0 },
  { x: 2.0, y: -4.0 },
  { x: 4.0, y: 9.0 },
]);

export function interpolate(nodes, x) {
  let y = 0.0;
  for (let b = 0; b < nodes.length; ++b) {
    let basis = 1.0;
    for (let k = 0; k < nodes.length; ++k) {
      if (k !== b) {
        basis = ((x - nodes[k].x) * basis) / (nodes[b].x - nodes[k].x);
      }
    }
    y += nodes[b].y * basis;
  }
  return y;
}

// The top-left corner with the buttons, which may lie over a small plot.
export function inButtonZone(pixel) {
  return pixel.x < 100 && pixel.y < 100;
}

export class ExpectedPlot {
  constructor(clientWidth, clientHeight) {
    this.originX = trunc(clientWidth / 2);
    this.unitX = trunc(clientWidth / 12);
    this.originY = trunc(clientHeight / 2);
    this.unitY = trunc(clientHeight / 45);
  }

  get left() {
    return this.originX - 5 * this.unitX;
  }
  get right() {
    return this.originX + 5 * this.unitX;
  }
  get top() {
    return this.originY - 20 * this.unitY;
  }
  get bottom() {
    return this.originY + 20 * this.unitY;
  }

  // Plot units to client pixels, truncating as the program does.
  toPixel(x, y) {
    return { x: this.originX + trunc(this.unitX * x), y: this.originY - trunc(this.unitY * y) };
  }

  // Client pixels to plot units.
  toPlot(pixel) {
    return { x: (pixel.x - this.originX) / this.unitX, y: -(pixel.y - this.originY) / this.unitY };
  }

  // Strictly inside the frame: where gestures count.
  inside(pixel) {
    return pixel.x > this.left && pixel.x < this.right && pixel.y > this.top && pixel.y < this.bottom;
  }

  // Centre of the marker of a node.
  marker(node) {
    const px = this.unitX * node.x;
    const py = this.unitY * node.y;
    const left = this.originX + trunc(px - 3);
    const right = this.originX + trunc(px + 3);
    const top = this.originY - trunc(py + 3);
    const bottom = this.originY - trunc(py - 3);
    return { x: trunc((left + right) / 2), y: trunc((top + bottom) / 2) };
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

  // The square outline that marks the selected node, 7 pixels out from it,
  // as the program truncates its corners.
  selectionMark(node) {
    const px = this.unitX * node.x;
    const py = this.unitY * node.y;
    return {
      left: this.originX + trunc(px - 7),
      right: this.originX + trunc(px + 7),
      top: this.originY - trunc(py + 7),
      bottom: this.originY - trunc(py - 7),
    };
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

  // The x labels stand just below the x axis, the y labels just left of the
  // y axis; their opaque background hides the grid and the white.
  nearLabels(pixel) {
    const xLabels = pixel.y >= this.originY - 2 && pixel.y <= this.originY + 20;
    const yLabels = pixel.x >= this.originX - 26 && pixel.x <= this.originX + 4;
    return xLabels || yLabels;
  }

  nearGrid(pixel, margin) {
    if (this.unitX <= 0 || this.unitY <= 0) {
      return true;
    }
    const dx = ((((pixel.x - this.originX) % this.unitX) + this.unitX) % this.unitX);
    const dy = ((((pixel.y - this.originY) % this.unitY) + this.unitY) % this.unitY);
    return Math.min(dx, this.unitX - dx) <= margin || Math.min(dy, this.unitY - dy) <= margin;
  }

  nearMarker(pixel, nodes) {
    return nodes.some((node) => {
      const m = this.marker(node);
      return Math.abs(m.x - pixel.x) < 8 && Math.abs(m.y - pixel.y) < 8;
    });
  }

  // Points of the polynomial through `nodes` that lie clear of grid lines,
  // markers and the clipped parts.  The curve must pass within a pixel or
  // two of each.
  curveProbes(nodes) {
    const probes = [];
    // On a small plot few points lie clear of the dense grid; more of them
    // are tried there.
    const step = this.unitX < 60 ? 2 : 10;
    for (let i = 5; i < 1000; i += step) {
      const x = (i - 500) * 0.01;
      const y = interpolate(nodes, x);
      if (Math.abs(y) > 19.0) {
        continue;
      }
      // The slope must be gentle, so that the segments from the
      // neighbouring samples pass through this pixel's column near this row.
      const slope = Math.abs(interpolate(nodes, x + 0.01) - interpolate(nodes, x - 0.01)) / 0.02;
      if ((slope * this.unitY) / this.unitX > 1.0) {
        continue;
      }
      const pixel = this.toPixel(x, y);
      if (
        !this.nearGrid(pixel, this.unitY < 15 ? 2 : 3) &&
        !this.nearLabels(pixel) &&
        !inButtonZone(pixel) &&
        !this.nearMarker(pixel, nodes)
      ) {
        probes.push(pixel);
      }
    }
    return probes;
  }

  // How many of the probes have black pixels within two pixels vertically.
  static curveHits(image, probes) {
    return probes.filter((p) => image.count(p.x - 1, p.y - 2, p.x + 2, p.y + 3, 0x000000) > 0).length;
  }

  // Pixels in the middle of grid cells, away from the curve and the
  // markers: they must be white.
  blankProbes(nodes) {
    const probes = [];
    for (let i = -5; i < 5; ++i) {
      for (let j = -20; j < 20; j += 3) {
        const pixel = {
          x: this.originX + i * this.unitX + trunc(this.unitX / 2),
          y: this.originY + j * this.unitY + trunc(this.unitY / 2),
        };
        const plot = this.toPlot(pixel);
        // Clear of the curve by more than its width, measured vertically
        // with the slope taken into account, and of every marker and label.
        const y = interpolate(nodes, plot.x);
        const slope = Math.abs(interpolate(nodes, plot.x + 0.01) - interpolate(nodes, plot.x - 0.01)) / 0.02;
        const reach = 4.0 + ((slope * this.unitY) / this.unitX) * 2.0;
        const clamped = Math.min(Math.max(y, -20.0), 20.0);
        const nearCurve = Math.abs((clamped - plot.y) * this.unitY) < reach * 3.0;
        if (!nearCurve && !this.nearMarker(pixel, nodes) && !this.nearLabels(pixel) && !inButtonZone(pixel)) {
          probes.push(pixel);
        }
      }
    }
    return probes;
  }
}
