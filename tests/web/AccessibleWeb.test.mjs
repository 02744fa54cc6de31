// The plot for a screen reader, in Debian's headless Chromium or Firefox
// ESR: the client canvas as the browser's accessibility tree presents it (an
// image with a German name and description) and the sentences the page's
// live region announces, after each gesture of the main scenario.  The
// pixels are the other tests' business; here only what a screen reader gets.
//
//   node AccessibleWeb.test.mjs      (the page from POLYKURV_WEB_APP, by
//                                     default build/web/app)
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { isChromium, launchBrowser } from './Browser.mjs';
import { interpolate, kDefaultNodes } from './ExpectedPlot.mjs';
import { patience, PolykurvPage } from './PolykurvPage.mjs';
import { kDefaultPolynomBox, kPolynomTitle } from './PolynomBox.mjs';
import { serveFolder } from './StaticServer.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kApp = process.env.POLYKURV_WEB_APP ?? join(kSource, 'build', 'web', 'app');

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

// A number as a German reader says it: one decimal, half away from zero,
// decimal comma.
function german(value) {
  const tenths = Math.round(Math.abs(value) * 10);
  return `${value < 0 && tenths !== 0 ? '-' : ''}${Math.trunc(tenths / 10)},${tenths % 10}`;
}

function position(node) {
  return `x ${german(node.x)}, y ${german(node.y)}`;
}

function nodeList(nodes) {
  const sorted = [...nodes].sort((a, b) => a.x - b.x);
  return `${nodes.length} Knoten von links nach rechts: ${sorted.map(position).join('; ')}.`;
}

// The accessibility node of the first element `selector` finds, which has
// one of the computed roles `roles`, if any are given.  Chromium hands out its accessibility tree
// over its DevTools protocol.  Firefox's tree answers over WebDriver BiDi
// only which elements have a role and a name: there the name and the
// description are the page's ARIA attributes and the text they refer to,
// and the tree must find the element under that role and name.
async function axNode(session, selector, roles = []) {
  if (!isChromium) {
    const aria = await session.page.$eval(selector, (e) => ({
      name: e.getAttribute('aria-label') ?? '',
      description: (e.getAttribute('aria-describedby') ?? '').split(/\s+/).filter(Boolean)
        .map((id) => document.getElementById(id)?.textContent ?? '').join(' '),
      live: e.getAttribute('aria-live') ?? undefined,
    }));
    let role;
    for (const candidate of roles) {
      const found = await session.page.$(`::-p-aria([name="${aria.name}"][role="${candidate}"])`);
      if (found && (await found.evaluate((e, s) => e.matches(s), selector))) {
        role = candidate;
      }
    }
    assert.ok(role || roles.length === 0,
      `Firefox's accessibility tree has no ${roles.join(' or ')} "${aria.name}" at ${selector}`);
    return { role, name: aria.name, description: aria.description, properties: { live: aria.live } };
  }
  const cdp = await session.cdp();
  const { root } = await cdp.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  assert.ok(nodeId, `no ${selector}`);
  const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
  const node = nodes[0];
  const properties = Object.fromEntries((node.properties ?? []).map((p) => [p.name, p.value.value]));
  return { role: node.role?.value, name: node.name?.value, description: node.description?.value ?? '', properties };
}

