// The page's pictures beyond the plot, in Debian's headless Chromium or
// Firefox ESR: the instruction lines, which every redraw draws again over
// themselves without erasing them.  Checked in real screenshots after real
// input.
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
// The instruction lines start at x 300 and end above y 45, clear of the
// plot's frame at every viewport the tests use.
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
  const { left, top, bottom } = kInstructions;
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
});
