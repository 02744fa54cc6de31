// The page's pictures beyond the plot, in Debian's headless Chromium or
// Firefox ESR: the instruction lines, which every redraw draws again over
// themselves without erasing them, and the window icon at each device pixel
// ratio.  Checked in real screenshots after real input.
//
//   node PicturesWeb.test.mjs        (the page from POLYKURV_WEB_APP, by
//                                     default build/web/app)
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { isChromium, launchBrowser } from './Browser.mjs';
import { kDefaultNodes } from './ExpectedPlot.mjs';
import { patience, PolykurvPage } from './PolykurvPage.mjs';
import { serveFolder } from './StaticServer.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kApp = process.env.POLYKURV_WEB_APP ?? join(kSource, 'build', 'web', 'app');
// The instruction lines start at x 300 and end above y 45, or where the
// plot of a small viewport covers them.
const kInstructions = { left: 290, top: 0, bottom: 45 };
const kRedraws = 200;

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

async function withPolykurv(t, options, body) {
  const session = await PolykurvPage.open(browser, `${server.url}Polykurv.html`, options);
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

async function instructionLines(session) {
  const box = await session.clientBox();
  const { left, top } = kInstructions;
  const bottom = Math.min(kInstructions.bottom, (await session.plot()).top);
  return session.capture({ x: box.x + left, y: box.y + top, width: box.width - left, height: bottom - top });
}

// Waits until the settled client area satisfies `done`.
async function waitForPicture(session, done, what) {
  for (const until = Date.now() + patience(isChromium ? 20000 : 60000); Date.now() < until; ) {
    if (done(await session.settle())) {
      return;
    }
  }
  throw new Error(`the client area never showed ${what}`);
}

// The icon images the page was given from the program's resource, by
// size: [r, g, b, a] rows.
async function iconImages(session) {
  return session.page.evaluate(() => {
    const numbers = Object.keys(PolykurvPage.icons);
    if (numbers.length !== 1) return null;
    const images = {};
    for (const [size, canvas] of Object.entries(PolykurvPage.icons[numbers[0]])) {
      images[size] = Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data);
    }
    return images;
  });
}

// How many opaque pixels of the `size`-pixel icon image `rgba`, drawn at
// `factor` device pixels to its pixel, the screenshot `image` shows in
// another colour; the transparent ones show the title bar.
function iconMismatches(image, rgba, size, factor) {
  let opaque = 0;
  let wrong = 0;
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const at = (Math.floor(y / factor) * size + Math.floor(x / factor)) * 4;
      if (rgba[at + 3] === 0) continue;
      ++opaque;
      wrong += image.at(x, y) === ((rgba[at] << 16) | (rgba[at + 1] << 8) | rgba[at + 2]) ? 0 : 1;
    }
  }
  assert.ok(opaque > image.width, 'the icon has hardly an opaque pixel');
  return wrong;
}

