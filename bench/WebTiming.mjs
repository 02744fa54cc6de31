// The timing of the page's frames, shared by the web benchmarks: when an
// event reaches the page, when the page's handlers are done with it, and
// when the frame that shows it is presented.
import { ExpectedPlot, kDefaultNodes } from '../tests/web/ExpectedPlot.mjs';

export function statistics(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
  return { median: at(0.5), p90: at(0.9), p95: at(0.95), p99: at(0.99), max: sorted[sorted.length - 1] };
}

export function ms(value) {
  return value.toFixed(2).padStart(7);
}

// Opens the page at `url` in a tab of 1920 x 1080 of its own, with the
// arrival of key presses and pointer moves marked; resolves to { page, cdp,
// loadMs } once the program runs.
export async function openTimedPage(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1920, height: 1080 } });
  await markArrival(context, ['keydown', 'pointermove']);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.polykurv === 'running', null, { timeout: 30000 });
  return { page, cdp, loadMs: Date.now() - start };
}

// Presses the left button on the last of the default nodes of the plot in
// the client area `box` (page pixels), through the browser's input pipeline
// (CDP); resolves to { step(i), release() }: step i moves the pointer, with
// the button held, up or down by a pixel, and the node with it.
export async function holdLastNode(cdp, box) {
  const plot = new ExpectedPlot(Math.round(box.width), Math.round(box.height));
  const node = plot.marker(kDefaultNodes[4]);
  const x = box.x + node.x;
  const y = box.y + node.y;
  const mouse = (type, at, buttons) =>
    cdp.send('Input.dispatchMouseEvent', { type, x, y: at, button: 'left', buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
  await mouse('mouseMoved', y, 0);
  await mouse('mousePressed', y, 1);
  return {
    step: (i) => mouse('mouseMoved', y + (Math.abs(i + 1) % 2), 1),
    release: () => mouse('mouseReleased', y, 0),
  };
}

// Marks the moment each event of `types` reaches the page: a capture-phase
// listener on the window that is installed before the page's own script
// runs, so that it comes before every handler of the page.
export async function markArrival(context, types) {
  await context.addInitScript((list) => {
    for (const t of list) {
      window.addEventListener(t, (e) => (e.__benchArrival = performance.now()), { capture: true });
    }
  }, types);
}

// Installs listeners that time each event of `type`: from its arrival at
// the page to the end of the page's handlers (the later of a capture-phase
// listener on the window, installed after the page's own there, and a
// bubble-phase one, which the page may stop), which is the redraw itself
// where the page draws at once, and to the next presented frame (the first
// task after the next requestAnimationFrame callback, which runs once that
// frame is painted).  The browser's own delay before it hands the event to
// the page (the event's time stamp to its arrival) is kept apart.
export async function installTiming(page, type) {
  await page.evaluate((t) => {
    window.__bench = { samples: [], off: false };
    const handled = (e) => {
      if (window.__bench.off) return;
      if (e.__benchSample) {
        e.__benchSample.handled = performance.now();
        return;
      }
      const sample = { created: e.timeStamp, start: e.__benchArrival ?? e.timeStamp, handled: performance.now() };
      e.__benchSample = sample;
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          sample.presented = performance.now();
          window.__bench.samples.push(sample);
        };
        channel.port2.postMessage(0);
      });
    };
    window.addEventListener(t, handled, { capture: true });
    window.addEventListener(t, handled);
  }, type);
}

export async function takeSamples(page) {
  await page.waitForFunction(() => window.__bench.samples.length > 0);
  return page.evaluate(() => window.__bench.samples.splice(0));
}
