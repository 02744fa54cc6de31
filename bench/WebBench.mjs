// The web build's figures, in Debian's headless Chromium at 1920 x 1080:
//
//   node bench/WebBench.mjs [APP_DIR] [DRAG_STEPS]
//                         (default build/web/app and 10000; bench/web.sh runs it)
//
// - frame time of a full redraw ("&rechne" by its key) and of a drag step
//   (one pointer move with the left button held on a node): from the event's
//   arrival at the page to the end of the page's handlers (the redraw
//   itself: the page draws at once) and to the next presented frame (the
//   tail of the drag step's frames over 2000 steps: bench/WebDragTail.mjs);
// - the page's memory over DRAG_STEPS drag steps sent as fast as the browser
//   takes them: the JavaScript heap after a garbage collection (CDP
//   Performance.getMetrics) and the size of the WebAssembly memory;
// - the transfer size of the page with gzip, without and with its fonts, and
//   with its service worker, manifest and icons.
//
// Input comes as real events through the browser's input pipeline (CDP, as
// Playwright sends it).
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

import { kEngine } from '../tests/web/Browser.mjs';
import { serveFolder } from '../tests/web/StaticServer.mjs';
import { clientBox, holdLastNode, installTiming, ms, openTimedPage, statistics } from './WebTiming.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..');
const appDir = process.argv[2] ?? join(kSource, 'build', 'web', 'app');
const dragSteps = Number(process.argv[3] ?? 10000);
const kTimedFrames = 300;

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

// The page (html, script, module), its fonts, and what makes it an
// installable app that works offline (the service worker, the manifest and
// its icons), each in gzip bytes.
function transferSizes() {
  let page = 0;
  let fonts = 0;
  let installable = 0;
  const rows = [];
  for (const path of files(appDir)) {
    const name = relative(appDir, path);
    if (!/\.(html|js|wasm|css|ttf|woff2?|otf|png|svg|ico|json|webmanifest)$/.test(name)) {
      continue;
    }
    const raw = readFileSync(path);
    const gzip = gzipSync(raw, { level: 9 }).length;
    rows.push(`  ${name.padEnd(40)} ${String(raw.length).padStart(9)} B  gzip ${String(gzip).padStart(8)} B`);
    if (/\.(ttf|woff2?|otf)$/.test(name)) {
      fonts += gzip;
    } else if (/^(service-worker\.js|.*\.webmanifest|icons\/.*)$/.test(name)) {
      installable += gzip;
    } else {
      page += gzip;
    }
  }
  return { rows, page, fonts, installable };
}

function report(name, samples) {
  const handler = statistics(samples.map((s) => s.handled - s.start));
  const frame = statistics(samples.map((s) => s.presented - s.start));
  const delay = statistics(samples.map((s) => s.start - s.created));
  console.log(
    `${name.padEnd(24)} redraw (handlers) median ${ms(handler.median)} ms  p90 ${ms(handler.p90)} ms | ` +
      `to presented frame median ${ms(frame.median)} ms  p90 ${ms(frame.p90)} ms | ` +
      `browser's delay before it median ${ms(delay.median)} ms  (${samples.length} frames)`,
  );
  return { handler, frame };
}

async function memory(page, cdp) {
  await cdp.send('HeapProfiler.collectGarbage');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const heap = metrics.find((m) => m.name === 'JSHeapUsedSize')?.value ?? NaN;
  const wasm = await page.evaluate(
    () => globalThis.Module?.HEAP8?.buffer.byteLength ?? globalThis.wasmMemory?.buffer.byteLength ?? NaN,
  );
  return { heap, wasm };
}

const sizes = transferSizes();
console.log(`== transfer size of ${appDir} (gzip -9)`);
sizes.rows.forEach((row) => console.log(row));
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
console.log(
  `page without fonts: ${kib(sizes.page)}; with fonts: ${kib(sizes.page + sizes.fonts)}; ` +
    `with fonts, service worker, manifest and icons: ${kib(sizes.page + sizes.fonts + sizes.installable)} ` +
    `(those three ${kib(sizes.installable)})`,
);

if (kEngine !== 'chromium') {
  throw new Error('the memory figures come from Chromium\'s DevTools protocol: unset POLYKURV_BROWSER');
}
const server = await serveFolder(appDir);
const { browser, page, frames, loadMs } = await openTimedPage(`${server.url}Polykurv.html`);
try {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  console.log(`\n== ${await browser.version()}, viewport 1920 x 1080; page running after ${loadMs} ms`);

  const box = await clientBox(page);
  console.log(`client area ${box.width} x ${box.height}`);

  // Full redraws: "&rechne" by its key, one frame at a time.
  await installTiming(page, 'keydown');
  const rechne = [];
  for (let i = 0; i < kTimedFrames; ++i) {
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'r', code: 'KeyR', text: 'r', windowsVirtualKeyCode: 82 });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'r', code: 'KeyR', windowsVirtualKeyCode: 82 });
    rechne.push(...(await frames.next()));
  }
  const full = report('full redraw ("rechne")', rechne.slice(10));

  // Drag steps: the left button held on the last node, which follows the
  // pointer up and down by a pixel.
  await installTiming(page, 'pointermove');
  const held = await holdLastNode(page, box);
  await frames.next();
  const drag = [];
  for (let i = 0; i < kTimedFrames; ++i) {
    await held.step(i);
    drag.push(...(await frames.next()));
  }
  const step = report('drag step', drag.slice(10));

  // Memory over many drag steps, sent back to back, with the timing off.
  await page.evaluate(() => (window.__bench.off = true));
  const before = await memory(page, cdp);
  const sampleEvery = Math.max(1, Math.floor(dragSteps / 10));
  const series = [];
  const dragStart = Date.now();
  for (let i = 0; i < dragSteps; ++i) {
    await held.step(i);
    if ((i + 1) % sampleEvery === 0) {
      series.push(await memory(page, cdp));
    }
  }
  const dragMs = Date.now() - dragStart;
  await held.release();
  const after = series[series.length - 1];
  const mib = (v) => (v / 1048576).toFixed(2);
  console.log(`\n== memory over ${dragSteps} drag steps (sent in ${(dragMs / 1000).toFixed(1)} s)`);
  console.log(`JS heap used after GC: ${mib(before.heap)} MiB before, ${series.map((m) => mib(m.heap)).join(', ')} MiB`);
  console.log(`WebAssembly memory:    ${mib(before.wasm)} MiB before, ${series.map((m) => mib(m.wasm)).join(', ')} MiB`);
  console.log(`growth: JS heap ${((after.heap - before.heap) / 1024).toFixed(1)} KiB, WebAssembly ${((after.wasm - before.wasm) / 1024).toFixed(1)} KiB`);
  console.log(
    `\nsummary: full redraw ${full.handler.median.toFixed(2)} ms (frame ${full.frame.median.toFixed(2)} ms), ` +
      `drag step ${step.handler.median.toFixed(2)} ms (frame ${step.frame.median.toFixed(2)} ms, budget 16.7 ms at 60 Hz)`,
  );
} finally {
  await browser.close();
  await server.close();
}
