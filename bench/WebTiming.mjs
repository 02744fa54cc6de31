// The timing of the page's frames, shared by the web benchmarks: when an
// event reaches the page, when the page's handlers are done with it, and
// when the frame that shows it is presented.  The browser is driven by
// puppeteer-core (tests/web/Browser.mjs: Chromium or Firefox); each frame's
// figures come back by a function the page calls, so that measuring costs
// the browser no polling and one message per frame.
import { launchBrowser } from '../tests/web/Browser.mjs';
import { ExpectedPlot, kDefaultNodes } from '../tests/web/ExpectedPlot.mjs';

export function statistics(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
  return { median: at(0.5), p90: at(0.9), p95: at(0.95), p99: at(0.99), max: sorted[sorted.length - 1] };
}

export function ms(value) {
  return value.toFixed(2).padStart(7);
}

// Opens the page at `url` in a browser of its own (POLYKURV_BROWSER) with a
// viewport of 1920 x 1080, with the arrival of key presses and pointer
// moves marked; resolves to { browser, page, frames, loadMs } once the
// program runs.  `frames.next()` resolves to the figures of the frames
// timed since the last call (installTiming), once there is one.
export async function openTimedPage(url) {
  const browser = await launchBrowser();
  const page = (await browser.pages())[0] ?? (await browser.newPage());
  await page.setViewport({ width: 1920, height: 1080 });
  await page.evaluateOnNewDocument(() => {
    for (const t of ['keydown', 'pointermove']) {
      window.addEventListener(t, (e) => (e.__benchArrival = performance.now()), { capture: true });
    }
  });
  const frames = collector();
  await page.exposeFunction('__benchReport', (sample) => frames.add(sample));
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.polykurv === 'running', { timeout: 30000 });
  return { browser, page, frames, loadMs: Date.now() - start };
}

function collector() {
  let samples = [];
  let waiting = null;
  return {
    add(sample) {
      samples.push(sample);
      if (waiting) {
        waiting();
        waiting = null;
      }
    },
    async next() {
      if (samples.length === 0) {
        await new Promise((resolve) => (waiting = resolve));
      }
      const taken = samples;
      samples = [];
      return taken;
    },
  };
}

// The client area of the main window, in page pixels.
export async function clientBox(page) {
  return (await page.$('canvas#client')).boundingBox();
}

// Presses the left button on the last of the default nodes of the plot in
// the client area `box` (page pixels), through the browser's own input
// pipeline; resolves to { step(i), release() }: step i moves the pointer,
// with the button held, up or down by a pixel, and the node with it.
export async function holdLastNode(page, box) {
  const plot = new ExpectedPlot(Math.round(box.width), Math.round(box.height));
  const node = plot.marker(kDefaultNodes[4]);
  const x = box.x + node.x;
  const y = box.y + node.y;
  await page.mouse.move(x, y);
  await page.mouse.down();
  return {
    step: (i) => page.mouse.move(x, y + (Math.abs(i + 1) % 2)),
    release: () => page.mouse.up(),
  };
}

// Times each event of `type`: from its arrival at the page (a capture-phase
// listener on the window installed before the page's own script runs, so
// that it comes before every handler of the page) to the end of the page's
// handlers (the later of a capture-phase listener on the window, installed
// after the page's own there, and a bubble-phase one, which the page may
// stop), which is the redraw itself where the page draws at once, and to
// the next presented frame (the first task after the next
// requestAnimationFrame callback, which runs once that frame is painted).
// The browser's own delay before it hands the event to the page (the
// event's time stamp to its arrival) is kept apart.  Only the type last
// installed is timed.
export async function installTiming(page, type) {
  await page.evaluate((t) => {
    if (window.__bench) {
      window.removeEventListener(window.__bench.type, window.__bench.handled, { capture: true });
      window.removeEventListener(window.__bench.type, window.__bench.handled);
    }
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
          window.__benchReport(sample);
        };
        channel.port2.postMessage(0);
      });
    };
    window.__bench = { type: t, handled, off: false };
    window.addEventListener(t, handled, { capture: true });
    window.addEventListener(t, handled);
  }, type);
}
