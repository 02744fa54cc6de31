// One run of Polykurv in a browser tab of its own: opens the page in a
// fresh browser context, waits until the main dialog has painted, and then
// drives it with real input events and reads the client area back from
// real screenshots.  All positions are client pixels (canvas-relative CSS
// pixels), as the program sees them.  Chromium gets some input in one batch
// through its DevTools protocol; Firefox gets the same input through
// WebDriver BiDi, one action at a time.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { isChromium } from './Browser.mjs';
import { ExpectedPlot } from './ExpectedPlot.mjs';
import { Image } from './Image.mjs';

const kPoll = 25;
// Small, as screenshots cost by the pixel, but with a plot large enough to
// place nodes on by the pixel.
export const kViewport = Object.freeze({ width: 800, height: 600 });

// Scales a time limit for a slow machine (POLYKURV_E2E_PATIENCE, default 1).
export function patience(ms) {
  return ms * Number(process.env.POLYKURV_E2E_PATIENCE ?? 1);
}

// How long the waits that take screenshot after screenshot may last: Firefox
// takes each over WebDriver BiDi, several times slower than Chromium's
// compositor hands one out (0.4 s against 0.05 s on an idle machine).
function shotPatience(ms) {
  return patience(isChromium ? ms : 4 * ms);
}

export function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

// An element by its role and accessible name, as the browser's own
// accessibility tree has them (puppeteer's ARIA queries); without a name the
// first of the role.  `scope` is an element handle to search within.
export class Role {
  constructor(page, role, name, scope = null) {
    this.page = page;
    this.scope = scope;
    this.selector = name === undefined ? `::-p-aria([role="${role}"])` : `::-p-aria([name="${name}"][role="${role}"])`;
  }

  handle() {
    return (this.scope ?? this.page).$(this.selector);
  }

  async waitFor({ state = 'visible', timeout = patience(5000) } = {}) {
    const hidden = state === 'hidden';
    await this.page.waitForSelector(this.selector, { visible: !hidden, hidden, timeout });
  }

  async isVisible() {
    const handle = await this.handle();
    return handle ? handle.isVisible() : false;
  }

  async click(options = {}) {
    const handle = await this.handle();
    if (!handle) {
      throw new Error(`nothing to click: ${this.selector}`);
    }
    await handle.click(options);
  }

  async boundingBox() {
    return (await this.handle())?.boundingBox() ?? null;
  }

  async innerText() {
    return (await this.handle()).evaluate((e) => e.innerText);
  }

  // Whether the element shows `text`.
  async showsText(text) {
    const handle = await this.handle();
    return handle !== null && (await handle.isVisible()) && (await handle.evaluate((e, t) => e.innerText.includes(t), text));
  }

  async role(role, name) {
    return new Role(this.page, role, name, await this.handle());
  }
}

export class PolykurvPage {
  // A browser context for pages: options viewport {width, height},
  // deviceScaleFactor, hasTouch, which its tabs of newTab() get.
  static async newContext(browser, options = {}) {
    const context = await browser.createBrowserContext();
    context.polykurvOptions = options;
    return context;
  }

  // A new tab of `context` (a context of newContext(), or a browser), with
  // the context's options.
  static async newTab(context) {
    const options = context.polykurvOptions ?? {};
    const page = await context.newPage();
    await page.setViewport({
      ...(options.viewport ?? kViewport),
      deviceScaleFactor: options.deviceScaleFactor ?? 1,
      hasTouch: options.hasTouch ?? false,
    });
    return page;
  }

  // Opens the page in a new tab of `context`, or of a context of its own
  // with `options` (closed with the page).  Every tab runs a program of its
  // own; tabs of one context share the browser's cache of the page's files
  // and compiled code.
  static async open(context, pageUrl, options = null) {
    const own = options ? await PolykurvPage.newContext(context, options) : null;
    const page = await PolykurvPage.newTab(own ?? context);
    const session = new PolykurvPage(own ?? context, page, options?.deviceScaleFactor ?? 1, own !== null);
    page.on('console', (message) => session.log.push(`console.${message.type()}: ${message.text()}`));
    page.on('pageerror', (error) => session.log.push(`page error: ${error.message}`));
    await page.goto(pageUrl);
    await session.waitForState('running', patience(20000));
    return session;
  }

  constructor(context, page, scale, ownsContext) {
    this.context = context;
    this.page = page;
    this.scale = scale;
    this.ownsContext = ownsContext;
    this.log = [];
  }

  async close() {
    await (this.ownsContext ? this.context : this.page).close();
  }

  // "loading", "running" or "ended".
  state() {
    return this.page.evaluate(() => document.body.dataset.polykurv);
  }

  async waitForState(state, timeout = patience(5000)) {
    await this.page.waitForFunction((s) => document.body.dataset.polykurv === s, { timeout, polling: kPoll }, state);
  }