function plotNode(session) {
  // (ARIA's role "img" is also called "image".)
  return axNode(session, 'canvas#client', ['img', 'image']);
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

// Waits for the `count`-th announcement, then lets the page run a while
// longer to show that no second one follows.
async function waitForAnnouncements(session, count) {
  await session.page.waitForFunction((n) => window.__announced.length >= n, { timeout: patience(5000) }, count);
  await session.settle();
  return announced(session);
}

describe('Polykurv for a screen reader', () => {
  test('the plot is an image that says what it shows, and each change is announced once', async (t) => {
    const session = await PolykurvPage.open(browser, `${server.url}Polykurv.html`, {});
    try {
      await listen(session);
      const start = await plotNode(session);
      assert.ok(['image', 'img'].includes(start.role), `role ${start.role}`);
      assert.equal(start.name, 'Leeres Diagramm');
      assert.match(start.description, /^Noch keine Kurve\. „rechne“ /);
      const region = await axNode(session, '#announcements');
      assert.equal(region.properties.live, 'polite');

      await session.key('r');
      assert.deepEqual(await waitForAnnouncements(session, 1), ['Kurve durch 5 Knoten berechnet.']);
      const computed = await plotNode(session);
      assert.equal(computed.name, 'Interpolationskurve durch 5 Knoten');
      assert.equal(
        computed.description,
        `Sichtbar ist x von -5 bis 5 und y von -20 bis 20. ${nodeList(kDefaultNodes)} ` +
          'Die Kurve verlässt den sichtbaren Bereich nach oben für x von -5,0 bis -4,5.',
      );

      const plot = await session.plot();
      const nodes = [...kDefaultNodes];
      const at = plot.toPixel(-1.7, interpolate(nodes, -1.7) + 2.0);
      await session.doubleClick(at);
      const added = plot.toPlot(at);
      nodes.push(added);
      assert.deepEqual((await waitForAnnouncements(session, 2)).slice(1), [
        `Knoten bei ${position(added)} hinzugefügt, jetzt 6 Knoten.`,
      ]);
      let described = await plotNode(session);
      assert.equal(described.name, 'Interpolationskurve durch 6 Knoten');
      assert.ok(described.description.includes(nodeList(nodes)), described.description);

      await session.click(plot.marker(kDefaultNodes[1]), 'right');
      nodes.splice(1, 1);
      assert.deepEqual((await waitForAnnouncements(session, 3)).slice(2), [
        'Knoten bei x -0,5, y -7,6 gelöscht, jetzt 5 Knoten.',
      ]);
      described = await plotNode(session);
      assert.equal(described.name, 'Interpolationskurve durch 5 Knoten');
      assert.ok(described.description.includes(nodeList(nodes)), described.description);

      // A drag in many steps is announced once, when the button goes up.
      const from = plot.marker(kDefaultNodes[4]);
      const box = await session.clientBox();
      await session.page.mouse.move(box.x + from.x, box.y + from.y);
      await session.page.mouse.down();
      let to = from;
      for (let k = 1; k <= 20; ++k) {
        to = { x: from.x - k, y: from.y + 4 * k };
        await session.page.mouse.move(box.x + to.x, box.y + to.y);
      }
      await session.settle();
      assert.equal((await announced(session)).length, 3, 'announced before the drag ended');
      await session.page.mouse.up();
      nodes[nodes.indexOf(kDefaultNodes[4])] = plot.toPlot(to);
      assert.deepEqual((await waitForAnnouncements(session, 4)).slice(3), [
        `Knoten von x 4,0, y 9,0 nach ${position(plot.toPlot(to))} verschoben.`,
      ]);
      described = await plotNode(session);
      assert.ok(described.description.includes(nodeList(nodes)), described.description);

      // The dialog's own roles and names, and its focus, are as they were.
      for (const name of ['rechne', 'beenden']) {
        assert.ok(await session.role('button', name).isVisible(), name);
      }
      assert.equal(await session.page.evaluate(() => document.activeElement.textContent), 'rechne');
      assert.equal(await session.page.evaluate(() => document.getElementById('client').tabIndex), -1);
    } catch (error) {
      const base = await session.saveDiagnostics(t.name);
      error.message += `\n(screenshot and page log: ${base}.png, .log)`;
      throw error;
    } finally {
      await session.close();
    }
  });

  // The box "Knoten und Polynom" in Chromium's accessibility tree: a modal
  // dialog with its texts and its buttons, and the status line's text once
  // "Kopieren" has been pressed.
  test('the box "Knoten und Polynom" reads its texts', { skip: !isChromium && 'the tree is Chromium\'s' }, async (t) => {
    const session = await PolykurvPage.open(browser, `${server.url}Polykurv.html`);
    try {
      await session.changeBy(() => session.key('r'));
      await session.key('p');
      await session.role('dialog', kPolynomTitle).waitFor();
      const tree = async () => {
        const box = await session.page.$(`[role="dialog"][aria-label="${kPolynomTitle}"]`);
        return session.page.accessibility.snapshot({ root: box });
      };
      const outline = (node) => node.children.map((c) => `${c.role} ${c.name}${c.focused ? ' [focused]' : ''}`);
      let dialog = await tree();
      assert.equal(dialog.role, 'dialog');
      assert.equal(dialog.name, kPolynomTitle);
      assert.ok(dialog.modal);
      // After the title bar's caption and close button.
      assert.deepEqual(outline(dialog).slice(2), [
        ...kDefaultPolynomBox.filter((text) => text !== '').map((text) => `StaticText ${text}`),
        'button OK [focused]',
        'button Kopieren',
      ]);
      await session.key('k');
      await session.page.waitForFunction((title) => {
        const statics = document.querySelectorAll(`[role="dialog"][aria-label="${title}"] .static`);
        return statics[statics.length - 1].textContent !== '';
      }, { timeout: patience(5000) }, kPolynomTitle);
      dialog = await tree();
      assert.ok(outline(dialog).some((line) => /^StaticText .*kopiert/.test(line)), outline(dialog).join('\n'));
    } catch (error) {
      const base = await session.saveDiagnostics(t.name);
      error.message += `\n(screenshot and page log: ${base}.png, .log)`;
      throw error;
    } finally {
      await session.close();
    }
  });

  // A keyboard user cannot see the plot: each key's edit is announced, a
  // refused one with its reason, and the description names the selected
  // node.
  test('each keyboard edit is announced, and a refused one says why', async (t) => {
    const session = await PolykurvPage.open(browser, `${server.url}Polykurv.html`, {});
    try {
      await session.key('r');
      await listen(session);
      // The node "+" adds: in the widest gap, from 2 to 5, on the curve.
      const moved = [kDefaultNodes[0], kDefaultNodes[1], { x: 0.1, y: -9.0 }, kDefaultNodes[3], { x: 5.0, y: 9.0 }];
      const added = position({ x: 3.5, y: interpolate(moved, 3.5) });
      const steps = [
        ['Delete', 'Kein Knoten ausgewählt: die Tasten 1 bis 9 wählen einen aus.'],
        ['3', 'Knoten 3 ausgewählt: x 0,0, y -8,0.'],
        ['Control+ArrowRight', 'Knoten 3 nach x 0,1, y -8,0 verschoben.'],
        ['Control+Shift+ArrowDown', 'Knoten 3 nach x 0,1, y -9,0 verschoben.'],
        ['5', 'Knoten 5 ausgewählt: x 4,0, y 9,0.'],
        ['Control+Shift+ArrowRight', 'Knoten 5 nach x 5,0, y 9,0 verschoben.'],
        ['Control+ArrowRight', 'Knoten 5 nicht verschoben: er steht schon am Rand.'],
        ['+', `Knoten 5 bei ${added} hinzugefügt und ausgewählt, jetzt 6 Knoten.`],
        ['-', `Knoten bei ${added} gelöscht, jetzt 5 Knoten. Knoten 4 ausgewählt: x 2,0, y -4,0.`],
        ['0', 'Kein Knoten ausgewählt.'],
      ];
      for (const [index, [key, sentence]] of steps.entries()) {
        await session.key(key);
        assert.deepEqual((await waitForAnnouncements(session, index + 1)).slice(index), [sentence], key);
      }
      await session.key('1');
      await waitForAnnouncements(session, steps.length + 1);
      const described = await plotNode(session);
      assert.equal(described.name, 'Interpolationskurve durch 5 Knoten');
      assert.ok(described.description.endsWith(' Ausgewählt ist Knoten 1.'), described.description);
      assert.equal(await session.page.evaluate(() => document.activeElement.textContent), 'rechne');
    } catch (error) {
      const base = await session.saveDiagnostics(t.name);
      error.message += `\n(screenshot and page log: ${base}.png, .log)`;
      throw error;
    } finally {
      await session.close();
    }
  });
});
