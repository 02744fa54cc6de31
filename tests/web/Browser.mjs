// Debian's Chromium, headless, driven by Playwright.  Nothing is downloaded:
// Playwright only drives the system browser.  The machine has no network
// beyond the loopback, so everything that would call out (updates, sync,
// safe browsing, QUIC probes) is switched off.  Playwright starts the
// browser with a fresh profile folder of its own and removes it on close.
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

// Resolves to the browser.
export async function launchChromium() {
  if (!existsSync(kChromium)) {
    throw new Error(`no Chromium at ${kChromium}: run scripts/setup.sh webtest`);
  }
  const { chromium } = loadPlaywright();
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
  return chromium.launch({ executablePath: kChromium, headless: true, args });
}