  role(role, name) {
    return new Role(this.page, role, name);
  }

  // The page's viewport becomes `viewport` ({width, height}).
  async resize(viewport) {
    const options = this.context.polykurvOptions ?? {};
    await this.page.setViewport({ ...viewport, deviceScaleFactor: this.scale, hasTouch: options.hasTouch ?? false });
  }

  // The client area in page coordinates (CSS pixels).
  async clientBox() {
    const canvas = await this.page.$('canvas#client');
    const box = canvas && (await canvas.boundingBox());
    if (!box) {
      throw new Error('no canvas#client on the page');
    }
    return box;
  }

  // The expected plot for the current client size.
  async plot() {
    const box = await this.clientBox();
    return new ExpectedPlot(Math.round(box.width), Math.round(box.height));
  }

  // The client area (or `box`, in page coordinates) as the screen shows it,
  // dialogs and buttons over it included, at device pixels.  In Chromium
  // straight from the compositor, fast; Firefox takes it over WebDriver BiDi.
  async capturePng(box = null) {
    box = box ?? (await this.clientBox());
    if (!isChromium) {
      return Buffer.from(await this.page.screenshot({ clip: box, type: 'png' }));
    }
    const clip = { ...box, scale: 1 };
    const shot = await (await this.cdp()).send('Page.captureScreenshot', { format: 'png', clip, optimizeForSpeed: true });
    return Buffer.from(shot.data, 'base64');
  }

  // Chromium's DevTools protocol, for what WebDriver BiDi does not offer.
  async cdp() {
    if (!isChromium) {
      throw new Error("only Chromium speaks the DevTools protocol");
    }
    if (!this.cdpSession) {
      this.cdpSession = await this.page.createCDPSession();
      await this.emulateScale(this.scale);
    }
    return this.cdpSession;
  }

