// The tail of the drag's frame times, in Debian's headless Chromium or
// Firefox ESR (POLYKURV_BROWSER) at 1920 x 1080:
//
//   node bench/WebDragTail.mjs [APP_DIR] [STEPS]
//                         (default build/web/app and 2000; bench/tail.sh runs it)
//
// STEPS drag steps (the left button held on the last node, which follows the
// pointer up and down by a pixel), each sent once the frame of the one before
// has been presented.  For each, the time from the pointer event's arrival at
// the page to the presented frame that shows it, as bench/WebBench.mjs
// measures it: median, p95, p99 and the largest, and how many frames missed
// their 60 Hz slot (came later than 1/60 s after their event).  Beside them,
// the processor time per step that the browser's processes spent, by kind
// of process, and the machine's load average, as other work on the machine
// shows in the tail first.
import { readdirSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { kEngine } from '../tests/web/Browser.mjs';
import { serveFolder } from '../tests/web/StaticServer.mjs';
import { clientBox, holdLastNode, installTiming, ms, openTimedPage, statistics } from './WebTiming.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..');
const appDir = process.argv[2] ?? join(kSource, 'build', 'web', 'app');
const steps = Number(process.argv[3] ?? 2000);
const kSlotMs = 1000 / 60;
const kTicksPerMs = 100 / 1000;  // USER_HZ

const load = () => loadavg().map((v) => v.toFixed(2)).join(' ');

// The processor time (ms) of `root` and every process below it, by kind:
// Chromium's --type, Firefox's child process type, else "main".
function processorTime(root) {
  const children = new Map();
  for (const entry of listProcesses()) {
    if (!children.has(entry.ppid)) children.set(entry.ppid, []);
    children.get(entry.ppid).push(entry.pid);
  }
  const kinds = {};
  const visit = (pid) => {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      // Chromium writes its children's command lines over with one string.
      const args = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split(/[\0 ]/).filter(Boolean);
      const type = args.find((a) => a.startsWith('--type='))?.slice(7) ??
        (args.includes('-contentproc') ? args[args.length - 1] : 'main');
      kinds[type] = (kinds[type] ?? 0) + (Number(fields[11]) + Number(fields[12])) / kTicksPerMs;
    } catch {
      // ended meanwhile
    }
    (children.get(pid) ?? []).forEach(visit);
  };
  visit(root);
  return kinds;
}

function listProcesses() {
  const entries = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      entries.push({ pid: Number(name), ppid: Number(stat.split(') ')[1].split(' ')[1]) });
    } catch {
      // ended meanwhile
    }
  }
  return entries;
}

const server = await serveFolder(appDir);
const { browser, page, frames } = await openTimedPage(`${server.url}Polykurv.html`);
try {
  await page.keyboard.press('r');
  const box = await clientBox(page);
  await installTiming(page, 'pointermove');
  const held = await holdLastNode(page, box);
  await frames.next();

  const loadBefore = load();
  const times = [];
  let before = {};
  // A few steps first, which the page's first frames of the drag may slow.
  for (let i = -20; i < steps; ++i) {
    if (i === 0) before = processorTime(browser.process().pid);
    await held.step(i);
    const samples = await frames.next();
    if (i >= 0) {
      times.push(...samples.map((s) => s.presented - s.start));
    }
  }
  const after = processorTime(browser.process().pid);
  await held.release();
  const s = statistics(times);
  const missed = times.filter((f) => f > kSlotMs).length;
  console.log(`== web: ${times.length} drag steps in ${kEngine} ${await browser.version()}, client area ${box.width} x ${box.height}`);
  console.log(
    `pointer event to presented frame: median ${ms(s.median)} ms  p95 ${ms(s.p95)} ms  p99 ${ms(s.p99)} ms  ` +
      `max ${ms(s.max)} ms; ${missed} of ${times.length} frames missed their 60 Hz slot (${kSlotMs.toFixed(1)} ms)`,
  );
  const perStep = Object.entries(after)
    .map(([kind, t]) => [kind, (t - (before[kind] ?? 0)) / steps])
    .filter(([, t]) => t >= 0.05)
    .sort((a, b) => b[1] - a[1]);
  const total = perStep.reduce((sum, [, t]) => sum + t, 0);
  console.log(
    `browser's processor time per step: ${total.toFixed(1)} ms (${perStep.map(([k, t]) => `${k} ${t.toFixed(1)}`).join(', ')})`,
  );
  console.log(`load average (1, 5, 15 min): ${loadBefore} before, ${load()} after`);
  // For bench/tail.sh's table.
  console.log(`tail: ${[s.median, s.p95, s.p99].map((v) => v.toFixed(2)).join(' ')} ${missed} ${total.toFixed(1)}`);
} finally {
  await browser.close();
  await server.close();
}
