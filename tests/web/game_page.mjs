// Playing the game's page as a child would, for the browser tests and the
// benchmark: opening it, starting it, pointing at the palette's bands by
// mouse, touch or digit key, and reading what the trace says it showed.
import {traceOf, waitForTrace} from './browser.mjs';

// The palette's six bands: the digit that chooses each and a row inside it.
export const kBands = {
  piernas: {digit: 1, row: 50},
  manos: {digit: 2, row: 122},
  tronco: {digit: 3, row: 195},
  cabeza: {digit: 4, row: 283},
  pies: {digit: 5, row: 351},
  brazos: {digit: 6, row: 430},
};
const kPaletteColumn = 60;

// The part each picture of the first game lacks.
const kMissing = {
  sincabe: 'cabeza', sintron: 'tronco', sinbra: 'brazos', sinbrade: 'brazos',
  sinbraiz: 'brazos', sinpier: 'piernas', sinpide: 'piernas', sinpiiz: 'piernas',
  sinmanos: 'manos', sinmade: 'manos', sinmaiz: 'manos', sinpies: 'pies',
  sinpiede: 'pies', sinpieiz: 'pies',
};

// The tests' view of the page (inject/page_hook.js), which every page of
// the tests has: the trace, each run's program, its tones and frames.
export const kHook = 'inject/page_hook.js';
// The browser's languages a page is opened with: Spanish unless a case
// asks for others, since the engines here say English and the page
// follows the browser at a first visit.
export const browserLanguages = (languages = ['es-ES']) =>
  `inject/browser_language.js?languages=${encodeURIComponent(languages.join(','))}`;

// The test server's script (serve.mjs, `inject`) that runs the page's
// clocks `factor` times faster, ahead of the page's own scripts.
export function fastClock(factor) {
  return `inject/fast_clock.js?factor=${factor}`;
}

export async function openStartScreen(page, url) {
  await page.goto(url);
  await waitForTrace(page, (l) => l.what === 'start screen');
}

// Taps or clicks the big play button; waits until the game's first
// question (its palette) is on screen.
export async function startGame(page, {touch = false} = {}) {
  const box = await (await page.$('#play')).boundingBox();
  const x = box.x + box.width / 2;
  const y = box.y + box.height / 2;
  if (touch) {
    await page.touchscreen.tap(x, y);
  } else {
    await page.mouse.click(x, y);
  }
  await waitForTrace(page, (l) => l.what === 'begin', 5000);
}

export async function waitForQuestion(page, from = 0) {
  await waitForTrace(page, (l) => l.what.startsWith('drawn partes.pcx'), 20000, from);
  return questionOf(await traceOf(page));
}

// The part the last picture of the first game lacks.
export function questionOf(trace) {
  for (let i = trace.length - 1; i >= 0; --i) {
    const m = /^drawn (sin\w+)\.pcx/.exec(trace[i].what);
    if (m) return kMissing[m[1]];
  }
  return null;
}

export function wrongPartFor(part) {
  return Object.keys(kBands).find((p) => p !== part);
}

// The page position of screen pixel (x, y).
export async function pagePoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return {left: b.left, top: b.top, width: b.width, height: b.height};
  });
  return {x: r.left + ((x + 0.5) * r.width) / 640, y: r.top + ((y + 0.5) * r.height) / 480};
}

// Points at screen pixel (x, y) the way `how` says: 'mouse' or 'touch'.
export async function pressAt(page, how, x, y) {
  const p = await pagePoint(page, x, y);
  if (how === 'touch') {
    await page.touchscreen.tap(p.x, p.y);
  } else {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await new Promise((r) => setTimeout(r, 30));
    await page.mouse.up();
  }
}

// Answers with `part` by 'mouse', 'touch' or 'key'.
export async function answer(page, how, part) {
  if (how === 'key') {
    await page.keyboard.press(`Digit${kBands[part].digit}`);
  } else {
    await pressAt(page, how, kPaletteColumn, kBands[part].row);
  }
}

// Waits for the picture `name` to be drawn after trace line `from`.
export function waitForPicture(page, name, from = 0, timeoutMs = 15000) {
  return waitForTrace(page, (l) => l.what.startsWith(`drawn ${name} `), timeoutMs, from);
}

