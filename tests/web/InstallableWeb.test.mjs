// The page as an installable web app that works offline, in Debian's
// headless Chromium or Firefox ESR: the manifest as the browser reads it,
// the types the project's own server (scripts/serve-web.py, which
// `scripts/run.sh --web` runs) gives the page's files, a start without a
// network after one with it, and a new build taken at the next start, whole
// or not at all.
//
//   node InstallableWeb.test.mjs     (the page from POLYKURV_WEB_APP, by
//                                     default build/web/app)
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { isChromium, launchBrowser, launchProfile } from './Browser.mjs';
import { plotFaults } from './Checks.mjs';
import { kDefaultNodes } from './ExpectedPlot.mjs';
import { kViewport, patience, PolykurvPage } from './PolykurvPage.mjs';
import { serveFolder } from './StaticServer.mjs';

const kSource = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const kApp = process.env.POLYKURV_WEB_APP ?? join(kSource, 'build', 'web', 'app');
const kCmake = process.env.POLYKURV_CMAKE ?? 'cmake';
const kWorkerTemplate = join(kSource, 'framework', 'web', 'js', 'service-worker.js.in');
const kWorkerScript = join(kSource, 'framework', 'web', 'ServiceWorker.cmake');
const kInfoTitle = 'Info über Polykurv';

let browser;
let scratch;

before(async () => {
  if (!existsSync(join(kApp, 'service-worker.js'))) {
    throw new Error(`no installable page at ${kApp}: build the web preset first`);
  }
  scratch = mkdtempSync(join(tmpdir(), 'polykurv-installable-'));
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  if (scratch) rmSync(scratch, { recursive: true, force: true });
});

// The files the worker keeps, as its build wrote them in.
function workerFiles(folder) {
  const text = readFileSync(join(folder, 'service-worker.js'), 'utf8');
  return [...text.matchAll(/^ {2}"([^"]+)": "[0-9a-f]{64}"/gm)].map((m) => m[1]);
}

function workerBuild(folder) {
  return /const kBuild = '([0-9a-f]+)';/.exec(readFileSync(join(folder, 'service-worker.js'), 'utf8'))[1];
}

// A copy of the page with only the files a web host would get.
function deploy(name) {
  const folder = join(scratch, name);
  for (const file of [...workerFiles(kApp), 'service-worker.js']) {
    cpSync(join(kApp, file), join(folder, file));
  }
  return folder;
}

// A rebuild of `folder` with another version: the info box's text in the
// module's resources, and a worker written for the changed files, as the
// build writes it.
function rebuild(folder, name, version) {
  const next = join(scratch, name);
  cpSync(folder, next, { recursive: true });
  const wasm = readFileSync(join(next, 'Polykurv.wasm'));
  const from = Buffer.from('Polykurv Version 1.0', 'utf16le');
  const at = wasm.indexOf(from);
  assert.ok(at >= 0, 'no version text in the module');
  Buffer.from(`Polykurv Version ${version}`, 'utf16le').copy(wasm, at);
  writeFileSync(join(next, 'Polykurv.wasm'), wasm);
  const result = spawnSync(kCmake, [
    `-DDIR=${next}`, `-DFILES=${workerFiles(folder).join(',')}`, `-DTEMPLATE=${kWorkerTemplate}`,
    `-DOUTPUT=${join(next, 'service-worker.js')}`, '-P', kWorkerScript,
  ], { encoding: 'utf8' });
  assert.equal(result.status, 0, result.stderr);
  return next;
}

async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return port;
}

// The project's server for `folder`; resolves to { url, stop() }.
async function projectServer(folder) {
  const port = await freePort();
  const child = spawn('python3', [join(kSource, 'scripts', 'serve-web.py'), String(port), folder], { stdio: 'ignore' });
  // (At once: a server that ends early, on a port taken meanwhile, must not
  // leave stop() waiting for an end that has passed.)
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const url = `http://127.0.0.1:${port}/`;
  for (const until = Date.now() + patience(10000); ; ) {
    try {
      await fetch(url + 'Polykurv.html');
      break;
    } catch (error) {
      if (Date.now() > until) throw error;
      await new Promise((r) => setTimeout(r, 50));
    }
  }
  return {
    url,
    stop: () => {
      child.kill();
      return exited;
    },
  };
}

