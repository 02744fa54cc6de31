// End-to-end tests of the web build: the real page in Debian's headless
// Chromium or Firefox ESR (POLYKURV_BROWSER, Browser.mjs), driven by
// puppeteer-core with real mouse, keyboard and touch events, and checked in
// real screenshots of the client area against the plot worked out
// independently from the gestures made.
//
//   node PolykurvWeb.test.mjs        (the page from POLYKURV_WEB_APP, by
//                                     default build/web/app)
//
// One browser serves every test; each test has a browser context of its
// own, and several run at once.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { isChromium, launchBrowser } from './Browser.mjs';
import { noPlotFaults, plotFaults, sharpnessFaults } from './Checks.mjs';
import { ExpectedPlot, interpolate, kDefaultNodes } from './ExpectedPlot.mjs';
import { kViewport, patience, PolykurvPage, sleep } from './PolykurvPage.mjs';
import { kDefaultPolynomBox, kPolynomTitle, staticTexts } from './PolynomBox.mjs';
import { serveFolder } from './StaticServer.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kApp = process.env.POLYKURV_WEB_APP ?? join(kSource, 'build', 'web', 'app');
const kInfoTitle = 'Info über Polykurv';
const kHelpError = 'Die Hilfe konnte nicht aufgerufen werden.';

let browser;
let server;

