// The web build's benchmark: prints one line per figure with its goal and
// the desktop game's figure for the same work. Real time throughout, in
// headless Chromium on 127.0.0.1. Not a test.
//
//   node bench.mjs SITE_DIR [DESKTOP_FIGURES_FILE] [ANSWERS] [--first-visits]
//
// DESKTOP_FIGURES_FILE is the output of scripts/bench.sh; its lines for the
// same work are quoted beside each figure. --first-visits prints only the
// bytes of a first visit in each language.
import {mkdtempSync, readFileSync, readdirSync, rmSync, statSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {launch, traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {siteOnDisk} from './one_file_cases.mjs';
import {cpuTicks, descendantsOf} from './process_cpu.mjs';
import {serve} from './serve.mjs';
import {soundFigures} from './sound_bench.mjs';

const kInjected = [game.kHook, game.browserLanguages()];

const [site, desktopFile, answersArg, only] = process.argv.slice(2);
const firstVisitsOnly = only === '--first-visits';
const answers = Number(answersArg || 20);
const desktop = desktopFile ? readFileSync(desktopFile, 'utf8').split('\n') : [];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function desktopFigure(pattern) {
  const line = desktop.find((l) => pattern.test(l));
  return line ? `desktop: ${line.split('|')[0].trim()}` : 'desktop: (no scripts/bench.sh figures given)';
}
function figure(name, value, goal, met, desktopLine) {
  console.log(`${name}: ${value} | goal: ${goal} | ${met ? 'met' : 'NOT met'} | ${desktopLine}`);
}
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// --- Size: every file of the site, gzipped as the server sends it.
let gzipped = 0;
let plain = 0;
for (const f of readdirSync(site)) {
  const body = readFileSync(join(site, f));
  plain += body.length;
  gzipped += gzipSync(body, {level: 9}).length;
}
const server = await serve(site, 0, {inject: kInjected});
const browser = await launch();

// A first visit's bytes on the wire, the service worker's install
// included, from a server of its own (the tests' script not counted).
async function firstVisit(options, query = '') {
  const own = await serve(site, 0, {inject: kInjected, ...options});
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const started = Date.now();
  await page.goto(own.url + query, {waitUntil: 'domcontentloaded'});
  const startable = (await waitForTrace(page, (l) => l.what === 'start screen', 60000)).ns / 1e6;
  await game.serviceWorkerReady(page);
  await sleep(1000);
  const tests = own.requests.filter((r) => r.path.startsWith('/_tests/')).reduce((n, r) => n + (r.bytes || 0), 0);
  const bytes = own.sentBytes - tests;
  const bodyBytes = (test) => own.requests.filter((r) => test.test(r.path)).reduce((n, r) => n + (r.bytes || 0), 0);
  // The game's own voice in the language played and its pictures with
  // words (none in Spanish), which the service worker keeps with the rest.
  const voice = bodyBytes(/\/voz-propia-[a-z]{2}-web\.zip$/);
  const pictures = bodyBytes(/\/cuerpo-[a-z]{2}\.pack(\.gz)?$/);
  await context.close();
  await own.close();
  return {bytes, voice, pictures, startable, wall: Date.now() - started};
}
// A first visit in each language (the address's ?lengua=CODE; Spanish's
// the plain address), from a server that compresses nothing: what it
// takes on the wire, and how much more than the Spanish visit.
const kLanguages = ['es', 'ca', 'gl', 'eu', 'en'];
async function firstVisits() {
  const visits = {};
  for (const code of kLanguages) visits[code] = await firstVisit({}, code === 'es' ? '' : `?lengua=${code}`);
  const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
  const spanish = visits.es.bytes;
  const told = kLanguages.map((code) => {
    const v = visits[code];
    const more = code === 'es' ? '' : `, ${v.bytes >= spanish ? '+' : ''}${kb(v.bytes - spanish)}`;
    return `${code} ${kb(v.bytes)} (pictures ${kb(v.pictures)}, voice ${kb(v.voice)}${more})`;
  });
  const most = Math.max(...kLanguages.map((code) => visits[code].bytes - spanish));
  figure('web: a first visit in each language, its bytes on the wire (server that compresses nothing)',
         told.join('; '), 'Spanish under 250 KB of game and 40 KB of voice; any other within 30 KB of it',
         spanish - visits.es.voice < 250 * 1024 && visits.es.voice < 40 * 1024 && most <= 30 * 1024,
         'desktop: (none)');
  return visits;
}
if (firstVisitsOnly) {
  await firstVisits();
  await browser.close();
  await server.close();
  process.exit(0);
}
{
  const visits = await firstVisits();
  const none = visits.es;
  const all = await firstVisit({gzip: true});
  figure('web: first visit\'s bytes on the wire, from a server that compresses nothing (python3 -m http.server)',
         `${(none.bytes / 1024).toFixed(1)} KB`, 'under 250 KB', none.bytes < 250 * 1024,
         'desktop: the .deb package (see packaging)');
  figure('web: first visit\'s bytes on the wire, from a server that gzips everything',
         `${(all.bytes / 1024).toFixed(1)} KB (the site: ${(plain / 1024).toFixed(0)} KB plain, ` +
         `${(gzipped / 1024).toFixed(0)} KB with every file gzipped)`, 'info', true, 'desktop: (none)');
  const voices = kLanguages.filter((code) => visits[code].voice > 0);
  figure('web: the game\'s own voice on the wire (voz-propia-CODE-web.zip, nine MP3 clips), in each first visit',
         voices.map((code) => `${code} ${(visits[code].voice / 1024).toFixed(1)} KB`).join(', ') +
         `; none in ${kLanguages.filter((code) => !voices.includes(code)).join(', ') || '(every language has one)'}`,
         'under 40 KB', voices.includes('es') && voices.every((code) => visits[code].voice < 40 * 1024),
         'desktop: voz-propia-CODE.zip, WAV, installed');
  const slow = await firstVisit({kbitPerSecond: 400});
  figure('web: a first visit at 400 kbit/s, from the address to a startable game',
         `${(slow.startable / 1000).toFixed(1)} s`, 'under 10 s', slow.startable < 10000, 'desktop: (none)');
}

// --- Navigation to the first picture: the game's own opening picture, on
// which the start screen holds it.
{
  const toStart = [];
  const warm = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await game.openStartScreen(page, server.url);
    toStart.push((await waitForTrace(page, (l) => l.what === 'start screen')).ns / 1e6);
    // The second visit, from the service worker's cache.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    warm.push((await waitForTrace(page, (l) => l.what === 'start screen')).ns / 1e6);
    await context.close();
  }
  const median = (v) => quantile(v, 0.5).toFixed(1);
  figure('web: navigation to the start screen\'s picture (median of 7)',
         `${median(toStart)} ms first visit, ${median(warm)} ms second visit`, 'under 150 ms',
         quantile(toStart, 0.5) < 150, desktopFigure(/^start-up/i));
}

// --- The one-file game (cuerpo.html) opened from disk: its size, and the
// time from opening it to the start screen's picture, beside the site's.
{
  const disk = mkdtempSync(join(tmpdir(), 'cuerpo-bench-'));
  const url = `${siteOnDisk(site, disk, kInjected)}cuerpo.html`;
  const bytes = statSync(join(site, 'cuerpo.html')).size;
  const toStart = [];
  for (let i = 0; i < 7; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await game.openStartScreen(page, url);
    toStart.push((await waitForTrace(page, (l) => l.what === 'start screen')).ns / 1e6);
    await context.close();
  }
  rmSync(disk, {recursive: true, force: true});
  figure('web: the one-file game cuerpo.html, its size on disk', `${(bytes / 1024).toFixed(1)} KB (${bytes} bytes)`,
         'under 400 KB', bytes < 400 * 1024, 'desktop: the .deb package (see packaging)');
  figure('web: the one-file game opened from disk, to the start screen\'s picture (median of 7)',
         `${quantile(toStart, 0.5).toFixed(1)} ms`, 'under 150 ms, as the site\'s', quantile(toStart, 0.5) < 150,
         desktopFigure(/^start-up/i));
}

// --- CPU of every browser process while the game waits for an answer.
const processTree = (root) => [root, ...descendantsOf(root).map(({pid}) => pid)];
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1920, height: 1080});
  await game.openStartScreen(page, server.url);
  await game.startGame(page);
  await game.waitForQuestion(page);
  await sleep(2000);
  const pids = processTree(browser.process().pid);
  const seconds = 20;
  const before = cpuTicks(pids);
  await sleep(seconds * 1000);
  const percent = ((cpuTicks(pids) - before) / 100 / seconds) * 100;  // 100 ticks a second
  figure(`web: CPU of all ${pids.length} browser processes, the game waiting for an answer (${seconds} s)`,
         `${percent.toFixed(2)}% of one core`, 'under 2.5%', percent < 2.5,
         desktopFigure(/waiting for the first answer/));
  await context.close();
}

