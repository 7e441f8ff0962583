// The page's first seconds on a bad connection (400 kbit/s, answers 300 ms
// after their requests): at every moment from the first byte on, the page
// either plays, takes the tap for when it can, or says what is wrong and
// offers "Reintentar". Part of browser_test.mjs's table; each was seen to
// fail on the page before its mend.
import {hasHook, traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';

const kSlow = {kbitPerSecond: 400, latencyMs: 300};
const kCutMs = 1500;  // how long each cut lasts

// What the page shows: 'failed' (the failure cover), 'start' (the start
// screen, loading or ready), 'playing' (neither: the game's screen, which
// the case then checks) or 'none' (no page of ours).
function shownOf(page) {
  return page.evaluate(() => {
    const shown = (id) => {
      const e = document.getElementById(id);
      return !!e && !e.hidden && e.getClientRects().length > 0;
    };
    if (!document.getElementById('stage')) return 'none';
    if (shown('load-failed')) return 'failed';
    if (shown('start')) return 'start';
    return 'playing';
  }).catch(() => 'none');  // between two documents
}

async function tapAt(page, selector) {
  const box = await game.boxOf(page, selector);
  if (!box.shown) return false;
  await page.mouse.click(box.left + box.width / 2, box.top + box.height / 2);
  return true;
}

// `t`: {check, sleep}.
export function connectionCases(t) {
  const cuts = [0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4];
  return [
    ...cuts.map((cut) => ({
      name: `a slow first visit cut at ${cut.toFixed(1)} s, then back: the page plays, or says so and "Reintentar" plays`,
      viewport: {width: 1024, height: 768},
      server: kSlow,
      async run(page, url, server) {
        const opened = Date.now();
        // Not awaited: the visit goes on through the cut (in WebKitGTK the
        // driver answers only once the page has loaded).
        const visit = page.goto(url, {waitUntil: 'domcontentloaded'}).catch(() => {});
        await t.sleep(Math.max(0, cut * 1000 - (Date.now() - opened)));
        server.offline = true;
        server.dropConnections();
        await t.sleep(kCutMs);
        server.offline = false;
        await visit;
        // From here on the page must go on: a tap on what it shows (the
        // play button, or "Reintentar") leads to the game.
        const seen = [];
        const end = Date.now() + 40000;
        for (;;) {
          const shown = await shownOf(page);
          if (seen[seen.length - 1] !== shown) seen.push(shown);
          if (shown === 'playing') break;
          t.check(Date.now() < end, `after the cut the page went ${seen.join(' → ')} and stayed so`);
          if (shown === 'failed') {
            t.check((await page.$eval('#retry', (e) => e.textContent)) === 'Reintentar', 'no "Reintentar"');
            await tapAt(page, '#retry');
            await t.sleep(1000);
          } else if (shown === 'start') {
            await tapAt(page, '#play');
            await t.sleep(1000);
          } else {
            await t.sleep(250);
          }
        }
        // The tests' view of the page is a file of its own, which the cut
        // may have lost: then the canvas tells.
        if (await hasHook(page)) {
          await game.waitForQuestion(page);
        } else {
          const drawnBy = Date.now() + 15000;
          while (!(await game.screenPixels(page)).some((v) => v !== 0)) {
            t.check(Date.now() < drawnBy, 'the game drew nothing');
            await t.sleep(100);
          }
        }
        console.log(`      ${seen.join(' → ')}`);
      },
    })),
    {
      name: 'at 400 kbit/s, 300 ms a request, a tap before the page\'s modules run starts the game once',
      viewport: {width: 1024, height: 768},
      server: kSlow,
      notIn: {webkit: 'its WebDriver answers nothing while a page loads: no tap can come before the modules run'},
      async run(page, url) {
        const visit = page.goto(url, {waitUntil: 'domcontentloaded'}).catch(() => {});
        // As soon as the play button shows (the style has come), while the
        // modules still come.
        const end = Date.now() + 20000;
        while (!(await game.boxOf(page, '#play').catch(() => ({shown: false}))).shown ||
               (await page.evaluate(() => getComputedStyle(document.getElementById('play')).position)) !== 'absolute') {
          t.check(Date.now() < end, 'the play button never showed');
          await t.sleep(20);
        }
        await tapAt(page, '#play');
        // app.js's first line of the trace is "loading".
        const early = !(await traceOf(page)).some((l) => l.what === 'loading');
        t.check(early, 'the page\'s modules ran before the tap: no test (the connection was too fast)');
        await visit;
        await waitForTrace(page, (l) => l.what === 'begin', 30000);
        await game.waitForQuestion(page);
        const trace = await traceOf(page);
        t.check(trace.filter((l) => l.what === 'begin').length === 1, 'the tap started the game more than once');
        t.check(trace.findIndex((l) => l.what === 'start screen') < trace.findIndex((l) => l.what === 'begin'),
                'the game began before it was loaded');
      },
    },
  ];
}
