// Opens the served page in headless Chromium, presses "rechne" once the
// program runs, and saves a screenshot of the whole page:
//   node scripts/web-screenshot.mjs URL FILE.png
import { launchChromium } from '../tests/web/Browser.mjs';

const [url, file] = process.argv.slice(2);
if (!url || !file) {
  console.error('usage: node scripts/web-screenshot.mjs URL FILE.png');
  process.exit(2);
}
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.polykurv === 'running', null, { timeout: 30000 });
  await page.keyboard.press('r');
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await page.screenshot({ path: file });
} catch (error) {
  console.error(`web-screenshot: ${error.message.split('\n')[0]}`);
  process.exitCode = 1;
} finally {
  await browser.close();
}
