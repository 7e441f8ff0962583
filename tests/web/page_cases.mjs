// The cases of the page as families and schools get it: any server, every
// update, every hand. Part of browser_test.mjs's table; each was seen to
// fail on the page before its mend.
import {cpSync} from 'node:fs';
import {join} from 'node:path';

import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {speechStandIn} from './speech_stand_in.mjs';
import {buildOf, buildShown, cachesOf, dateBack, halfUploaded, secondBuild} from './site_builds.mjs';

// `t`: {check, sleep, lines, work (a folder of the test's own), site}.
// The adult page's files, which a game's visit has no use for.
const kAdultPageOnly = ['adultos.html', 'adults.css', 'adults.js', 'adult_sections.js', 'adult_voice.js',
  'adult_switch.js', 'adult_language.js', 'clip_shaping.js', 'recorder_worklet.js', 'microphone.js',
  'pcx_picture.js'];

export function pageCases(t) {
  const {check, sleep, lines} = t;
  const waitForBuild = async (page, build, ms) => {
    const end = Date.now() + ms;
    for (;;) {
      try {
        if ((await buildShown(page)) === build) return;
      } catch {
        // The page is reloading itself.
      }
      check(Date.now() < end, `the page still shows the ${build === 'second' ? 'first' : 'second'} build`);
      await sleep(250);
    }
  };
  const wholeBuilds = async (page, builds, server) => {
    const cached = await cachesOf(page);
    const held = {};
    for (const [name, files] of Object.entries(cached)) {
      held[name] = buildOf(files, builds, server.inject);
      check(held[name], `the cache ${name} holds files of two builds`);
    }
    return Object.values(held);
  };
  const startAndAnswer = async (page, url) => {
    await game.openStartScreen(page, url);
    await game.startGame(page);
    await game.waitForQuestion(page);
  };

  return [
    {
      name: 'every key goes to the key table, and the page does what the table answers',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await startAndAnswer(page, url);
        const keys = [
          {key: 'F1', code: 'F1', answer: 'browser'},
          {key: 'F2', code: 'F2', answer: 'browser'},
          {key: 'F5', code: 'F5', answer: 'browser'},
          {key: 'r', code: 'KeyR', ctrlKey: true, answer: 'browser'},
          {key: 'r', code: 'KeyR', metaKey: true, answer: 'browser'},
          {key: 'x', code: 'KeyX', altKey: true, answer: 'browser'},
          {key: 'ArrowLeft', code: 'ArrowLeft', altKey: true, answer: 'browser'},
          {key: 'Shift', code: 'ShiftLeft', shiftKey: true, answer: 'browser'},
          {key: 'Enter', code: 'Enter', altKey: true, answer: 'full-screen switch'},
          {key: '7', code: 'Digit7', answer: 'game'},
          {key: 'x', code: 'KeyX', answer: 'game'},
          {key: ' ', code: 'Space', answer: 'game'},
          {key: 'Tab', code: 'Tab', answer: 'game'},
          {key: 'ArrowUp', code: 'ArrowUp', answer: 'game'},
        ];
        for (const {answer, ...key} of keys) {
          const from = (await traceOf(page)).length;
          const prevented = await page.evaluate((k) => {
            const event = new KeyboardEvent('keydown', {...k, bubbles: true, cancelable: true});
            window.dispatchEvent(event);
            return event.defaultPrevented;
          }, key);
          const said = (await traceOf(page)).slice(from).map((l) => l.what);
          const what = `${key.ctrlKey ? 'Ctrl+' : ''}${key.metaKey ? 'Cmd+' : ''}${key.altKey ? 'Alt+' : ''}${key.key}`;
          check(said.some((w) => w.startsWith('input key-down')), `${what} never reached the key table`);
          const told = said.find((w) => w.startsWith('key to the '));
          check(told === `key to the ${answer}`, `${what}: the table said "${told}", not "key to the ${answer}"`);
          check(prevented === (answer !== 'browser'), `${what}: the page ${prevented ? 'kept it from' : 'left it to'} the browser`);
        }
      },
    },
    {
      name: 'a player\'s page defines no globals and has no test hook, and plays',
      viewport: {width: 1024, height: 768},
      server: {inject: []},
      async run(page, url) {
        // What a document of the same origin has without the page's scripts.
        await page.goto(`${url}full-screen.svg`);
        const blank = await page.evaluate(() => Object.getOwnPropertyNames(window));
        await page.goto(url);
        await game.waitInPage(page, () => !document.querySelector('#play').classList.contains('loading'));
        const own = await page.evaluate(() => Object.getOwnPropertyNames(window));
        const added = own.filter((n) => !blank.includes(n) && !/^(puppeteer|__)/.test(n));  // the driver's own
        check(added.length === 0, `the page defines globals: ${added.join(', ')}`);
        const hooks = await page.evaluate(() => ['cuerpo', 'cuerpoTestHook'].filter((n) => n in window));
        check(hooks.length === 0, `a player's page has ${hooks.join(', ')}`);
        const box = await game.boxOf(page, '#play');
        await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
        await game.waitInPage(page, () => document.querySelector('#start').hidden, null, 5000);
      },
    },
    {
      name: 'a half-finished upload keeps the old version playing, the whole new one comes after',
      viewport: {width: 1024, height: 768},
      server: {},
      async run(page, url, server) {
        const builds = {first: t.site, second: join(t.work, 'second')};
        secondBuild(builds.first, builds.second);
        const half = join(t.work, 'half');
        halfUploaded(builds.first, builds.second, half);
        await game.openStartScreen(page, url);
        await game.serviceWorkerReady(page);
        server.root = half;
        await page.reload();
        await waitForTrace(page, (l) => l.what === 'start screen', 15000);
        await sleep(3000);  // the new version's worker fetches and checks it
        check((await wholeBuilds(page, builds, server)).every((b) => b === 'first'), 'a half-finished upload was installed');
        check((await buildShown(page)) === 'first', 'the page shows the half-finished upload');
        await game.startGame(page);
        await game.waitForQuestion(page);
        server.root = builds.second;
        await page.reload();
        await waitForBuild(page, 'second', 20000);
        await waitForTrace(page, (l) => l.what === 'start screen', 15000);
        check((await wholeBuilds(page, builds, server)).join() === 'second', 'the whole new version is not the one kept');
      },
    },
    {
      name: 'behind python\'s headers a new build plays from the visit after it is put up',
      viewport: {width: 1024, height: 768},
      server: {},
      async run(page, url, server) {
        const first = join(t.work, 'dated');
        cpSync(t.site, first, {recursive: true});
        dateBack(first, 10);  // long unchanged: a browser deems its copies fresh for a day
        const second = join(t.work, 'second-dated');
        secondBuild(first, second);
        server.root = first;
        await game.openStartScreen(page, url);
        await game.serviceWorkerReady(page);
        server.root = second;
        await page.reload();
        await waitForBuild(page, 'second', 20000);
        check((await wholeBuilds(page, {first, second}, server)).join() === 'second', 'the old build is kept under the new');
      },
    },
    {
      name: 'a tab left open learns of a new build and plays it at "Jugar otra vez"',
      viewport: {width: 1024, height: 768},
      server: {},
      async run(page, url, server) {
        const second = join(t.work, 'second-later');
        secondBuild(t.site, second);
        await game.openStartScreen(page, url);
        await game.serviceWorkerReady(page);
        server.root = second;
        await game.startGame(page);
        await game.waitForQuestion(page);
        await game.endByEscape(page);
        await sleep(3000);
        await page.click('#again');
        await waitForBuild(page, 'second', 20000);
        await waitForTrace(page, (l) => l.what === 'start screen', 15000);
      },
    },
    {
      name: 'a first visit from a server that compresses nothing transfers the game under 250 KB ' +
            'and its own voice under 40 KB, each file once, none of the adult page\'s',
      viewport: {width: 1024, height: 768},
      server: {},
      // Not mended there: WebKitGTK's service worker does not find the
      // page's copies in the browser's cache and fetches the game again.
      notIn: {webkit: 'its service worker fetches every file again (421 KB on the wire)'},
      async run(page, url, server) {
        await game.openStartScreen(page, url);
        await game.serviceWorkerReady(page);
        await sleep(1000);
        const bytesOf = (requests) => requests.reduce((sum, r) => sum + (r.bytes || 0), 0);
        const tests = bytesOf(server.requests.filter((r) => r.path.startsWith('/_tests/')));
        const voice = bytesOf(server.requests.filter((r) => r.path.endsWith('/voz-propia-es-web.zip')));
        const bytes = server.sentBytes - tests - voice;
        check(bytes < 250 * 1024, `the first visit transferred ${(bytes / 1024).toFixed(1)} KB of the game`);
        check(voice > 0 && voice < 40 * 1024, `the game's own voice took ${(voice / 1024).toFixed(1)} KB`);
        const sent = {};
        for (const r of server.requests) if (r.status === 200) sent[r.path] = (sent[r.path] || 0) + 1;
        const twice = Object.entries(sent).filter(([, n]) => n > 1).map(([p]) => p);
        check(twice.length === 0, `sent twice: ${twice.join(', ')}`);
        const adults = Object.keys(sent).filter((p) => kAdultPageOnly.includes(p.split('/').pop()));
        check(adults.length === 0, `the adult page's files fetched: ${adults.join(', ')}`);
        console.log(`      ${(bytes / 1024).toFixed(1)} KB of the game and ${(voice / 1024).toFixed(1)} KB ` +
                    'of its voice on the wire');
      },
    },
    {
      name: 'the adult page\'s files, which the game\'s visit leaves, are kept once it is opened: then it opens offline',
      viewport: {width: 1024, height: 768},
      server: {},
      async run(page, url, server) {
        await game.openStartScreen(page, url);
        await game.serviceWorkerReady(page);
        const kept = async () => Object.values(await cachesOf(page)).flatMap(Object.keys);
        const before = (await kept()).filter((f) => kAdultPageOnly.includes(f));
        check(before.length === 0, `kept before the adult page was opened: ${before.join(', ')}`);
        const adultUrl = url.replace(/\/?$/, '/adultos.html?lengua=es');
        await page.goto(adultUrl);
        await game.waitInPage(page, () => document.getElementById('voz')?.dataset.ready === 'true');
        const end = Date.now() + 10000;
        let missing = kAdultPageOnly;
        while (missing.length > 0 && Date.now() < end) {
          const now = await kept();
          missing = kAdultPageOnly.filter((f) => !now.includes(f));
          await sleep(100);
        }
        check(missing.length === 0, `not kept after the adult page was opened: ${missing.join(', ')}`);
        await server.close();
        server.dropConnections && server.dropConnections();
        server.offline = true;
        await page.reload();
        await game.waitInPage(page, () => document.getElementById('voz')?.dataset.ready === 'true');
        check((await page.$eval('h1', (e) => e.textContent)) === 'Para adultos', 'the adult page is not shown offline');
      },
    },
    {
      name: 'at 400 kbit/s the play button shows the loading, and a tap meanwhile starts the game',
      viewport: {width: 1024, height: 768},
      server: {kbitPerSecond: 400},
      async run(page, url) {
        await page.goto(url, {waitUntil: 'domcontentloaded'});
        // The page's script runs (it comes slowly too), and its style is there.
        await waitForTrace(page, (l) => l.what === 'loading', 30000);
        await game.waitInPage(page, () => getComputedStyle(document.querySelector('#play')).position === 'absolute');
        const ring = await game.boxOf(page, '#play .ring');
        check(ring.shown, 'no loading sign on the play button');
        const box = await game.boxOf(page, '#play');
        await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
        const tapped = Date.now();
        check(!(await traceOf(page)).some((l) => l.what === 'start screen'), 'loaded before the tap: no test');
        await waitForTrace(page, (l) => l.what === 'begin', 30000);
        const trace = await traceOf(page);
        check(trace.findIndex((l) => l.what === 'start screen') < trace.findIndex((l) => l.what === 'begin'),
              'the game began before it was loaded');
        check(!(await game.boxOf(page, '#play .ring')).shown || (await page.$eval('#start', (e) => e.hidden)),
              'the loading sign stayed');
        console.log(`      startable ${((Date.now() - tapped) / 1000).toFixed(1)} s after the tap`);
      },
    },
    {
      name: 'a failed load says so in Spanish, and "Reintentar" loads it',
      viewport: {width: 1024, height: 768},
      server: {},
      async run(page, url, server) {
        for (const name of ['cuerpo.wasm', 'cuerpo.wasm.gz']) server.refused.add(name);
        await page.goto(url);
        await game.waitInPage(page, () => !document.querySelector('#load-failed').hidden);
        const text = await page.$eval('#load-failed', (e) => e.textContent);
        check(text.includes('No se ha podido cargar el juego'), `the page says "${text.trim()}"`);
        check((await page.$eval('#retry', (e) => e.textContent)) === 'Reintentar', 'no "Reintentar" button');
        server.refused.clear();
        await page.click('#retry');
        await waitForTrace(page, (l) => l.what === 'start screen', 15000);
        await game.startGame(page);
        await game.waitForQuestion(page);
      },
    },
    {
      name: 'a finger resting on the doll keeps no tap from answering; two on the palette are one answer',
      viewport: {width: 1024, height: 768, hasTouch: true, isMobile: true},
      speed: 2,
      async run(page, url) {
        await game.openStartScreen(page, url);
        await game.startGame(page, {touch: true});
        let part = await game.waitForQuestion(page);
        let from = (await traceOf(page)).length;
        const thumb = await game.restFinger(page, 400, 300);  // on the doll, as a hand holds a tablet
        await game.answer(page, 'touch', part);
        await game.waitForPicture(page, 'bien.pcx', from, 5000);
        await thumb.end();
        check(!(await game.boxOf(page, '#pointer')).shown, 'the mouse\'s arrow is drawn under the fingers');
        from = (await traceOf(page)).length;
        part = await game.waitForQuestion(page, from);
        from = (await traceOf(page)).length;
        const first = await game.restFingerOnBand(page, game.wrongPartFor(part));
        await game.answer(page, 'touch', part);  // a second finger meanwhile
        await sleep(300);
        await first.end();
        await game.waitForPicture(page, 'mal.pcx', from, 5000);
        await sleep(1500);
        const answers = lines((await traceOf(page)).slice(from), 'drawn ').filter((l) => /(bien|mal)\.pcx/.test(l.what));
        check(answers.length === 1, `two fingers on the palette gave ${answers.length} answers`);
      },
    },
    ...[
      {page: 'a 4:3 tablet (no bars)', viewport: {width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true}},
      {page: 'a wide page (bars left and right)', viewport: {width: 1200, height: 600, hasTouch: true, isMobile: true}, tap: true},
    ].map((c) => ({
      name: `the full-screen button stays off the picture on ${c.page}, and its taps never reach the game`,
      viewport: c.viewport,
      async run(page, url) {
        await game.openStartScreen(page, url);
        check((await game.boxOf(page, '#full-screen')).shown, 'no full-screen button on the start screen');
        await game.startGame(page, {touch: true});
        await game.waitForQuestion(page);
        const button = await game.boxOf(page, '#full-screen');
        const picture = await game.boxOf(page, '#screen');
        check(!button.shown || !game.overlaps(button, picture), 'the full-screen button lies on the picture');
        if (!c.tap) return;
        check(button.shown, 'no full-screen button beside the picture');
        const from = (await traceOf(page)).length;
        await page.touchscreen.tap(button.left + button.width / 2, button.top + button.height / 2);
        await sleep(500);
        check(lines((await traceOf(page)).slice(from), 'input').length === 0, 'a tap on the button reached the game');
      },
    })),
    {
      name: 'one click on "Jugar otra vez" starts one game',
      viewport: {width: 1024, height: 768},
      speed: 5,
      async run(page, url) {
        await startAndAnswer(page, url);
        await game.endByEscape(page);
        const from = (await traceOf(page)).length;
        // As assistive technology presses it: a click on the button alone.
        await page.$eval('#again', (e) => e.click());
        await game.waitForQuestion(page, from);
        await sleep(1000);
        const trace = (await traceOf(page)).slice(from);
        check(lines(trace, 'again').length === 1 && lines(trace, 'start').filter((l) => l.what === 'start').length === 1,
              `one click started ${lines(trace, 'again').length} games`);
      },
    },
    {
      name: 'the first tone after a rest of 3 s starts within 60 ms of its picture',
      viewport: {width: 1024, height: 768},
      sound: true,
      // The device's voice says the question said again after the wrong
      // answer: a clip of the game's own voice (where a browser lists no
      // voices) would sound through the page's audio during the rest.
      inject: [speechStandIn([{name: 'Device Spain', lang: 'es-ES', localService: true}])],
      async run(page, url) {
        await startAndAnswer(page, url);
        for (const rest of [3000, 3500]) {
          const late = await game.toneAfterRest(page, rest);
          check(late !== null, 'no tone was heard');
          console.log(`      the tone ${late.toFixed(1)} ms after its picture`);
          check(late < 60, `the first tone after a rest came ${late.toFixed(0)} ms after its picture`);
          await sleep(2500);  // the wrong answer's feedback
        }
      },
    },
    {
      // Firefox keeps a redirect only as long as the server says it may,
      // and python's says nothing: there it needs the final slash offline
      // (README), which the installed app and the page's bookmarks have.
      name: 'the address without its final slash plays offline too',
      viewport: {width: 1024, height: 768},
      server: {},
      notIn: {firefox: 'keeps no redirect that the server does not say it may'},
      async run(page, url, server) {
        const bare = url.replace(/\/$/, '');
        await game.openStartScreen(page, bare);
        await game.serviceWorkerReady(page);
        await page.goto(url);  // a visit the worker controls, as the next one is
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        await server.close();
        server.offline = true;
        await page.goto(bare);
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        await game.startGame(page);
        await game.waitForPicture(page, 'muneco0.pcx');
      },
    },
    {
      name: 'a phone held upright shows a phone turning over the game, which waits; no arrow under the finger',
      viewport: {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true},
      notIn: {firefox: 'Firefox\'s driver makes no phone of the page: its pointer stays fine'},
      async run(page, url) {
        await game.openStartScreen(page, url);
        const turn = await game.boxOf(page, '#turn');
        check(turn.shown && turn.width >= 390 && turn.height >= 844, 'no picture of a phone turning over the game');
        await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
        await sleep(300);
        check(!(await game.boxOf(page, '#turn')).shown, 'the turning phone stayed after the phone was turned');
        await game.startGame(page, {touch: true});
        await game.waitForPicture(page, 'muneco0.pcx');
        check(!(await game.boxOf(page, '#pointer')).shown, 'the mouse\'s arrow is drawn when playing by touch');
        await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
        await waitForTrace(page, (l) => l.what === 'hidden', 3000);
        await sleep(3500);
        check(lines(await traceOf(page), 'drawn muneco1').length === 0, 'the game went on while the phone was upright');
        await page.setViewport({width: 844, height: 390, deviceScaleFactor: 3, hasTouch: true, isMobile: true});
        await game.waitForPicture(page, 'muneco1.pcx', 0, 6000);
      },
    },
  ];
}