// The canvas's pixels as RGB bytes, 640 x 480.
export async function screenPixels(page, id = 'screen') {
  const data = await page.evaluate((canvasId) => {
    const c = document.getElementById(canvasId);
    const rgba = c.getContext('2d').getImageData(0, 0, 640, 480).data;
    let s = '';
    for (let i = 0; i < rgba.length; i += 4) {
      s += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(s);
  }, id);
  return Buffer.from(data, 'base64');
}

// Where each arrow of the third game points (its tip), and the part there.
const kArrowTips = {
  '358 80': 'cabeza', '414 205': 'tronco', '315 200': 'brazos',
  '284 286': 'manos', '354 344': 'piernas', '324 427': 'pies',
};

// The index of the first trace line after `from` that `test` accepts.
async function waitForLine(page, test, from, timeoutMs = 30000) {
  const line = await waitForTrace(page, test, timeoutMs, from);
  const trace = await traceOf(page);
  return trace.findIndex((l, i) => i >= from && l.ns === line.ns && l.what === line.what);
}

// A placed part's feedback: "bien.pcx", then the bar that erases it.
async function waitForPlaced(page, from) {
  const bien = await waitForLine(page, (l) => l.what.startsWith('drawn bien.pcx'), from);
  return 1 + (await waitForLine(page, (l) => l.what.startsWith('bar 137 360 280 475'), bien));
}

// Plays the whole run with right answers only, by `how` ('mouse', 'touch'
// or 'key'), from the first question to the program's end.
export async function playWholeRun(page, how) {
  let from = 0;
  // The first game: the part each of the fourteen pictures lacks.
  for (let turn = 0; turn < 14; ++turn) {
    const partes = await waitForLine(page, (l) => l.what.startsWith('drawn partes.pcx'), from);
    const part = questionOf((await traceOf(page)).slice(0, partes + 1));
    await answer(page, how, part);
    from = 1 + (await waitForLine(page, (l) => l.what.startsWith('drawn bien.pcx'), partes));
  }
  // The second game: every part once.
  from = 1 + (await waitForLine(page, (l) => l.what.startsWith('drawn silueta.pcx'), from, 60000));
  for (const part of Object.keys(kBands)) {
    await new Promise((r) => setTimeout(r, 50));
    await answer(page, how, part);
    from = await waitForPlaced(page, from);
  }
  // The third game: the part each arrow points at.
  from = 1 + (await waitForLine(page, (l) => l.what.startsWith('drawn silueta.pcx'), from, 60000));
  for (let turn = 0; turn < 6; ++turn) {
    const fill = await waitForLine(page, (l) => /^fill \d+ \d+ 10$/.test(l.what), from);
    const [, x, y] = (await traceOf(page))[fill].what.split(' ').map(Number);
    await answer(page, how, kArrowTips[`${x + 20} ${y}`]);
    from = await waitForPlaced(page, fill);
  }
  await waitForTrace(page, (l) => l.what.startsWith('ended'), 60000, from);
}

// Puts a finger on screen pixel (x, y) and leaves it there; gives its
// handle (end() lifts it).
export async function restFinger(page, x, y) {
  const p = await pagePoint(page, x, y);
  return page.touchscreen.touchStart(p.x, p.y);
}

// Answers with `part` by a finger put down and left on its band.
export function restFingerOnBand(page, part) {
  return restFinger(page, kPaletteColumn, kBands[part].row);
}

// Whether the element is shown, and where (CSS pixels).
export function boxOf(page, selector) {
  return page.evaluate((s) => {
    const e = document.querySelector(s);
    const r = e.getBoundingClientRect();
    const shown = !e.closest('[hidden]') && getComputedStyle(e).display !== 'none' && r.width > 0;
    return {shown, left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
  }, selector);
}

export function overlaps(a, b) {
  return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

// Presses Esc until the run has ended (Esc leaves each game).
export async function endByEscape(page, from = 0) {
  for (let i = 0; i < 40 && !(await traceOf(page)).slice(from).some((l) => l.what.startsWith('ended')); ++i) {
    await page.keyboard.press('Escape');
    await new Promise((r) => setTimeout(r, 250));
  }
  await waitForTrace(page, (l) => l.what.startsWith('ended'), 20000, from);
}

// Waits until the page's service worker has installed the game.
export async function serviceWorkerReady(page) {
  const state = await page.evaluate(() =>
    Promise.race([
      navigator.serviceWorker.ready.then((registration) => registration.active.state),
      new Promise((resolve) => setTimeout(() => resolve('none after 15 s'), 15000)),
    ]),
  );
  if (state === 'none after 15 s') throw new Error('the service worker never became ready');
}

// Rests `restMs` on a question, then answers it wrong: gives how long
// after its picture was drawn (the frame that shows it) the wrong answer's
// first tone reached the output, in ms, by the tests' hook (page_hook.js).
export async function toneAfterRest(page, restMs) {
  const part = await waitForQuestion(page);
  await new Promise((r) => setTimeout(r, restMs));
  const from = (await traceOf(page)).length;
  const [tones, paints] = await page.evaluate(() => [window.cuerpoTestHook.tones.length,
                                                     window.cuerpoTestHook.paints.length]);
  await answer(page, 'mouse', wrongPartFor(part));
  await waitForPicture(page, 'mal.pcx', from);
  for (let i = 0; i < 100; ++i) {
    const [tone, paint] = await page.evaluate((t, p) => [window.cuerpoTestHook.tones[t],
                                                         window.cuerpoTestHook.paints[p]], tones, paints);
    if (tone && tone.heard && paint && paint.painted) return tone.heard - paint.painted;
    await new Promise((r) => setTimeout(r, 30));
  }
  return null;
}

// Waits until `test` (run in the page, with `arg`) is true, in every
// engine's page.
export async function waitInPage(page, test, arg = null, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  while (!(await page.evaluate(test, arg))) {
    if (Date.now() > end) throw new Error(`not so after ${timeoutMs} ms: ${test}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}
