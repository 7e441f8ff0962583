// A folder of the site, as a school puts it up, served by python's own
// server (`python3 -m http.server`, not the tests' stand-in), played in
// Chromium as a player's page (no test hook): the start screen, a tap, the
// game's first picture on the canvas.
//
//   node served_folder.mjs SITE_DIR     exit 0 when it plays, 77 without Chromium
import {spawn} from 'node:child_process';
import {existsSync} from 'node:fs';

import {kChromium, launch} from './browser.mjs';
import * as game from './game_page.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node served_folder.mjs SITE_DIR');
  process.exit(2);
}
if (!existsSync(kChromium)) {
  console.log(`SKIP: no Chromium at ${kChromium}`);
  process.exit(77);
}

// python prints its port once it listens.
const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'], {cwd: folder});
const port = await new Promise((resolve, reject) => {
  let said = '';
  server.stdout.on('data', (d) => {
    said += d;
    const m = /port (\d+)/.exec(said);
    if (m) resolve(Number(m[1]));
  });
  server.on('exit', (code) => reject(new Error(`python's server ended (${code}): ${said}`)));
});
const browser = await launch({engine: 'chromium'});
let failure = null;
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport({width: 1024, height: 768});
  await page.goto(`http://127.0.0.1:${port}/`);
  await game.waitInPage(page, () => !document.querySelector('#play').classList.contains('loading'), null, 30000);
  const box = await game.boxOf(page, '#play');
  await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
  await game.waitInPage(page, () => document.querySelector('#start').hidden, null, 5000);
  const pixels = await game.screenPixels(page);
  if (!pixels.some((v) => v !== 0)) throw new Error('the canvas is black after the start');
  if (errors.length > 0) throw new Error(`page errors: ${errors.join('; ')}`);
} catch (e) {
  failure = e;
} finally {
  await browser.close();
  server.kill();
}
if (failure) {
  console.log(`FAIL: ${failure.message}`);
  process.exit(1);
}
console.log('PASS: the folder served by python\'s http.server plays');