describe("The page's pictures", { concurrency: isChromium ? 2 : 1 }, () => {
  // Each keyboard move redraws the plot and the lines over themselves; the
  // node goes back and forth, and a last move up shows when all are done.
  for (const scale of [1, 2]) {
    test(`the instruction lines are the same after one redraw and after ${kRedraws} (ratio ${scale})`, async (t) => {
      await withPolykurv(t, { deviceScaleFactor: scale }, async (s) => {
        await s.changeBy(() => s.key('r'));
        const first = await instructionLines(s);
        assert.equal(first.width, scale * ((await s.clientBox()).width - kInstructions.left));
        const plot = await s.plot();
        await s.changeBy(() => s.key('3'));
        for (let n = 0; n < kRedraws / 2; ++n) {
          await s.key('Control+ArrowRight');
          await s.key('Control+ArrowLeft');
        }
        await s.key('Control+Shift+ArrowUp');
        const moved = { x: kDefaultNodes[2].x, y: kDefaultNodes[2].y + 1.0 };
        await waitForPicture(s, (image) => plot.hasSelectionMark(image.sampled(scale), moved), 'the last move');
        const last = await instructionLines(s);
        assert.equal(last.differingPixels(first), 0, 'the instruction lines changed with the redraws');
      });
    });
  }

  // While a node is dragged, each redraw starts from the bitmap of what the
  // last one drew first (the frame, the grid, the labels and the lines);
  // a page that draws everything every time must show the same pixels at
  // every stop of the drag, also where the curve leaves the grid.  One page
  // after the other: Firefox paints only the tab in front.
  for (const scale of [1, 2]) {
    test(`a drag shows the pixels of drawing everything each time (ratio ${scale})`, async (t) => {
      const stopsOfADrag = async (s) => {
        const plot = await s.plot();
        const node = plot.marker(kDefaultNodes[2]);
        const stops = [
          { x: node.x, y: node.y - 40 },
          { x: node.x + 3, y: plot.top - 30 },
          { x: node.x - 2, y: plot.bottom + 30 },
          { x: node.x, y: node.y + 25 },
        ];
        await s.changeBy(() => s.key('r'));
        const at = await s.toPage(node);
        await s.page.mouse.move(at.x, at.y);
        await s.page.mouse.down();
        const shown = [];
        for (const stop of stops) {
          const to = await s.toPage(stop);
          await s.page.mouse.move(to.x, to.y, { steps: 6 });
          shown.push(await s.settle());
        }
        await s.page.mouse.up();
        return shown;
      };
      let kept;
      await withPolykurv(t, { deviceScaleFactor: scale }, async (s) => {
        kept = await stopsOfADrag(s);
        assert.ok(
          await s.page.evaluate(() => Object.values(PolykurvPage.windows).some((w) => w.background?.kept)),
          'the drag drew everything every time',
        );
      });
      await withPolykurv(t, { deviceScaleFactor: scale }, async (s) => {
        await s.page.evaluate(() => (PolykurvBackground.begin = () => ({ from: 0, state: null, take: -1 })));
        const drawn = await stopsOfADrag(s);
        drawn.forEach((image, n) => assert.equal(kept[n].differingPixels(image), 0, `stop ${n + 1} of the drag`));
      });
    });
  }

  // The resource has the icon at 16 and 32 pixels: the 16-pixel title bar
  // icon shows the 32-pixel image at a ratio of 2, the small one at 1.
  test('the window icon shows the image of its device size at each ratio', async (t) => {
    await withPolykurv(t, { deviceScaleFactor: 2 }, async (s) => {
      const images = await iconImages(s);
      assert.ok(images?.[16] && images?.[32], 'the page has not the icon at 16 and 32 pixels');
      for (const scale of [2, 1, 2]) {
        await s.emulateScale(scale);
        await s.page.waitForFunction(
          (r) => document.getElementById('client').width === r * document.getElementById('client').clientWidth,
          { timeout: patience(5000) },
          scale,
        );
        await s.nextFrames();
        const box = await (await s.page.$('#sysmenu canvas')).boundingBox();
        const shown = await s.capture(box);
        assert.deepEqual([box.width, shown.width, shown.height], [16, 16 * scale, 16 * scale], `at ${scale}`);
        if (scale === 2) {
          assert.equal(iconMismatches(shown, images[32], 32, 1), 0, 'not the 32-pixel image at 2');
          assert.ok(iconMismatches(shown, images[16], 16, 2) > 0, 'the small image scaled up at 2');
        } else {
          assert.equal(iconMismatches(shown, images[16], 16, 1), 0, 'not the 16-pixel image at 1');
        }
      }
      // The browser's own icon for the tab: both sizes, each named.
      const links = await s.page.$$eval('link[rel=icon]', (all) =>
        all.map((l) => [l.sizes.value, l.href.slice(0, 22)]),
      );
      assert.deepEqual(links, [['16x16', 'data:image/png;base64,'], ['32x32', 'data:image/png;base64,']]);
    });
  });
});
