// The keys with Ctrl that the page takes from the browser, in Debian's
// headless Chromium or Firefox ESR: Ctrl+C puts the plot box's picture and
// the numbers on the clipboard, read back by the page as a pasting program
// would, and Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo on the screen.
//
//   node ClipboardWeb.test.mjs       (the page from POLYKURV_WEB_APP, by
//                                     default build/web/app)
//
// The clipboard is the browser's, one for all its tabs: the tests run one at
// a time.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { isChromium, launchBrowser } from './Browser.mjs';
import { plotFaults } from './Checks.mjs';
import { inButtonZone, interpolate, kDefaultNodes } from './ExpectedPlot.mjs';
import { Image } from './Image.mjs';
import { patience, PolykurvPage } from './PolykurvPage.mjs';
import { serveFolder } from './StaticServer.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kApp = process.env.POLYKURV_WEB_APP ?? join(kSource, 'build', 'web', 'app');

// The numbers of the default nodes as the program writes them.
// The third node from the left, which "3" selects.
const kThird = [...kDefaultNodes].sort((a, b) => a.x - b.x)[2];

const kDefaultText =
  'Knoten von links nach rechts:\r\nNr.\tx\ty\r\n1\t-3,0000\t4,0000\r\n2\t-0,5000\t-7,6000\r\n' +
  '3\t0,0000\t-8,0000\r\n4\t2,0000\t-4,0000\r\n5\t4,0000\t9,0000\r\n\r\nInterpolationspolynom:\r\n' +
  'p(x) = 0,00473016\u00b7x^4 - 0,0249048\u00b7x^3 + 1,14198\u00b7x^2 - 0,22219\u00b7x - 8\r\nGrad 4\r\n';

const kTextOnlyLater = 'Nur die Zahlen kopiert: der Browser gibt die Zwischenablage f\u00fcr Bilder nicht frei.';
const kTextOnlyAtOnce = 'Nur die Zahlen kopiert: das Bild nimmt die Zwischenablage hier nicht an.';

let browser;
let server;

