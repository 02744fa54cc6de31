// Debian's Chromium, headless, driven by Playwright.  Nothing is downloaded:
// Playwright only drives the system browser.  The machine has no network
// beyond the loopback, so everything that would call out (updates, sync,
// safe browsing, QUIC probes) is switched off.  Playwright starts the
// browser with a fresh profile folder of its own and removes it on close,
// unless the caller gives a profile folder (launchChromiumProfile).
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export const kChromium = process.env.POLYKURV_CHROMIUM ?? '/usr/bin/chromium';

function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch {
    throw new Error('playwright-core is not installed: run scripts/setup.sh webtest');
  }
}

function chromiumOptions() {
  if (!existsSync(kChromium)) {
    throw new Error(`no Chromium at ${kChromium}: run scripts/setup.sh webtest`);
  }
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-features=Translate,OptimizationHints,MediaRouter',
  ];
  // Chromium refuses its sandbox to root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return { executablePath: kChromium, headless: true, args };
}

// Resolves to the browser.
export async function launchChromium() {
  const { chromium } = loadPlaywright();
  return chromium.launch(chromiumOptions());
}

// Resolves to a browser context with a profile in `folder`, as a user's own
// browser has: Chromium offers to install a web app only there, never in
// the private contexts that launchChromium() gives.
export async function launchChromiumProfile(folder, contextOptions = {}) {
  const { chromium } = loadPlaywright();
  return chromium.launchPersistentContext(folder, { ...chromiumOptions(), ...contextOptions });
}
