// What a child sees at phone, tablet and desktop sizes: the start screen,
// the first question and the end screen, as PNG files; or, with "adults",
// what an adult sees of the adult page, whole, in Spanish and in Catalan
// (adults-LANG-SIZE.png, the files of docs/screenshots/).
//
//   node screenshots.mjs SITE_DIR OUT_DIR [adults]
import {execFileSync} from 'node:child_process';
import {mkdirSync} from 'node:fs';
import {join} from 'node:path';

import {isRunning, launch, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {serve} from './serve.mjs';

const kSizes = [
  {name: 'phone-portrait', width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {name: 'phone-landscape', width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true},
  {name: 'tablet-landscape', width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {name: 'tablet-portrait', width: 768, height: 1024, deviceScaleFactor: 2, isMobile: true, hasTouch: true},
  {name: 'desktop', width: 1920, height: 1080},
];
// The adult page's: at one CSS pixel a pixel, to keep the files small.
const kAdultSizes = [
  {name: 'phone', width: 360, height: 740, isMobile: true, hasTouch: true},
  {name: 'tablet-portrait', width: 768, height: 1024, isMobile: true, hasTouch: true},
  {name: 'tablet-landscape', width: 1024, height: 768, isMobile: true, hasTouch: true},
  {name: 'desktop', width: 1280, height: 800},
];

// The adult page in `language`, whole (every line's picture drawn), at
// each size.
async function adultShots(browser, server, out) {
  for (const language of ['es', 'ca']) {
    for (const size of kAdultSizes) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(size);
      await page.goto(`${server.url}adultos.html?lengua=${language}`);
      await page.waitForFunction(() => document.getElementById('voz')?.dataset.ready === 'true' &&
        Array.from(document.querySelectorAll('#voz canvas.picture')).filter((c) => c.width !== 300 || c.height !== 150).length === 9,
                                 {timeout: 10000});
      const file = join(out, `adults-${language}-${size.name}.png`);
      await page.screenshot({path: file, fullPage: true});
      // 256 colours are plenty for text on plain ground and the game's 16.
      execFileSync('convert', [file, '-strip', `PNG8:${file}`]);
      await context.close();
      console.log(file);
    }
  }
}

const [site, out, what] = process.argv.slice(2);
mkdirSync(out, {recursive: true});
const server = await serve(site, 0, {inject: [game.kHook, game.browserLanguages(), game.fastClock(5)]});
const browser = await launch();
if (what === 'adults') await adultShots(browser, server, out);
for (const size of what === 'adults' ? [] : kSizes) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(size);
  await game.openStartScreen(page, server.url);
  await page.screenshot({path: join(out, `${size.name}-start.png`)});
  if (await page.$eval('#turn', (e) => !e.hidden)) {
    // A phone held upright: the picture of a phone turning, over the game.
    await context.close();
    console.log(size.name);
    continue;
  }
  await game.startGame(page, {touch: !!size.hasTouch});
  const part = await game.waitForQuestion(page);
  const over = await game.pagePoint(page, 60, 240);  // the pointer over the palette
  await page.mouse.move(over.x, over.y);
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({path: join(out, `${size.name}-question.png`)});
  await game.answer(page, 'key', game.wrongPartFor(part));
  await game.waitForPicture(page, 'mal.pcx');
  await new Promise((r) => setTimeout(r, 100));
  await page.screenshot({path: join(out, `${size.name}-wrong.png`)});
  for (let i = 0; i < 40; ++i) {
    await page.keyboard.press('Escape');
    if (!(await isRunning(page))) break;
    await new Promise((r) => setTimeout(r, 250));
  }
  await waitForTrace(page, (l) => l.what.startsWith('ended'), 20000);
  await page.screenshot({path: join(out, `${size.name}-end.png`)});
  await context.close();
  console.log(size.name);
}
await browser.close();
await server.close();