  // Gives the page `scale` device pixels to the CSS pixel, keeping its
  // viewport, as a move to another screen does.  Also needed for the
  // context's own scale: a screenshot through a session of its own ends
  // with that session's emulation, which would otherwise take the page back
  // to the machine's ratio of 1.
  async emulateScale(scale) {
    this.scale = scale;
    if (!isChromium) {
      await this.page.setViewport({ ...this.page.viewport(), deviceScaleFactor: scale });
      return;
    }
    if (scale === 1 && !this.scaleEmulated) {
      return;
    }
    this.scaleEmulated = true;
    const { width, height } = this.page.viewport();
    await (await this.cdp()).send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: false });
  }

  // Resolves once the page has produced two more frames, so that whatever
  // input went before has been handled and presented.
  nextFrames() {
    return this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }

  async capture(box = null) {
    return Image.fromPng(await this.capturePng(box));
  }

  // Waits until two screenshots, frames apart, agree.
  async settlePng(timeout = shotPatience(5000)) {
    await this.nextFrames();
    let last = await this.capturePng();
    for (const until = Date.now() + timeout; Date.now() < until; ) {
      await this.nextFrames();
      const next = await this.capturePng();
      if (next.equals(last)) {
        return next;
      }
      last = next;
    }
    throw new Error('the client area did not settle');
  }

  async settle(timeout) {
    return Image.fromPng(await this.settlePng(timeout));
  }

  // Waits until the client area differs from `before` (a PNG), and then
  // until it stays so; resolves to the new picture.
  async waitForChange(before, timeout = shotPatience(5000)) {
    for (const until = Date.now() + timeout; Date.now() < until; ) {
      await this.nextFrames();
      let changed = await this.capturePng();
      while (!changed.equals(before) && Date.now() < until) {
        await this.nextFrames();
        const next = await this.capturePng();
        if (next.equals(changed)) {
          return Image.fromPng(next);
        }
        changed = next;
      }
    }
    throw new Error('the client area did not change, or did not settle');
  }

  // Runs `act` and resolves to the picture it changed.  The picture before
  // must be still.
  async changeBy(act) {
    const before = await this.capturePng();
    await act();
    return this.waitForChange(before);
  }

  async toPage(pixel) {
    const box = await this.clientBox();
    return { x: box.x + pixel.x, y: box.y + pixel.y };
  }

  async click(pixel, button = 'left') {
    const at = await this.toPage(pixel);
    await this.page.mouse.click(at.x, at.y, { button });
  }

  // The two presses of a double click go to the browser in one batch, so
  // that they reach the page as close together as a hand makes them however
  // slow the way from here to the browser is on a loaded machine.  With
  // `lateBy` (ms) the page is kept busy that long between them, as a loaded
  // machine may, while the browser has counted them as a double click.
  async doubleClick(pixel, lateBy = 0) {
    const at = await this.toPage(pixel);
    await this.page.mouse.move(at.x, at.y);
    if (!isChromium) {
      // Firefox counts the clicks as WebDriver BiDi hands each press to the
      // page, which it does only once the page has taken the one before: a
      // page busy between them would get two single clicks, which no hand
      // makes.  With `lateBy` both presses reach the busy page late.
      const busy = lateBy > 0 ? this.busy(lateBy) : null;
      if (busy) {
        await sleep(50);
      }
      await Promise.all([busy, this.page.mouse.click(at.x, at.y, { count: 2 })]);
      return;
    }
    const cdp = await this.cdp();
    const press = (type, clickCount) =>
      cdp.send('Input.dispatchMouseEvent', {
        type,
        x: at.x,
        y: at.y,
        button: 'left',
        buttons: type === 'mousePressed' ? 1 : 0,
        clickCount,
      });
    if (lateBy === 0) {
      await Promise.all([press('mousePressed', 1), press('mouseReleased', 1), press('mousePressed', 2), press('mouseReleased', 2)]);
      return;
    }
    await Promise.all([press('mousePressed', 1), press('mouseReleased', 1)]);
    const busy = this.busy(lateBy);
    // (Time for the page to start on it.)
    await sleep(50);
    await Promise.all([busy, press('mousePressed', 2), press('mouseReleased', 2)]);
  }

  // Keeps the page's main thread busy for `ms`, from the next task on; the
  // input sent meanwhile waits, and the browser merges what it can of it.
  busy(ms) {
    return this.page.evaluate((t) => {
      const until = performance.now() + t;
      while (performance.now() < until);
    }, ms);
  }

  // A left-button drag through `path` (client pixels, page pixels where a
  // point has `page: true`), one move event per point.
  async drag(path) {
    const points = [];
    for (const point of path) {
      points.push(point.page ? point : await this.toPage(point));
    }
    const [first, ...rest] = points;
    await this.page.mouse.move(first.x, first.y);
    await this.page.mouse.down();
    for (const point of rest) {
      await this.page.mouse.move(point.x, point.y);
    }
    await this.page.mouse.up();
  }

  // A left-button drag through `path` (client pixels) sent in one batch,
  // as fast as a hand may move; in Firefox one move at a time.
  async dragAtOnce(path) {
    if (!isChromium) {
      return this.drag(path);
    }
    const cdp = await this.cdp();
    const box = await this.clientBox();
    const last = path.length - 1;
    const send = (type, p, buttons) =>
      cdp.send('Input.dispatchMouseEvent', { type, x: box.x + p.x, y: box.y + p.y, button: 'left', buttons, clickCount: 1 });
    await Promise.all([
      send('mouseMoved', path[0], 0),
      send('mousePressed', path[0], 1),
      ...path.slice(1).map((p) => send('mouseMoved', p, 1)),
      send('mouseReleased', path[last], 0),
    ]);
  }

  // A key with its modifiers, as "Alt+r", "Shift+F10" or "Control++".
  async key(keys) {
    const parts = keys.split(/\+(?=.)/);
    const key = parts.pop();
    for (const modifier of parts) {
      await this.page.keyboard.down(modifier);
    }
    await this.page.keyboard.press(key);
    for (const modifier of parts.reverse()) {
      await this.page.keyboard.up(modifier);
    }
  }

  // Raw touch events through the browser's input pipeline: [type, pixel]
  // pairs (no pixel for touchEnd), in Chromium sent in one batch, in Firefox
  // one at a time.
  async touch(...events) {
    const box = await this.clientBox();
    if (!isChromium) {
      for (const [type, pixel] of events) {
        const at = pixel && { x: box.x + pixel.x, y: box.y + pixel.y };
        if (type === 'touchStart') await this.page.touchscreen.touchStart(at.x, at.y);
        else if (type === 'touchMove') await this.page.touchscreen.touchMove(at.x, at.y);
        else await this.page.touchscreen.touchEnd();
      }
      return;
    }
    const cdp = await this.cdp();
    await Promise.all(
      events.map(([type, pixel]) =>
        cdp.send('Input.dispatchTouchEvent', {
          type,
          touchPoints: pixel ? [{ x: box.x + pixel.x, y: box.y + pixel.y, id: 1, radiusX: 1, radiusY: 1, force: 1 }] : [],
        }),
      ),
    );
  }

  async doubleTap(pixel) {
    await this.touch(['touchStart', pixel], ['touchEnd'], ['touchStart', pixel], ['touchEnd']);
  }

  // Saves what is needed to understand a failure beside the test's output.
  async saveDiagnostics(name) {
    const folder = process.env.POLYKURV_E2E_ARTIFACTS ?? process.cwd();
    mkdirSync(folder, { recursive: true });
    const base = join(folder, `web-e2e-failure-${name.replace(/[^A-Za-z0-9_.-]+/g, '_')}`);
    try {
      await this.page.screenshot({ path: `${base}.png` });
    } catch (error) {
      this.log.push(`no screenshot: ${error.message}`);
    }
    writeFileSync(`${base}.log`, this.log.join('\n') + '\n');
    return base;
  }
}
