// The browser tests' expected plot, through the reference's Node module,
// gives the reference's committed table (tests/support/expected-plots.txt)
// as the C++ tests do (ReferencePlotTableTest.cpp): the same node sets and
// client sizes, the same geometry, markers, selection marks and probes, to
// the pixel.
//
//   node ExpectedPlot.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { ExpectedPlot, kDefaultNodes } from './ExpectedPlot.mjs';

const kTable = join(dirname(fileURLToPath(import.meta.url)), '..', 'support', 'expected-plots.txt');

const kSets = [
  ['default', kDefaultNodes],
  ['two', [{ x: -4.5, y: -19.0 }, { x: 4.75, y: 19.5 }]],
  ['nine', [[-5.0, 3.0], [-3.7, -8.1], [-2.2, 12.0], [-1.1, -1.0], [0.0, 0.5], [1.3, -9.9], [2.4, 7.7],
    [3.6, -14.0], [4.9, 19.9]].map(([x, y]) => ({ x, y }))],
  ['steep', [{ x: -1.0, y: -15.0 }, { x: 0.0, y: 15.0 }, { x: 1.0, y: -15.0 }]],
];
const kSizes = [[1280, 993], [640, 455], [320, 215], [3840, 2131]];

const line = (what, pixels) => [what, ...pixels.map((p) => `${p.x},${p.y}`)].join(' ');

test('the expected plot gives the committed table', () => {
  const committed = readFileSync(kTable, 'utf8').split('\n');
  const lines = [];
  for (const [name, nodes] of kSets) {
    for (const [width, height] of kSizes) {
      const plot = new ExpectedPlot(width, height);
      lines.push(
        `case ${name} ${width}x${height}`,
        `origin ${plot.originX},${plot.originY} unit ${plot.unitX},${plot.unitY}`,
        line('markers', nodes.map((node) => plot.marker(node))),
        ['selection', ...nodes.map((node) => plot.selectionMark(node)).map((r) => `${r.left},${r.top},${r.right},${r.bottom}/${r.width}`)].join(' '),
        line('curve', plot.curveProbes(nodes)),
        line('blank', plot.blankProbes(nodes)),
      );
    }
  }
  lines.push('');
  for (let i = 0; i < Math.max(lines.length, committed.length); ++i) {
    assert.equal(lines[i], committed[i], `line ${i + 1} of ${kTable}`);
  }
});
