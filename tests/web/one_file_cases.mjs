// The one-file game (cuerpo.html) and the site's folder opened from disk,
// as a family gets them by mail or on a USB stick: file: addresses and no
// server at all. Part of browser_test.mjs's table; its cases say
// `onDisk: true` and are handed the folder's file: address.
import {cpSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {speechStandIn} from './speech_stand_in.mjs';

const kTestsDir = dirname(fileURLToPath(import.meta.url));

// A copy of the built site in `dir`, its cuerpo.html with the tests'
// scripts (`names`, as serve.mjs's `inject` takes them) ahead of its own,
// as files beside it that its policy lets run (file:). All else is the one
// file as built. Gives the folder's file: address.
export function siteOnDisk(site, dir, names) {
  const copy = join(dir, 'site');
  cpSync(site, copy, {recursive: true});
  for (const name of names) {
    const file = name.split('?')[0];
    mkdirSync(dirname(join(copy, '_tests', file)), {recursive: true});
    cpSync(join(kTestsDir, file), join(copy, '_tests', file));
  }
  const tags = names.map((n) => `<script src="_tests/${n}"></script>`).join('\n');
  const page = join(copy, 'cuerpo.html');
  const html = String(readFileSync(page));
  check(/script-src /.test(html), 'the one file has no script-src policy');
  writeFileSync(page, html.replace('script-src ', 'script-src file: ').replace(/<script\b/, (first) => `${tags}\n${first}`));
  return `${pathToFileURL(copy).href}/`;
}

function check(ok, message) {
  if (!ok) throw new Error(message);
}

// `t`: {check, sleep, lines, engine}.
export function oneFileCases(t) {
  const {lines} = t;
  return [
    {
      name: 'the one file plays a whole run from disk with no server, to the end screen, and again',
      viewport: {width: 1366, height: 768},
      onDisk: true,
      speed: 8,
      async run(page, url) {
        // Chromium tells every address the page asks for, and can be put
        // offline; elsewhere there is no server to ask anyway.
        const asked = [];
        if (t.engine === 'chromium') {
          await page.setOfflineMode(true);
          page.on('request', (r) => asked.push(r.url()));
        }
        await game.openStartScreen(page, `${url}cuerpo.html`);
        await game.startGame(page);
        await game.playWholeRun(page, 'key');
        let trace = await traceOf(page);
        t.check(trace.some((l) => l.what === 'ended 0'), 'the program did not end with exit code 0');
        t.check(lines(trace, 'drawn mal.pcx').length === 0, 'a right answer was taken as wrong');
        t.check(lines(trace, 'drawn bien.pcx').length === 14 + 1 + 6 + 6, 'not every answer was praised');
        t.check(!(await page.$eval('#end', (e) => e.hidden)), 'no end screen');
        const from = trace.length;
        await page.click('#again');
        await waitForTrace(page, (l) => l.what === 'again', 5000, from);
        await game.waitForQuestion(page, from);
        trace = await traceOf(page);
        t.check(!lines(trace, 'load failed').length, 'the one file failed to load something');
        const outside = asked.filter((a) => !a.startsWith('data:') && !a.startsWith(url));
        t.check(outside.length === 0, `the one file asked for ${outside.join(', ')}`);
        const beside = asked.filter((a) => a.startsWith(url) && !/\/cuerpo\.html$|\/_tests\//.test(a));
        t.check(beside.length === 0, `the one file needs files beside it: ${beside.join(', ')}`);
      },
    },
    {
      name: 'the one file takes taps and keys as the site does: a wrong and a right answer by touch',
      viewport: {width: 768, height: 1024, hasTouch: true, isMobile: true},
      onDisk: true,
      async run(page, url) {
        await game.openStartScreen(page, `${url}cuerpo.html`);
        await game.startGame(page, {touch: true});
        const part = await game.waitForQuestion(page);
        t.check(part, 'no question of the first game was seen');
        let from = (await traceOf(page)).length;
        await game.answer(page, 'touch', game.wrongPartFor(part));
        await game.waitForPicture(page, 'mal.pcx', from);
        await waitForTrace(page, (l) => l.what.startsWith('bar 137 360 250 475'), 10000, from);
        from = (await traceOf(page)).length;
        await game.answer(page, 'touch', part);
        await game.waitForPicture(page, 'bien.pcx', from);
      },
    },
    ...[['en-GB'], ['ca-ES', 'es']].map((languages) => ({
      name: `the one file plays in the browser's language (${languages[0]}), whose pictures it carries`,
      viewport: {width: 1024, height: 768},
      onDisk: true,
      languages,
      // The voice as the other cases hear it (a stand-in): with the device's
      // own voices, WebKitGTK's driver here fails the tap that starts an
      // English run (seen, not understood).
      inject: [speechStandIn([{name: 'Device voice', lang: languages[0], localService: true}])],
      async run(page, url) {
        await game.openStartScreen(page, `${url}cuerpo.html`);
        await game.startGame(page);
        await game.waitForQuestion(page);
        const trace = await traceOf(page);
        const code = languages[0].slice(0, 2);
        t.check(trace.some((l) => l.what === `language ${code}`), `the page did not play in ${code}`);
        t.check(!lines(trace, 'load failed').length, 'the one file failed to load something');
      },
    })),
    {
      name: 'the site\'s folder opened from disk says so in Spanish, and its link opens the one file, which plays',
      viewport: {width: 1024, height: 768},
      onDisk: true,
      async run(page, url) {
        await page.goto(`${url}index.html`);
        await game.waitInPage(page, () => !document.querySelector('#from-disk').hidden);
        const text = (await page.$eval('#from-disk', (e) => e.textContent)).trim().replace(/\s+/g, ' ');
        t.check(text === 'Abierto así, desde el disco, el juego no puede cargarse: abre el archivo cuerpo.html de esta ' +
                'misma carpeta.', `the page says "${text}"`);
        // Nothing else of the page can be tapped: the sentence lies over it.
        const top = await page.evaluate(() => {
          const at = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
          return !!at && !!at.closest('#from-disk');
        });
        t.check(top, 'the sentence does not lie over the page');
        await page.click('#from-disk a');
        let address = null;
        for (let i = 0; i < 100 && !address?.endsWith('/cuerpo.html'); ++i) {
          await t.sleep(100);
          address = await page.evaluate(() => location.href).catch(() => null);  // while it changes
        }
        t.check(address === `${url}cuerpo.html`, `the link led to ${address}`);
        await waitForTrace(page, (l) => l.what === 'start screen');
        await game.startGame(page);
        await game.waitForQuestion(page);
      },
    },
  ];
}
