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
import { ExpectedPlot, kDefaultNodes } from '../tests/web/ExpectedPlot.mjs';
import { serveFolder } from '../tests/web/StaticServer.mjs';
import { installTiming, markArrival, ms, statistics, takeSamples } from './WebTiming.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..');
const appDir = process.argv[2] ?? join(kSource, 'build', 'web', 'app');
const steps = Number(process.argv[3] ?? 2000);
const kSlotMs = 1000 / 60;

const load = () => loadavg().map((v) => v.toFixed(2)).join(' ');

const server = await serveFolder(appDir);
const browser = await launchChromium();
try {
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
  await markArrival(context, ['keydown', 'pointermove']);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await page.goto(`${server.url}Polykurv.html`);
  await page.waitForFunction(() => document.body.dataset.polykurv === 'running', null, { timeout: 30000 });
  await page.keyboard.press('r');

  const box = await page.locator('canvas#client').boundingBox();
  const plot = new ExpectedPlot(Math.round(box.width), Math.round(box.height));
  const node = plot.marker(kDefaultNodes[4]);
  const x = box.x + node.x;
  const y = box.y + node.y;
  const mouse = (type, at, buttons) =>
    cdp.send('Input.dispatchMouseEvent', { type, x, y: at, button: 'left', buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
  await installTiming(page, 'pointermove');
  await mouse('mouseMoved', y, 0);
  await mouse('mousePressed', y, 1);
  await takeSamples(page);

  const loadBefore = load();
  const frames = [];
  // A few steps first, which the page's first frames of the drag may slow.
  for (let i = -20; i < steps; ++i) {
    await mouse('mouseMoved', y + ((i + 1) % 2 === 0 ? 0 : 1), 1);
    const samples = await takeSamples(page);
    if (i >= 0) {
      frames.push(...samples.map((s) => s.presented - s.start));
    }
  }
  await mouse('mouseReleased', y, 0);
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
