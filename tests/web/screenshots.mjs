// What a child sees at phone, tablet and desktop sizes: the start screen,
// the first question and the end screen, as PNG files.
//
//   node screenshots.mjs SITE_DIR OUT_DIR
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

const [site, out] = process.argv.slice(2);
mkdirSync(out, {recursive: true});
const server = await serve(site, 0, {inject: [game.kHook, game.browserLanguages(), game.fastClock(5)]});
const browser = await launch();
for (const size of kSizes) {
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
