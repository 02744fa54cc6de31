// The tail of the drag's frame times, in Debian's headless Chromium at
// 1920 x 1080:
//
//   node bench/WebDragTail.mjs [APP_DIR] [STEPS]
//                         (default build/web/app and 2000; bench/tail.sh runs it)
//
// STEPS drag steps (the left button held on the last node, which follows the
// pointer up and down by a pixel), each sent once the frame of the one before
// has been presented.  For each, the time from the pointer event's arrival at
// the page to the presented frame that shows it, as bench/WebBench.mjs
// measures it: median, p95, p99 and the largest, and how many frames missed
// their 60 Hz slot (came later than 1/60 s after their event).  The
// machine's load average stands beside them, as other work on the machine
// shows in the tail first.
import { loadavg } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium } from '../tests/web/Browser.mjs';
import { serveFolder } from '../tests/web/StaticServer.mjs';
import { holdLastNode, installTiming, ms, openTimedPage, statistics, takeSamples } from './WebTiming.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..');
const appDir = process.argv[2] ?? join(kSource, 'build', 'web', 'app');
const steps = Number(process.argv[3] ?? 2000);
const kSlotMs = 1000 / 60;

const load = () => loadavg().map((v) => v.toFixed(2)).join(' ');

const server = await serveFolder(appDir);
const browser = await launchChromium();
try {
  const { page, cdp } = await openTimedPage(browser, `${server.url}Polykurv.html`);
  await page.keyboard.press('r');

  const box = await page.locator('canvas#client').boundingBox();
  await installTiming(page, 'pointermove');
  const held = await holdLastNode(cdp, box);
  await takeSamples(page);

  const loadBefore = load();
  const frames = [];
  // A few steps first, which the page's first frames of the drag may slow.
  for (let i = -20; i < steps; ++i) {
    await held.step(i);
    const samples = await takeSamples(page);
    if (i >= 0) {
      frames.push(...samples.map((s) => s.presented - s.start));
    }
  }
  await held.release();
  const s = statistics(frames);
  const missed = frames.filter((f) => f > kSlotMs).length;
  console.log(`== web: ${frames.length} drag steps in Chromium ${browser.version()}, client area ${box.width} x ${box.height}`);
  console.log(
    `pointer event to presented frame: median ${ms(s.median)} ms  p95 ${ms(s.p95)} ms  p99 ${ms(s.p99)} ms  ` +
      `max ${ms(s.max)} ms; ${missed} of ${frames.length} frames missed their 60 Hz slot (${kSlotMs.toFixed(1)} ms)`,
  );
  console.log(`load average (1, 5, 15 min): ${loadBefore} before, ${load()} after`);
} finally {
  await browser.close();
  await server.close();
}