before(async () => {
  if (!existsSync(join(kApp, 'Polykurv.html'))) {
    throw new Error(`no page at ${kApp}/Polykurv.html: build the web preset first`);
  }
  server = await serveFolder(kApp);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// Runs `body` with a fresh Polykurv page in a browser context of its own,
// with `options` as for PolykurvPage.newContext.  (Tabs of one context
// would hide each other, and a hidden page draws no frames.)  On failure it
// keeps a screenshot of the page and its console beside the test's output.
async function withPolykurv(t, options, body) {
  const session = await PolykurvPage.open(browser, `${server.url}Polykurv.html`, options ?? {});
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

function expectPlot(image, plot, nodes) {
  assert.deepEqual(plotFaults(image, plot, nodes), []);
}

// Presses "&rechne" by its key and returns the plot it drew.
async function rechne(session) {
  const image = await session.changeBy(() => session.key('r'));
  expectPlot(image, await session.plot(), kDefaultNodes);
  return image;
}

function button(session, name) {
  return session.role('button', name);
}

// Whether the next event of `type` reaching the window had its default
// action (a browser menu, the browser's help) cancelled by the page.  The
// listener comes after the page's own on the window, in the capture phase,
// so that it sees the event even where the page stops it there.
async function watchDefault(session, type) {
  await session.page.evaluate((t) => {
    window.__polykurvDefault = window.__polykurvDefault ?? {};
    window.addEventListener(t, (e) => (window.__polykurvDefault[t] = e.defaultPrevented), { once: true, capture: true });
  }, type);
  return () => session.page.evaluate((t) => window.__polykurvDefault[t], type);
}

// A path of move events `step` pixels apart, from `from` to `to`.
function steps(from, to, step = 8) {
  const n = Math.max(1, Math.ceil(Math.hypot(to.x - from.x, to.y - from.y) / step));
  return Array.from({ length: n + 1 }, (_, k) => ({
    x: Math.round(from.x + ((to.x - from.x) * k) / n),
    y: Math.round(from.y + ((to.y - from.y) * k) / n),
  }));
}

// Where a drag along `path` leaves its node: at the last point strictly
// inside the frame.
function lastInside(path, plot) {
  return plot.toPlot(path.findLast((p) => plot.inside(p)));
}

// Firefox runs one test at a time: with other windows of it busy beside
// one, the two presses of a double-click sent over WebDriver BiDi have been
// seen to reach the page as two single clicks.
const kConcurrency = Number(process.env.POLYKURV_WEB_CONCURRENCY ?? (isChromium ? 4 : 1));

describe('Polykurv in the browser', { concurrency: kConcurrency }, () => {
  test('starts with its caption, two buttons and no plot', async (t) => {
    await withPolykurv(t, null, async (s) => {
      assert.equal(await s.page.title(), 'Polykurv');
      // The client area fills the viewport's width and all of its height
      // but for a title bar.
      const box = await s.clientBox();
      // Laid out in dialog units of the font's cell, as on the desktop
      // (whose scenarios press the buttons at their centres, 43,28 and
      // 43,62): a cell a pixel lower or higher moves them.
      for (const [name, expected] of [['rechne', [11, 11, 65, 34]], ['beenden', [11, 46, 65, 33]]]) {
        assert.ok(await button(s, name).isVisible(), `no button "${name}"`);
        const b = await button(s, name).boundingBox();
        assert.deepEqual([b.x - box.x, b.y - box.y, b.width, b.height], expected, `button "${name}"`);
      }
      assert.equal(box.width, kViewport.width);
      assert.ok(box.height > kViewport.height - 60 && box.y + box.height <= kViewport.height, `client area ${JSON.stringify(box)}`);
      assert.deepEqual(noPlotFaults(await s.settle(), await s.plot()), []);
    });
  });

  for (const [name, act] of [
    ['click', (s) => button(s, 'rechne').click()],
    ['R', (s) => s.key('r')],
    ['Alt+R', (s) => s.key('Alt+r')],
    // The focus starts on "&rechne".
    ['Enter', (s) => s.key('Enter')],
  ]) {
    test(`"rechne" by ${name} draws the default plot`, async (t) => {
      await withPolykurv(t, null, async (s) => {
        expectPlot(await s.changeBy(() => act(s)), await s.plot(), kDefaultNodes);
      });
    });
  }

  test('a double-click adds a node at the pointer', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      // Close above the curve, so that the new curve stays on the plot.
      const at = plot.toPixel(-1.7, interpolate(kDefaultNodes, -1.7) + 2.0);
      const image = await s.changeBy(() => s.doubleClick(at));
      expectPlot(image, plot, [...kDefaultNodes, plot.toPlot(at)]);
      assert.ok(ExpectedPlot.hasMarkerAt(image, at));
    });
  });

  // The browser counts the clicks on the system's clock: a page busy
  // between the two presses gets them late, and still as a double click.
  test('a double-click reaching a busy page late adds a node', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      const at = plot.toPixel(1.3, interpolate(kDefaultNodes, 1.3) + 2.0);
      const image = await s.changeBy(() => s.doubleClick(at, 800));
      expectPlot(image, plot, [...kDefaultNodes, plot.toPlot(at)]);
    });
  });

  test('a right click deletes the nearest node, without the browser menu', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      const victim = plot.marker(kDefaultNodes[1]);
      const menuCancelled = await watchDefault(s, 'contextmenu');
      // A little off the node: the nearest node within the radius goes.
      const image = await s.changeBy(() => s.click({ x: victim.x + 2, y: victim.y - 3 }, 'right'));
      expectPlot(image, plot, kDefaultNodes.filter((_, n) => n !== 1));
      assert.ok(ExpectedPlot.lacksMarkerAt(image, victim));
      assert.equal(await menuCancelled(), true, 'the browser may show its context menu');
    });
  });

  // Only the left button presses a button: a right or a middle click on
  // "beenden" leaves the program running, one on "rechne" keeps the node
  // the user moved, and neither opens the window menu.  The moved node is
  // dragged a little further after each click; the page's events are taken
  // in order, so once that shows the click before it has been handled.
  test('only the left button presses a button', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      const nodes = [...kDefaultNodes];
      let node = plot.marker(nodes[4]);
      const dragDown = async (units) => {
        const to = { x: node.x, y: node.y + units * plot.unitY };
        await s.drag(steps(node, to));
        nodes[4] = plot.toPlot(to);
        node = to;
        expectPlot(await s.settle(), plot, nodes);
      };
      await dragDown(2);
      for (const name of ['beenden', 'rechne']) {
        for (const mouse of ['right', 'middle']) {
          await button(s, name).click({ button: mouse });
          await dragDown(1);
          assert.equal(await s.state(), 'running', `a ${mouse} click on "${name}" ended the program`);
          assert.equal(await s.role('menu').isVisible(), false, `a ${mouse} click on "${name}" opened a menu`);
        }
      }
    });
  });

  test('dragging moves the node', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      const from = plot.marker(kDefaultNodes[4]);
      const to = { x: from.x - Math.trunc(plot.unitX / 2) - 3, y: from.y - 4 * plot.unitY - 3 };
      await s.drag(steps(from, to));
      const image = await s.settle();
      const nodes = [...kDefaultNodes];
      nodes[4] = plot.toPlot(to);
      expectPlot(image, plot, nodes);
      assert.ok(ExpectedPlot.hasMarkerAt(image, to));
      assert.ok(ExpectedPlot.lacksMarkerAt(image, from));
    });
  });

  // The pointer is captured: a drag that leaves the page goes on when it
  // comes back, and a release outside ends it.
  test('a drag leaves the canvas and comes back', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      const box = await s.clientBox();
      const from = plot.marker(kDefaultNodes[4]);
      const topInside = { x: from.x, y: plot.top + 1 };
      // Up past the frame and out of the viewport, where the node stays at
      // its last place inside, then back down to it and on.  WebDriver BiDi
      // moves the pointer only within the viewport: in Firefox the drag
      // leaves the client area for the title bar above it.
      const out = { x: from.x, y: isChromium ? -box.y - 20 : -box.y };
      const to = { x: from.x - plot.unitX, y: plot.top + 3 * plot.unitY };
      await s.drag([...steps(from, out), ...steps(out, topInside), ...steps(topInside, to)]);
      const nodes = [...kDefaultNodes];
      nodes[4] = plot.toPlot(to);
      const image = await s.settle();
      expectPlot(image, plot, nodes);

      // Released outside: the drag has ended, and moving back over the
      // nodes without a button changes nothing.
      // (Down a little, then out below the page in one step; in Firefox out
      // to the title bar.)
      const start = plot.marker(nodes[3]);
      const down = steps(start, { x: start.x, y: start.y + 2 * plot.unitY });
      await s.drag([...down, { x: start.x, y: isChromium ? box.height + 20 : -box.y }]);
      nodes[3] = lastInside(down, plot);
      const released = await s.settle();
      expectPlot(released, plot, nodes);
      for (const node of nodes) {
        const m = plot.marker(node);
        await s.page.mouse.move(box.x + m.x + 5, box.y + m.y + 5, { steps: 3 });
      }
      assert.equal((await s.settle()).differingPixels(released), 0, 'a move without a button changed the plot');
    });
  });

  // Every edit by keyboard, through a selected node, which the plot marks:
  // a digit selects, Ctrl with the arrows moves (with Shift by a grid
  // line), "+" and Insert add a node on the curve in the widest gap, Delete
  // and "-" delete.  Plain arrows still move the focus, and Ctrl's arrows
  // do not: Enter then presses "rechne" again.
  test('the keyboard selects, moves, adds and deletes nodes', async (t) => {
    await withPolykurv(t, null, async (s) => {
      const start = await s.settle();
      for (const key of ['3', 'Control+ArrowRight', '+', 'Delete']) {
        await s.key(key);
      }
      assert.equal((await s.settle()).differingPixels(start), 0, 'a key before "rechne" changed the picture');
      await rechne(s);
      const plot = await s.plot();
      const nodes = kDefaultNodes.map((n) => ({ ...n }));
      let image = await s.changeBy(() => s.key('3'));
      expectPlot(image, plot, nodes);
      assert.ok(plot.hasSelectionMark(image, nodes[2]), 'no mark on node 3');

      image = await s.changeBy(() => s.key('Control+ArrowRight'));
      assert.ok(plot.lacksSelectionMark(image, nodes[2]));
      nodes[2] = { x: 0.1, y: -8.0 };
      expectPlot(image, plot, nodes);
      assert.ok(plot.hasSelectionMark(image, nodes[2]), 'the mark did not follow');
      await s.changeBy(() => s.key('Control+ArrowUp'));
      image = await s.changeBy(() => s.key('Control+Shift+ArrowUp'));
      nodes[2] = { x: 0.1, y: -8.0 + 0.5 + 1.0 };
      expectPlot(image, plot, nodes);
      assert.ok(plot.hasSelectionMark(image, nodes[2]));

      // "+" between -3 and -0.5, the widest gap, on the curve, which stays as
      // it was; Insert later between 2 and 4.
      const added = { x: -1.75, y: interpolate(nodes, -1.75) };
      image = await s.changeBy(() => s.key('+'));
      expectPlot(image, plot, [...nodes, added]);
      assert.ok(plot.hasSelectionMark(image, added), 'the new node is not selected');
      image = await s.changeBy(() => s.key('Delete'));
      expectPlot(image, plot, nodes);
      assert.ok(plot.hasSelectionMark(image, nodes[0]), 'the left neighbour is not selected');
      image = await s.changeBy(() => s.key('-'));
      nodes.shift();
      expectPlot(image, plot, nodes);
      assert.ok(plot.hasSelectionMark(image, nodes[0]));
      image = await s.changeBy(() => s.key('Insert'));
      nodes.push({ x: 3.0, y: interpolate(nodes, 3.0) });
      expectPlot(image, plot, nodes);
      assert.ok(plot.hasSelectionMark(image, nodes.at(-1)));

      image = await s.changeBy(() => s.key('Enter'));
      expectPlot(image, plot, kDefaultNodes);
      assert.ok(plot.lacksSelectionMark(image, nodes.at(-1)));
      assert.equal(await s.state(), 'running');
    });
  });

  test('gestures before "rechne" change nothing', async (t) => {
    await withPolykurv(t, null, async (s) => {
      const plot = await s.plot();
      const centre = { x: plot.originX + Math.trunc(plot.unitX / 2), y: plot.originY + Math.trunc(plot.unitY / 2) };
      const start = await s.settle();
      for (const [name, act] of [
        ['double-click', () => s.doubleClick(centre)],
        ['right click', () => s.click(centre, 'right')],
        ['drag', () => s.drag(steps(centre, { x: centre.x + 40, y: centre.y + 30 }))],
      ]) {
        await act();
        assert.equal((await s.settle()).differingPixels(start), 0, `the ${name} changed the picture`);
      }
      // Nothing was stored either: "&rechne" draws the five default nodes.
      await rechne(s);
    });
  });

  test('refused gestures on the plot change nothing', async (t) => {
    await withPolykurv(t, null, async (s) => {
      const plotted = await rechne(s);
      const plot = await s.plot();
      const node = plot.marker(kDefaultNodes[3]);
      const empty = plot.toPixel(-2.5, -17.5);
      for (const [name, act] of [
        ['double-click on the frame line', () => s.doubleClick({ x: plot.left, y: plot.originY - 3 * plot.unitY })],
        ['double-click outside the frame', () => s.doubleClick({ x: plot.right + 10, y: plot.originY - 3 * plot.unitY })],
        ['double-click on a node', () => s.doubleClick(plot.toPixel(kDefaultNodes[3].x, kDefaultNodes[3].y + 3))],
        ['right click far from every node', () => s.click(empty, 'right')],
        ['right click outside the frame', () => s.click({ x: plot.left - 5, y: node.y }, 'right')],
        ['drag far from every node', () => s.drag(steps(empty, { x: empty.x + 50, y: empty.y - 20 }))],
        ['move without a button', () => s.page.mouse.move(node.x + 200, node.y + 100, { steps: 5 })],
      ]) {
        await act();
        assert.equal((await s.settle()).differingPixels(plotted), 0, `the ${name} changed the picture`);
      }
    });
  });

  test('nodes stay between 2 and 9', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      // On the curve, so that it stays near where it was.
      const nodes = [...kDefaultNodes];
      for (const x of [-4.0, -2.0, 1.0, 3.0]) {
        const at = plot.toPixel(x, interpolate(kDefaultNodes, x));
        await s.changeBy(() => s.doubleClick(at));
        nodes.push(plot.toPlot(at));
      }
      const nine = await s.settle();
      expectPlot(nine, plot, nodes);
      await s.doubleClick(plot.toPixel(0.5, interpolate(nodes, 0.5)));
      assert.equal((await s.settle()).differingPixels(nine), 0, 'a tenth node was added');

      while (nodes.length > 2) {
        const victim = nodes.shift();
        await s.changeBy(() => s.click(plot.marker(victim), 'right'));
      }
      const two = await s.settle();
      expectPlot(two, plot, nodes);
      await s.click(plot.marker(nodes[0]), 'right');
      assert.equal((await s.settle()).differingPixels(two), 0, 'fewer than two nodes are left');
    });
  });

  for (const [name, act] of [
    ['clicking "beenden"', (s) => button(s, 'beenden').click()],
    ['B', (s) => s.key('b')],
    ['Alt+B', (s) => s.key('Alt+b')],
    ['Escape', (s) => s.key('Escape')],
    ['Tab and Enter', async (s) => {
      await s.key('Tab');
      await s.key('Enter');
    }],
    ['"Schließen" in the window menu', async (s) => {
      await s.page.locator('#sysmenu').click();
      await s.role('menuitem', 'Schließen').click();
    }],
    ['the title bar\'s close button "Schließen"', (s) => s.role('button', 'Schließen').click()],
  ]) {
    test(`${name} ends the program`, async (t) => {
      await withPolykurv(t, null, async (s) => {
        await rechne(s);
        await act(s);
        await s.waitForState('ended');
        assert.ok(await s.role('button').isVisible(), 'no button to start again');
      });
    });
  }

  test('the ended page starts Polykurv again', async (t) => {
    await withPolykurv(t, null, async (s) => {
      await rechne(s);
      await s.key('Escape');
      await s.waitForState('ended');
      await s.role('button').click();
      await s.waitForState('running', patience(20000));
      assert.deepEqual(noPlotFaults(await s.settle(), await s.plot()), []);
      await rechne(s);
    });
  });

  // WebDriver knows no Menu key: in Firefox Shift+F10 stands for it.
  for (const [name, open, skip] of [
    ['its icon button', (s) => s.page.locator('#sysmenu').click()],
    ['Shift+F10', (s) => s.key('Shift+F10')],
    ['the Menu key', (s) => s.key('ContextMenu'), !isChromium && 'WebDriver BiDi has no Menu key'],
    ['a middle click', (s) => s.click({ x: 200, y: 60 }, 'middle')],
  ]) {
    test(`the window menu by ${name} opens the info box over the plot`, { skip }, async (t) => {
      await withPolykurv(t, null, async (s) => {
        await rechne(s);
        const plot = await s.plot();
        // One node fewer than "&rechne" draws, so that a "&rechne" that
        // leaked through the info box would show.
        const edited = await s.changeBy(() => s.click(plot.marker(kDefaultNodes[2]), 'right'));
        const box = await s.clientBox();
        for (const close of ['Enter', 'Escape']) {
          await open(s);
          await s.role('menuitem', 'Schließen').waitFor();
          await s.role('menuitem', 'Info über Polykurv...').waitFor();
          await s.key('o');
          const info = s.role('dialog', kInfoTitle);
          await info.waitFor();
          assert.ok(await info.showsText('Polykurv Version 1.0'));
          assert.ok(await (await info.role('button', 'OK')).isVisible());
          // Centred over the main dialog, as on the desktop.
          const shown = await info.boundingBox();
          const dx = shown.x + shown.width / 2 - (box.x + box.width / 2);
          const dy = shown.y + shown.height / 2 - (box.y + box.height / 2);
          assert.ok(Math.abs(dx) < 20 && Math.abs(dy) < 40, `info box at ${JSON.stringify(shown)}`);
          // Modal: the main dialog's keys and the plot wait.
          await s.key('r');
          await s.doubleClick(plot.toPixel(-4.5, 15));
          await s.key(close);
          await info.waitFor({ state: 'hidden' });
          assert.equal((await s.settle()).differingPixels(edited), 0, `not the plot as before (closed by ${close})`);
        }
      });
    });
  }

  // The nodes and the polynomial in numbers, over the plot, on P and Alt+P;
  // "Kopieren" says in the status line what the clipboard took.
  for (const key of ['p', 'Alt+p']) {
    test(`${key} opens the box "Knoten und Polynom" with the nodes in numbers`, async (t) => {
      await withPolykurv(t, null, async (s) => {
        const plot = await rechne(s);
        await s.key(key);
        const box = s.role('dialog', kPolynomTitle);
        await box.waitFor();
        assert.deepEqual(await staticTexts(s), kDefaultPolynomBox);
        assert.ok(await (await box.role('button', 'OK')).isVisible());
        await (await box.role('button', 'Kopieren')).click();
        await s.page.waitForFunction((title) => {
          const statics = document.querySelectorAll(`[role="dialog"][aria-label="${title}"] .static`);
          return statics[statics.length - 1].textContent.includes('kopiert');
        }, { timeout: patience(5000) }, kPolynomTitle);
        await s.key('Escape');
        await box.waitFor({ state: 'hidden' });
        assert.equal((await s.settle()).differingPixels(plot), 0, 'not the plot as before');
      });
    });
  }

  test('F1 shows the help error box, not the browser\'s help', async (t) => {
    await withPolykurv(t, null, async (s) => {
      const plotted = await rechne(s);
      const helpCancelled = await watchDefault(s, 'keydown');
      let popups = 0;
      s.page.on('popup', () => ++popups);
      await s.key('F1');
      const box = s.role('alertdialog', 'Polykurv');
      await box.waitFor();
      assert.ok(await box.showsText(kHelpError));
      // The warning triangle, in the colour the desktop draws it in.
      const icon = await s.page.$eval('.messageicon', (e) => getComputedStyle(e).backgroundColor);
      assert.equal(icon, 'rgb(250, 210, 0)');
      assert.equal(await helpCancelled(), true, 'the browser may handle F1');
      assert.equal(popups, 0, 'a help page opened');
      await s.key('Enter');
      await box.waitFor({ state: 'hidden' });
      assert.equal((await s.settle()).differingPixels(plotted), 0);
      // The program goes on as before.
      await s.key('Escape');
      await s.waitForState('ended');
    });
  });

  // In a context of its own: a tab's new size may reach the other tabs of
  // its context.
  test('a resized viewport shows the plot for the new size', async (t) => {
    await withPolykurv(t, { viewport: kViewport }, async (s) => {
      await rechne(s);
      for (const viewport of [{ width: 640, height: 480 }, { width: 1024, height: 768 }]) {
        const image = await s.changeBy(() => s.resize(viewport));
        const box = await s.clientBox();
        assert.equal(box.width, viewport.width);
        assert.equal(image.width, viewport.width);
        expectPlot(image, new ExpectedPlot(box.width, box.height), kDefaultNodes);
      }
    });
  });

  test('at a device pixel ratio of 2 the same plot is drawn sharp at twice the pixels', async (t) => {
    await withPolykurv(t, { viewport: { width: 800, height: 600 }, deviceScaleFactor: 2 }, async (s) => {
      const image = await s.changeBy(() => s.key('r'));
      const box = await s.clientBox();
      assert.equal(image.width, 2 * box.width);
      assert.equal(image.height, 2 * box.height);
      const plot = await s.plot();
      expectPlot(image.sampled(2), plot, kDefaultNodes);
      assert.deepEqual(sharpnessFaults(image, plot, kDefaultNodes, 2), []);
      // Gestures come in logical pixels as well.
      const at = plot.toPixel(1.0, interpolate(kDefaultNodes, 1.0) + 3.0);
      const added = await s.changeBy(() => s.doubleClick(at));
      expectPlot(added.sampled(2), plot, [...kDefaultNodes, plot.toPlot(at)]);
      // The selection's outline at twice its width and gap, to the device
      // pixel: node 3 from the left is still (0, -8).
      const selected = await s.changeBy(() => s.key('3'));
      assert.ok(plot.hasSelectionMark(selected, kDefaultNodes[2], 2), 'no sharp mark on node 3');
    });
  });

  // The window moves to a screen of another ratio, the viewport stays.
  test('a new device pixel ratio without a resize redraws the plot sharp at the new ratio', async (t) => {
    await withPolykurv(t, { viewport: kViewport }, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      for (const scale of [2, 1]) {
        await s.emulateScale(scale);
        await s.page.waitForFunction(
          (r) => document.getElementById('client').width === r * document.getElementById('client').clientWidth,
          { timeout: patience(5000) },
          scale,
        );
        const image = await s.settle();
        const box = await s.clientBox();
        assert.equal(image.width, scale * box.width, `at ${scale}`);
        expectPlot(image.sampled(scale), plot, kDefaultNodes);
        assert.deepEqual(sharpnessFaults(image, plot, kDefaultNodes, scale), [], `at ${scale}`);
      }
    });
  });

  test('touch: a double tap adds, a long press deletes, a drag moves', async (t) => {
    await withPolykurv(t, { hasTouch: true }, async (s) => {
      await rechne(s);
      const plot = await s.plot();
      const nodes = [...kDefaultNodes];

      const at = plot.toPixel(-1.7, interpolate(nodes, -1.7) + 2.0);
      expectPlot(await s.changeBy(() => s.doubleTap(at)), plot, [...nodes, plot.toPlot(at)]);
      nodes.push(plot.toPlot(at));

      const victim = plot.marker(nodes[1]);
      const deleted = await s.changeBy(async () => {
        await s.touch(['touchStart', victim]);
        await sleep(1200);
        await s.touch(['touchEnd']);
      });
      nodes.splice(1, 1);
      expectPlot(deleted, plot, nodes);

      // A finger moves in small steps: at 60 events a second, 3 pixels each
      // is a slow drag.  The first steps, until the move is more than a
      // touch (9 pixels), come in one batch, as from a finger that starts to
      // move at once, whatever the load on the machine; the browser may
      // merge them into one event.
      const from = plot.marker(nodes[3]);
      const to = { x: from.x, y: from.y - 4 * plot.unitY - 3 };
      const [first, ...rest] = steps(from, to, 3);
      await s.changeBy(async () => {
        await s.touch(['touchStart', first], ...rest.slice(0, 3).map((p) => ['touchMove', p]));
        for (const point of rest.slice(3)) {
          await s.touch(['touchMove', point]);
        }
        await s.touch(['touchEnd']);
      });
      nodes[3] = plot.toPlot(to);
      expectPlot(await s.settle(), plot, nodes);
    });
  });

  // A busy page gets a drag's moves late, and the browser merges them into
  // one event that lands far beyond the pick radius of the node; the steps
  // between carry it along.
  for (const [name, options, drag] of [
    ['a touch drag', { hasTouch: true }, (s, [first, ...rest]) =>
      s.touch(['touchStart', first], ...rest.map((p) => ['touchMove', p]), ['touchEnd'])],
    ['a mouse drag', null, (s, path) => s.dragAtOnce(path)],
  ]) {
    test(`${name} merged by a busy page keeps its node`, async (t) => {
      await withPolykurv(t, options, async (s) => {
        await rechne(s);
        const plot = await s.plot();
        const nodes = [...kDefaultNodes];
        const from = plot.marker(nodes[1]);
        const to = { x: from.x + 3, y: from.y + 4 * plot.unitY + 3 };
        const path = steps(from, to, 3);
        await s.changeBy(async () => {
          const busy = s.busy(600);
          await new Promise((r) => setTimeout(r, 50));
          await Promise.all([busy, drag(s, path)]);
        });
        nodes[1] = plot.toPlot(to);
        expectPlot(await s.settle(), plot, nodes);
      });
    });
  }
});
