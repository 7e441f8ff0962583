// The cases of the adult page ("Para adultos", adultos.html) and of the
// settings every page shares: the held press that opens it, its sections,
// and a browser that refuses to keep anything. Part of browser_test.mjs's
// table.
import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';

const kLineIds = ['falta', 'armar', 'esto', 'piernas', 'manos', 'tronco', 'cabeza', 'pies', 'brazos'];

// `t`: {check, sleep}.
export function adultCases(t) {
  const {check, sleep} = t;
  const where = (page) => page.evaluate(() => location.pathname + location.search);
  // Holds the mouse down on the adult page's door for `ms`.
  const holdDoor = async (page, ms) => {
    const box = await (await page.$('#adults')).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await sleep(ms);
    await page.mouse.up();
  };
  const waitForAdultPage = async (page) => {
    const end = Date.now() + 8000;
    for (;;) {
      try {
        const ready = await page.evaluate(() => location.pathname.endsWith('/adultos.html') &&
                                                document.querySelectorAll('#voz [data-line]').length > 0);
        if (ready) return;
      } catch {
        // between the two pages
      }
      check(Date.now() < end, `the adult page did not open (at ${await where(page).catch(() => '?')})`);
      await sleep(100);
    }
  };
  // What the adult page shows: its heading, its lines' identifiers, whether
  // it says nothing can be kept, and where its way back leads.
  const adultPage = (page) => page.evaluate(() => ({
    heading: document.querySelector('h1').textContent,
    lines: Array.from(document.querySelectorAll('#voz [data-line]'), (e) => e.dataset.line),
    notKept: !document.getElementById('not-kept').hidden,
    back: document.getElementById('back').getAttribute('href'),
  }));

  return [
    {
      name: 'the adult page opens from the start screen by a press held two seconds, never by a tap',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await game.openStartScreen(page, `${url}?lengua=es`);
        check(!(await page.$eval('#adults', (e) => e.hidden)), 'no way to the adult page on the start screen');
        // A tap, then a press let go after one second: nothing happens, and
        // neither starts the game.
        await holdDoor(page, 50);
        await holdDoor(page, 1000);
        await sleep(1500);
        check((await where(page)).endsWith('/?lengua=es'), `a short press left the game: ${await where(page)}`);
        const trace = await traceOf(page);
        check(!trace.some((l) => l.what === 'begin'), 'a press on the door started the game');
        await holdDoor(page, 2300);
        await waitForAdultPage(page);
        check((await where(page)).endsWith('/adultos.html?lengua=es'), `opened ${await where(page)}`);
        const shown = await adultPage(page);
        check(shown.heading === 'Para adultos', `heading ${shown.heading}`);
        check(JSON.stringify(shown.lines) === JSON.stringify(kLineIds), `lines ${shown.lines}`);
        check(!shown.notKept, 'the page says nothing can be kept where storage works');
        check(shown.back === './?lengua=es', `the way back leads to ${shown.back}`);
      },
    },
    {
      name: 'the adult page opens from the end screen by the held press; during a game there is no way to it',
      viewport: {width: 1024, height: 768},
      speed: 8,
      async run(page, url) {
        await game.openStartScreen(page, url);
        await game.startGame(page);
        await game.waitForQuestion(page);
        check(await page.$eval('#adults', (e) => e.hidden), 'the door shows during a game');
        for (let i = 0; i < 30 && !(await traceOf(page)).some((l) => l.what.startsWith('ended')); ++i) {
          const from = (await traceOf(page)).length;
          await page.keyboard.press('Escape');
          await waitForTrace(page, (l) => /^(drawn |ended)/.test(l.what), 4000, from).catch(() => {});
        }
        await waitForTrace(page, (l) => l.what.startsWith('ended'), 5000);
        check(!(await page.$eval('#adults', (e) => e.hidden)), 'no way to the adult page on the end screen');
        await holdDoor(page, 2300);
        await waitForAdultPage(page);
      },
    },
    {
      name: 'a browser that keeps no site data plays, and its adult page says nothing can be kept',
      viewport: {width: 1024, height: 768},
      speed: 4,
      browser: {siteData: false},
      notIn: {webkit: 'WebKitGTK\'s driver cannot block a site\'s data'},
      async run(page, url) {
        await page.goto(url);
        const refused = await page.evaluate(() => {
          try {
            window.localStorage.setItem('cuerpo.probe', '1');
            return false;
          } catch (e) {
            return true;
          }
        });
        check(refused, 'the browser kept site data: the case does not block it');
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        await game.startGame(page);
        await game.waitForQuestion(page);
        // The speech switch still works for the visit.
        await page.keyboard.press('KeyV');
        await waitForTrace(page, (l) => l.what === 'speech off', 3000);
        await page.goto(url.replace(/\/?$/, '/adultos.html'));
        await waitForAdultPage(page);
        const shown = await adultPage(page);
        check(shown.notKept, 'the adult page does not say that nothing can be kept');
      },
    },
    {
      name: 'the adult page\'s language is kept on the device, and the game plays in it',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await page.goto(url.replace(/\/?$/, '/adultos.html'));
        await waitForAdultPage(page);
        const offered = await page.evaluate(
            () => Array.from(document.querySelectorAll('#lengua input[type=radio]'), (e) => e.value));
        check(JSON.stringify(offered) === JSON.stringify(['es', 'ca', 'gl', 'eu', 'en']),
              `the adult page offers ${JSON.stringify(offered)}`);
        const lineShown = () => page.$eval('#voz [data-line=cabeza] .words', (e) => e.textContent);
        check((await lineShown()) === '¡La cabeza!', `the voice's lines are not Spanish: ${await lineShown()}`);
        await page.click('#lengua input[value=gl]');
        const kept = await page.evaluate(() => window.localStorage.getItem('cuerpo.lengua'));
        check(kept === 'gl', `the device keeps ${kept}`);
        // The lines to record are the language's.
        check((await lineShown()) === 'A cabeza!', `the voice's lines are not Galician: ${await lineShown()}`);
        await page.goto(url);
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        check((await traceOf(page)).some((l) => l.what === 'language gl'), 'the game did not play in Galician');
        // A link's language decides for its visit, and changes nothing kept.
        await page.goto(`${url}?lengua=en`);
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        check((await traceOf(page)).some((l) => l.what === 'language en'), 'the link did not choose English');
        check((await page.evaluate(() => window.localStorage.getItem('cuerpo.lengua'))) === 'gl',
              'the link changed the kept language');
        // An unknown one plays Spanish, with one line.
        await page.goto(`${url}?lengua=fr`);
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        const trace = await traceOf(page);
        check(trace.some((l) => l.what === 'language es'), 'an unknown language did not play Spanish');
        check(trace.filter((l) => l.what.startsWith('language refused: lengua="fr"')).length === 1,
              'no line for the unknown language');
      },
    },
  ];
}
