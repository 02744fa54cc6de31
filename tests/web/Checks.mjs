// The checks of a screenshot against the expected plot, shared by the
// browser tests.  Each returns the list of what is wrong, empty when the
// picture is right, so that one failure tells everything that differs.
import { ExpectedPlot, inButtonZone, interpolate } from './ExpectedPlot.mjs';

// The complete plot for `nodes`: the frame, white cells, a marker on each
// node, and the curve through them.
export function plotFaults(image, plot, nodes) {
  const faults = [];
  let frameMisses = 0;
  for (let i = -5; i < 5; ++i) {
    const x = plot.originX + i * plot.unitX + Math.trunc(plot.unitX / 2);
    if (Math.abs(x - plot.originX) > 30) {
      // Clear of the labels " 20" and "-20".
      frameMisses += image.isBlack(x, plot.top) || inButtonZone({ x, y: plot.top }) ? 0 : 1;
      frameMisses += image.isBlack(x, plot.bottom) ? 0 : 1;
    }
  }
  for (let j = -20; j < 20; ++j) {
    const y = plot.originY + j * plot.unitY + Math.trunc(plot.unitY / 2);
    if (Math.abs(y - plot.originY) > 20) {
      // Clear of the labels "-5" and " 5".
      frameMisses += image.isBlack(plot.left, y) || inButtonZone({ x: plot.left, y }) ? 0 : 1;
      frameMisses += image.isBlack(plot.right, y) ? 0 : 1;
    }
  }
  if (frameMisses > 0) {
    faults.push(`${frameMisses} frame pixels are not black`);
  }

  const blanks = plot.blankProbes(nodes);
  const notWhite = blanks.filter((p) => !image.isWhite(p.x, p.y));
  if (blanks.length <= 50) {
    faults.push(`only ${blanks.length} blank probes`);
  }
  if (notWhite.length > 0) {
    faults.push(`${notWhite.length} of ${blanks.length} pixels that must be white are not, first at ${JSON.stringify(notWhite[0])}`);
  }

  nodes.forEach((node, n) => {
    if (!plot.hasMarker(image, node)) {
      const m = plot.marker(node);
      faults.push(`no marker for node ${n} (${node.x}, ${node.y}) at pixel ${m.x}, ${m.y}`);
    }
  });

  const curve = plot.curveProbes(nodes);
  const hits = ExpectedPlot.curveHits(image, curve);
  if (curve.length <= 10) {
    faults.push(`only ${curve.length} curve probes`);
  }
  if (hits !== curve.length) {
    faults.push(`${curve.length - hits} of ${curve.length} points of the curve are not drawn`);
  }
  return faults;
}

// The dialog without a plot: the whole plot box is one colour, neither the
// plot's white nor black.
export function noPlotFaults(image, plot) {
  const faults = [];
  const colours = image.distinctColours(Math.max(plot.left - 2, 100), plot.top - 2, plot.right + 3, plot.bottom + 3, 2);
  if (colours !== 1) {
    faults.push('the empty plot area is not one colour');
  }
  const background = image.at(plot.originX, plot.originY);
  if (background === 0xffffff || background === 0x000000) {
    faults.push(`the empty plot area is ${background.toString(16)}`);
  }
  return faults;
}

// The thin vertical grid lines, one logical pixel wide, at a device pixel
// ratio of `scale`: exactly `scale` device columns of black with white on
// either side, no blurred edge, wherever the curve and the markers are far.
export function sharpnessFaults(image, plot, nodes, scale) {
  const faults = [];
  let checked = 0;
  for (const i of [-4, -3, -2, 2, 3, 4]) {
    const line = plot.originX + i * plot.unitX;
    const x = i;
    const curveY = Math.min(Math.max(interpolate(nodes, x), -20), 20);
    const slope = Math.abs(interpolate(nodes, x + 0.01) - interpolate(nodes, x - 0.01)) / 0.02;
    for (let j = -19; j < 20; j += 4) {
      const y = plot.originY + j * plot.unitY + Math.trunc(plot.unitY / 2);
      const clear = Math.abs((curveY - plot.toPlot({ x: line, y }).y) * plot.unitY) > 12 + 2 * slope;
      if (!clear || plot.nearMarker({ x: line, y }, nodes) || plot.nearLabels({ x: line, y }) || inButtonZone({ x: line, y })) {
        continue;
      }
      const columns = [];
      for (let c = line * scale - 1; c <= line * scale + scale; ++c) {
        columns.push(image.at(c, y * scale));
      }
      const expected = [0xffffff, ...Array(scale).fill(0x000000), 0xffffff];
      if (columns.join() !== expected.join()) {
        faults.push(`grid line at x ${line}, y ${y}: ${columns.map((c) => c.toString(16)).join(' ')}`);
      }
      ++checked;
    }
  }
  if (checked < 10) {
    faults.push(`only ${checked} places to check the sharpness at`);
  }
  return faults;
}
