// Starting headless Chromium (the Debian package) for the tests and the
// benchmark, and small helpers to read the page's trace.
import puppeteer from 'puppeteer-core';

export const kChromium = process.env.CUERPO_CHROMIUM || '/usr/bin/chromium';

// `pointer`: whether the page is told of a mouse (headless Chromium has no
// pointing device of its own).
export function launch({pointer = true} = {}) {
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args: [
      '--no-sandbox',  // CI runs as root
      '--autoplay-policy=no-user-gesture-required',
      '--use-fake-ui-for-media-stream',
      pointer ? '--blink-settings=primaryPointerType=4,availablePointerTypes=4'
              : '--blink-settings=primaryPointerType=1,availablePointerTypes=1',
    ],
  });
}

// The page's trace lines, split: {ns, what}.
export async function traceOf(page) {
  const lines = await page.evaluate(() => window.cuerpo ? window.cuerpo.trace.slice() : []);
  return lines.map((line) => {
    const space = line.indexOf(' ');
    return {ns: Number(line.slice(0, space)), what: line.slice(space + 1)};
  });
}

// Waits until a trace line satisfies `test`, returns it.
export async function waitForTrace(page, test, timeoutMs = 15000, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const lines = await traceOf(page);
    const hit = lines.slice(from).find(test);
    if (hit) return hit;
    if (Date.now() > end) {
      throw new Error(`trace line not seen; last lines:\n${lines.slice(-15).map((l) => l.what).join('\n')}`);
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}
