// The browsers the page is tested in, headless and as Debian installs them:
// Chromium, driven by puppeteer-core over its DevTools protocol, and Firefox
// ESR, driven by puppeteer-core over WebDriver BiDi.  POLYKURV_BROWSER
// chooses one: "chromium" (the default) or "firefox".  Nothing is
// downloaded: puppeteer-core only drives the system's browsers.  The machine
// has no network beyond the loopback, so everything that would call out
// (updates, sync, safe browsing, telemetry, QUIC probes) is switched off.
// Each browser gets a fresh profile folder, removed on close, unless the
// caller gives one (launchProfile).
import { existsSync } from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);

export const kEngine = process.env.POLYKURV_BROWSER ?? 'chromium';
export const kChromium = process.env.POLYKURV_CHROMIUM ?? '/usr/bin/chromium';
export const kFirefox = process.env.POLYKURV_FIREFOX ?? '/usr/bin/firefox-esr';
export const isChromium = kEngine === 'chromium';
export const isFirefox = kEngine === 'firefox';
if (!isChromium && !isFirefox) {
  throw new Error(`POLYKURV_BROWSER is "${kEngine}", not "chromium" or "firefox"`);
}

function load(name) {
  try {
    return require(name);
  } catch {
    throw new Error(`${name} is not installed: run scripts/setup.sh webtest`);
  }
}

function chromiumArgs() {
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--disable-features=Translate,OptimizationHints,MediaRouter',
    '--lang=de-DE',
  ];
  // Chromium refuses its sandbox to root.
  if (process.getuid?.() === 0) {
    args.push('--no-sandbox');
  }
  return args;
}

function options(userDataDir, firefoxPrefs = {}) {
  const executablePath = isFirefox ? kFirefox : kChromium;
  if (!existsSync(executablePath)) {
    throw new Error(`no ${kEngine} at ${executablePath}: run scripts/setup.sh webtest`);
  }
  const common = { executablePath, headless: true, userDataDir, defaultViewport: null };
  if (isChromium) {
    return { ...common, args: chromiumArgs() };
  }
  return {
    ...common,
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    extraPrefsFirefox: {
      'intl.accept_languages': 'de-DE',
      'app.update.enabled': false,
      'browser.safebrowsing.malware.enabled': false,
      'browser.safebrowsing.phishing.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
      'toolkit.telemetry.enabled': false,
      ...firefoxPrefs,
    },
  };
}

// Resolves to the browser; `firefoxPrefs` are preferences of Firefox's
// that a test needs beyond these.
export function launchBrowser(firefoxPrefs = {}) {
  return load('puppeteer-core').launch(options(undefined, firefoxPrefs));
}

// Resolves to a browser with its profile in `folder`, as a user's own
// browser has: Chromium offers to install a web app only there, never in
// the private contexts of launchBrowser()'s.
export function launchProfile(folder) {
  return load('puppeteer-core').launch(options(folder));
}

// Chromium through Playwright, whatever POLYKURV_BROWSER says, for the
// screenshot of run.sh and the benchmarks.
export async function launchChromium() {
  if (!existsSync(kChromium)) {
    throw new Error(`no Chromium at ${kChromium}: run scripts/setup.sh webtest`);
  }
  return load('playwright-core').chromium.launch({ executablePath: kChromium, headless: true, args: chromiumArgs() });
}