before(async () => {
  if (!existsSync(join(kApp, 'Polykurv.html'))) {
    throw new Error(`no page at ${kApp}/Polykurv.html: build the web preset first`);
  }
  server = await serveFolder(kApp);
  // Firefox lets a test read the clipboard without a user's paste only so.
  browser = await launchBrowser({ 'dom.events.testing.asyncClipboard': true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function withPolykurv(t, body) {
  const session = await PolykurvPage.open(browser, `${server.url}Polykurv.html`, {});
  try {
    await body(session);
  } catch (error) {
    const base = await session.saveDiagnostics(t.fullName ?? t.name);
    error.message += `\n(screenshot and page log: ${base}.png, .log)`;
    throw error;
  } finally {
    await session.close();
  }
}

// Whether the next key press but for the modifiers' own reaching the window
// had its default action cancelled by the page; the listener comes after
// the page's own.
async function watchDefault(session) {
  await session.page.evaluate(() => {
    window.__prevented = undefined;
    const watch = (e) => {
      if (!['Control', 'Shift'].includes(e.key)) {
        window.__prevented = e.defaultPrevented;
        window.removeEventListener('keydown', watch, true);
      }
    };
    window.addEventListener('keydown', watch, true);
  });
  return () => session.page.evaluate(() => window.__prevented);
}

// Records what the live region announces from now on.
async function listen(session) {
  await session.page.evaluate(() => {
    window.__announced = [];
    new MutationObserver((changes) => {
      for (const change of changes) {
        change.addedNodes.forEach((n) => window.__announced.push(n.textContent));
      }
    }).observe(document.getElementById('announcements'), { childList: true });
  });
}

function announced(session) {
  return session.page.evaluate(() => window.__announced);
}

async function waitForAnnouncement(session, sentence) {
  await session.page.waitForFunction((s) => window.__announced.includes(s), { timeout: patience(5000) }, sentence);
}

// What the clipboard holds once it holds text (allowClipboard leaves it
// empty): its types, the text, and
// the PNG image as base64 where there is one.
function readClipboard(session) {
  return session.page.evaluate(async (timeout) => {
    const until = performance.now() + timeout;
    for (;;) {
      try {
        const items = await navigator.clipboard.read();
        if (items.length > 0 && items[0].types.includes('text/plain')) {
          const item = items[0];
          const text = await (await item.getType('text/plain')).text();
          if (text === '') throw new Error('the clipboard holds no text');
          let png = null;
          if (item.types.includes('image/png')) {
            const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
            png = btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''));
          }
          return { types: item.types, text, png };
        }
      } catch (error) {
        if (performance.now() > until) throw error;
      }
      if (performance.now() > until) throw new Error('nothing on the clipboard');
      await new Promise((r) => setTimeout(r, 25));
    }
  }, patience(5000));
}

// The pixels of `part` that differ from the client area's `whole` from
// (left, top) on, within the plot box `within` (a plot) where given.  The
// buttons are page elements over the canvas, in the screenshot but not in
// the canvas's picture.
function differences(part, whole, left, top, within = null) {
  const outside = (x, y) => within && (x < within.left - 1 || x > within.right + 1 || y < within.top - 1 || y > within.bottom + 1);
  let count = 0;
  for (let y = 0; y < part.height; ++y) {
    for (let x = 0; x < part.width; ++x) {
      if (!inButtonZone({ x: left + x, y: top + y }) && !outside(left + x, top + y)) {
        count += part.at(x, y) !== whole.at(left + x, top + y) ? 1 : 0;
      }
    }
  }
  return count;
}

// Lets the page of `session` read the clipboard, and write it where `write`
// (in Chromium; Firefox reads and writes by its testing preference), and
// empties it of what a test before left there.
async function allowClipboard(session, write) {
  const origin = new URL(server.url).origin;
  if (isChromium) {
    await session.context.overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  await session.page.evaluate(() => navigator.clipboard.writeText(''));
  if (isChromium && !write) {
    await session.context.overridePermissions(origin, ['clipboard-read']);
  }
}

// "rechne", then "3": resolves to the plot without and with the third node
// selected.
async function rechneAndSelect(session) {
  const plain = await session.changeBy(() => session.key('r'));
  assert.deepEqual(plotFaults(plain, await session.plot(), kDefaultNodes), []);
  const selected = await session.changeBy(() => session.key('3'));
  return { plain, selected };
}

describe('Ctrl+C, Ctrl+Z and Ctrl+Y in the page', { concurrency: 1 }, () => {
  // Headless Firefox takes the image and the text, and keeps only the text
  // on its clipboard: there the picture cannot be read back.
  test('Ctrl+C copies the plot box without the selection, and the numbers', async (t) => {
    await withPolykurv(t, async (s) => {
      await allowClipboard(s, true);
      const { plain, selected } = await rechneAndSelect(s);
      const plot = await s.plot();
      await listen(s);
      await s.key('Control+c');
      const pasted = await readClipboard(s);
      assert.equal(pasted.text, kDefaultText);
      if (isChromium) {
        assert.deepEqual(pasted.types.toSorted(), ['image/png', 'text/plain']);
        const picture = Image.fromPng(Buffer.from(pasted.png, 'base64'));
        // The frame's bold lines reach as far beyond it on every side.
        const reach = (picture.width - (plot.right - plot.left + 1)) / 2;
        assert.ok(reach >= 0 && reach <= 2, `${picture.width} pixels wide`);
        assert.equal(picture.height, plot.bottom - plot.top + 1 + 2 * reach);
        assert.equal(differences(picture, plain, plot.left - reach, plot.top - reach), 0,
          'the picture is not the plot box without the selection');
      }
      // The window shows the selection again.
      const again = await s.settle();
      assert.ok(plot.hasSelectionMark(again, kThird), 'no selection after the copy');
      assert.equal(differences(again, selected, 0, 0, plot), 0);
      assert.deepEqual(await announced(s), ['Bild und Zahlen kopiert.']);
    });
  });

  // Chromium with the permission to write the clipboard denied refuses the
  // picture after the key; the copy command still takes the text.  No test
  // can make Firefox refuse the picture alone: it takes both (above).
  test('where the browser refuses the picture later, the numbers go alone and the page says so', { skip: !isChromium }, async (t) => {
    await withPolykurv(t, async (s) => {
      await allowClipboard(s, false);
      await rechneAndSelect(s);
      await listen(s);
      await s.key('Control+c');
      await waitForAnnouncement(s, kTextOnlyLater);
      const pasted = await readClipboard(s);
      assert.deepEqual(pasted.types, ['text/plain']);
      assert.equal(pasted.text, kDefaultText);
      assert.deepEqual(await announced(s), ['Bild und Zahlen kopiert.', kTextOnlyLater]);
    });
  });

  // As in a browser without image clipboards (no ClipboardItem): the
  // program hears at once that only the text was taken.
  test('where the browser has no image clipboard, the numbers go alone and the program says so', async (t) => {
    await withPolykurv(t, async (s) => {
      await allowClipboard(s, true);
      await s.page.evaluate(() => { delete window.ClipboardItem; });
      await rechneAndSelect(s);
      await listen(s);
      await s.key('Control+c');
      await waitForAnnouncement(s, kTextOnlyAtOnce);
      const pasted = await readClipboard(s);
      assert.deepEqual(pasted.types, ['text/plain']);
      assert.equal(pasted.text, kDefaultText);
      await s.settle();
      assert.deepEqual(await announced(s), [kTextOnlyAtOnce]);
    });
  });

  // The program's undo and redo, on the screen; the browser keeps its other
  // keys with Ctrl.
  test('Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo; other keys with Ctrl stay the browser\'s', async (t) => {
    await withPolykurv(t, async (s) => {
      await rechneAndSelect(s);
      const plot = await s.plot();
      const moved = kDefaultNodes.map((n) => (n === kThird ? { x: n.x + 1, y: n.y } : n));
      const movedImage = await s.changeBy(() => s.key('Control+Shift+ArrowRight'));
      assert.deepEqual(plotFaults(movedImage, plot, moved), []);
      const steps = [
        ['Control+z', kDefaultNodes, kThird],
        ['Control+y', moved, moved[kDefaultNodes.indexOf(kThird)]],
        ['Control+z', kDefaultNodes, kThird],
        ['Control+Shift+z', moved, moved[kDefaultNodes.indexOf(kThird)]],
      ];
      for (const [keys, nodes, selected] of steps) {
        const image = await s.changeBy(() => s.key(keys));
        assert.deepEqual(plotFaults(image, plot, nodes), [], keys);
        assert.ok(plot.hasSelectionMark(image, selected), `${keys}: the node stays selected`);
      }
      for (const [keys, program] of [['Control+z', true], ['Control+a', false], ['Control+Shift+c', false]]) {
        const prevented = await watchDefault(s);
        await s.key(keys);
        assert.equal(await prevented(), program, keys);
      }
    });
  });
});