// --- From a key or a click to the answer's picture on the canvas: wrong
// answers (their picture comes at once), alternately by digit key and by
// click, timed from the event's own time stamp.
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1920, height: 1080});
  await page.evaluateOnNewDocument(() => {
    window.benchEvents = [];
    // The event's own time stamp, and when the page got to handle it.
    for (const type of ['keydown', 'pointerup']) {
      window.addEventListener(type, (e) => window.benchEvents.push([e.timeStamp, performance.now(), type]), true);
    }
    // When the frame that holds the canvas's new picture is drawn.
    window.benchPainted = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      put.apply(this, args);
      const at = performance.now();
      requestAnimationFrame(() => window.benchPainted.push([at, performance.now()]));
    };
  });
  await game.openStartScreen(page, server.url);
  await game.startGame(page);
  const part = await game.waitForQuestion(page);
  const toCanvas = {keydown: [], pointerup: []};
  const handled = {keydown: [], pointerup: []};
  const toPaint = [];
  for (let i = 0; i < answers; ++i) {
    const from = (await traceOf(page)).length;
    await sleep(50 + Math.random() * 100);
    await game.answer(page, i % 2 ? 'mouse' : 'key', game.wrongPartFor(part));
    const drawn = await game.waitForPicture(page, 'mal.pcx', from);
    const frame = await waitForTrace(page, (l) => / screen$/.test(l.what) && l.ns >= drawn.ns, 5000, from);
    const [events, painted] = await page.evaluate(() => [window.benchEvents.slice(), window.benchPainted.slice()]);
    const [stamp, seen, type] = events.filter(([t]) => t <= frame.ns / 1e6).pop();
    toCanvas[type].push(frame.ns / 1e6 - stamp);
    handled[type].push(frame.ns / 1e6 - seen);
    const paint = painted.find(([at]) => at >= frame.ns / 1e6 - 0.5);
    if (paint) toPaint.push(paint[1] - stamp);
    // The wrong answer's 2 s and the bar that erases its picture.
    for (;;) {
      const t = await traceOf(page);
      if (t.slice(from).filter((l) => / screen$/.test(l.what)).length >= 2) break;
      await sleep(20);
    }
  }
  const ms = (v) => `${v.toFixed(2)} ms`;
  const all = [...toCanvas.keydown, ...toCanvas.pointerup];
  const spread = (v) => `median ${ms(quantile(v, 0.5))}, p99 ${ms(quantile(v, 0.99))}`;
  figure(`web: event (its time stamp) to the answer's picture on the canvas (${answers}: keys and clicks)`,
         `${spread(all)}; keys ${spread(toCanvas.keydown)}, clicks (release) ${spread(toCanvas.pointerup)}`,
         'median under 5 ms, p99 under 16.7 ms',
         quantile(all, 0.5) < 5 && quantile(all, 0.99) < 16.7, desktopFigure(/^answer latency, digit keys/) + '; ' + desktopFigure(/^answer latency, clicks/));
  const seen = [...handled.keydown, ...handled.pointerup];
  figure('web: the page\'s handling of the event to the picture on the canvas', spread(seen), 'info', true,
         'the browser\'s own queueing is the difference to the line above');
  figure('web: event to the next animation frame after the picture (the page drawn)', spread(toPaint),
         'info', true, 'desktop: (the window\'s frame is the first line)');
  await context.close();
}

// --- Sound at the output, in each engine (sound_bench.mjs): the first
// tone after a rest, a line asked to its clip's first sample, and the CPU
// of the browser and the sound server while a question waits.
{
  const f = await soundFigures(site);
  const where = f.measured ? 'recorded at PulseAudio\'s null output (parec)' : 'not measured: no pulseaudio or pactl';
  figure(`web: first tone after a 3 s rest, from its picture drawn to its first sample ${where}`, f.tones.join('; '),
         'under 60 ms in every engine', f.tonesMet, 'desktop: scripts/bench.sh\'s tone timing');
  figure(`web: a line asked to its clip's first sample (site pack voz.zip; none: a tone sounded then), ${where}`,
         f.clips.join('; '), 'under 60 ms in every engine', f.clipsMet, desktopFigure(/clip/i));
  figure('web: CPU of each engine\'s processes and of the sound server (parec recording it), a question waiting',
         f.cpu.join('; '), 'info', true, desktopFigure(/waiting for the first answer/));
}

await browser.close();
await server.close();