// Waits until the page runs, across the new start a page makes when it takes
// a new build.
async function waitRunning(page) {
  for (const until = Date.now() + patience(30000); Date.now() < until; ) {
    try {
      if ((await page.evaluate(() => document.body?.dataset.polykurv)) === 'running') return;
    } catch {
      // (The page was starting again.)
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('the page did not start');
}

// Waits until `predicate` (run in the page, may be async) holds.
async function waitInPage(page, predicate, what) {
  for (const until = Date.now() + patience(20000); Date.now() < until; ) {
    if (await page.evaluate(predicate)) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`${what} did not come`);
}

// Waits until the page's worker controls it with its build cached.
function waitOffline(page) {
  return waitInPage(page, async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return navigator.serviceWorker.controller !== null && registration?.active?.state === 'activated';
  }, 'the worker');
}

function cacheNames(page) {
  return page.evaluate(() => caches.keys());
}

async function infoText(session) {
  await session.key('Shift+F10');
  await session.role('menuitem', 'Info über Polykurv...').waitFor();
  await session.key('o');
  const info = session.role('dialog', kInfoTitle);
  await info.waitFor();
  const text = await info.innerText();
  await session.key('Enter');
  await info.waitFor({ state: 'hidden' });
  return text;
}

// Firefox runs one test at a time, as in PolykurvWeb.test.mjs.  Should a
// test hang, the suite ends first and names it, before CTest ends the file.
describe('Polykurv as an installable web app', { concurrency: isChromium ? 3 : 1, timeout: patience(600000) }, () => {
  test('the project\'s server gives every file of the page the type a browser needs', async () => {
    const server = await projectServer(kApp);
    try {
      const expected = {
        '.html': /^text\/html/, '.js': /^text\/javascript$/, '.wasm': /^application\/wasm$/,
        '.webmanifest': /^application\/manifest\+json$/, '.png': /^image\/png$/, '.ttf': /^font\/ttf$/,
      };
      for (const file of [...workerFiles(kApp), 'service-worker.js']) {
        const response = await fetch(server.url + file);
        assert.equal(response.status, 200, file);
        const type = response.headers.get('content-type');
        assert.match(type, expected[/\.[a-z]+$/.exec(file)[0]], `${file}: ${type}`);
      }
    } finally {
      await server.stop();
    }
  });

  // Only Chromium tells, over its DevTools protocol, how it read the
  // manifest and whether it would install the page.  In Firefox the manifest
  // the page links must parse, with icons of the sizes it names, and the
  // worker must control the page, as an installed page needs.
  test(isChromium ? 'Chromium reads the manifest without errors and finds the page installable'
    : 'the manifest the page links parses, with its icons, and the worker controls the page', async () => {
    const server = await serveFolder(deploy('manifest'));
    const profile = await launchProfile(join(scratch, 'profile'));
    try {
      const page = await profile.newPage();
      await page.setViewport(kViewport);
      await page.goto(`${server.url}Polykurv.html`);
      await waitRunning(page);
      await waitOffline(page);
      let manifest;
      if (isChromium) {
        const cdp = await page.createCDPSession();
        manifest = await cdp.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, []);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepEqual(installabilityErrors, []);
      } else {
        const url = await page.evaluate(() => document.querySelector('link[rel="manifest"]')?.href);
        assert.ok(url, 'the page links no manifest');
        const response = await fetch(url);
        assert.equal(response.status, 200, url);
        manifest = { url, data: await response.text() };
        assert.equal(
          await page.evaluate(() => navigator.serviceWorker.controller?.scriptURL),
          `${server.url}service-worker.js`,
        );
      }
      assert.equal(manifest.url, `${server.url}manifest.webmanifest`);
      const data = JSON.parse(manifest.data);
      assert.equal(data.lang, 'de');
      assert.equal(data.display, 'standalone');
      assert.deepEqual(data.icons.map((i) => `${i.sizes} ${i.purpose}`), ['192x192 any', '512x512 any', '512x512 maskable']);
      for (const icon of data.icons) {
        const response = await fetch(new URL(icon.src, manifest.url).href);
        assert.equal(response.status, 200, icon.src);
        // The PNG's own width and height, big-endian after its signature.
        const png = Buffer.from(await response.arrayBuffer());
        assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
      }
    } finally {
      await profile.close();
      await server.close();
    }
  });

  test('after one start with the network the page starts without it and draws the default plot', async () => {
    const server = await projectServer(deploy('offline'));
    const context = await PolykurvPage.newContext(browser);
    try {
      const page = await PolykurvPage.newTab(context);
      await page.goto(`${server.url}Polykurv.html`);
      await waitRunning(page);
      await waitOffline(page);
      // Off the network, and no server either.
      await page.setOfflineMode(true);
      await server.stop();
      await page.reload();
      await waitRunning(page);
      const session = new PolykurvPage(context, page, 1, false);
      const image = await session.changeBy(() => session.key('r'));
      assert.deepEqual(plotFaults(image, await session.plot(), kDefaultNodes), []);
    } finally {
      await context.close();
      await server.stop();
    }
  });

  test('a new build is taken at the next start, whole or not at all', async (t) => {
    const v1 = deploy('v1');
    const v2 = rebuild(v1, 'v2', '2.0');
    assert.notEqual(workerBuild(v2), workerBuild(v1));
    // A server in the middle of the update: the new worker, the old module.
    const half = join(scratch, 'half');
    cpSync(v1, half, { recursive: true });
    cpSync(join(v2, 'service-worker.js'), join(half, 'service-worker.js'));

    const server = await serveFolder(v1);
    const context = await PolykurvPage.newContext(browser);
    try {
      const page = await PolykurvPage.newTab(context);
      const session = new PolykurvPage(context, page, 1, false);
      await page.goto(`${server.url}Polykurv.html`);
      await waitRunning(page);
      await waitOffline(page);
      assert.match(await infoText(session), /Polykurv Version 1\.0/);
      const v1Caches = await cacheNames(page);
      assert.equal(v1Caches.length, 1);
      assert.ok(v1Caches[0].endsWith(workerBuild(v1)), v1Caches[0]);

      server.serve(half);
      await page.reload();
      await waitRunning(page);
      assert.match(await infoText(session), /Polykurv Version 1\.0/, 'not the old build whole');
      assert.deepEqual(await cacheNames(page), v1Caches);

      // The start that finds the new build takes it, or, where its download
      // took longer than the page waits, the start after that.
      server.serve(v2);
      await page.reload();
      await waitRunning(page);
      if (/Polykurv Version 1\.0/.test(await infoText(session))) {
        t.diagnostic('the new build came too late for its first start');
        await waitInPage(page, async () => (await navigator.serviceWorker.getRegistration())?.waiting != null, 'the new build');
        await page.reload();
        await waitRunning(page);
      }
      assert.match(await infoText(session), /Polykurv Version 2\.0/, 'not the new build');
      const v2Caches = await cacheNames(page);
      assert.equal(v2Caches.length, 1, `caches ${v2Caches}`);
      assert.ok(v2Caches[0].endsWith(workerBuild(v2)), v2Caches[0]);
      // And the new build runs.
      const image = await session.changeBy(() => session.key('r'));
      assert.deepEqual(plotFaults(image, await session.plot(), kDefaultNodes), []);
    } finally {
      await context.close();
      await server.close();
    }
  });
});
