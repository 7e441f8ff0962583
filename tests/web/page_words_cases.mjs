// The game page's own words (page_words.js) in the language the visit
// plays: a Spanish visit shows today's words from its first paint, before
// app.js has come; a Catalan or English one shows its own on every cover and
// button, and never paints the start screen's Spanish caption first. Part of
// browser_test.mjs's table.
import {kPageWords} from '../../host/web/page/page_words.js';
import * as game from './game_page.mjs';

// Every word the page shows or names, as it holds it: [key, selector,
// attribute (none: the text a reader sees)]. The covers are read while
// hidden too: their words are put in once, as the page opens.
const kPlaces = [
  ['title', 'title', null],
  ['play', '#play', 'aria-label'],
  ['start', '#start .caption', null],
  ['failed', '#load-failed .caption', null],
  ['retry', '#retry', null],
  ['again', '#again', 'aria-label'],
  ['againCaption', '#end .caption', null],
  ['noPointer', '#no-pointer .caption', null],
  ['fullScreen', '#full-screen', 'aria-label'],
  ['fullScreenTitle', '#full-screen', 'title'],
  ['voice', '#speech', 'aria-label'],
  ['voiceTitle', '#speech', 'title'],
  ['adults', '#adults', null],
  ['adultsTitle', '#adults', 'title'],
];

// The Spanish page's words as index.html has always held them.
const kSpanish = {
  title: 'Las partes del cuerpo',
  play: 'Empezar',
  start: 'Toca para empezar',
  failed: 'No se ha podido cargar el juego. Comprueba la conexión a internet.',
  retry: 'Reintentar',
  again: 'Jugar otra vez',
  againCaption: 'Jugar otra vez',
  noPointer: 'Este juego se juega con el ratón o tocando la pantalla, y este aparato no tiene ninguno de los dos.',
  fullScreen: 'Pantalla completa',
  fullScreenTitle: 'Pantalla completa',
  voice: 'Voz',
  voiceTitle: 'Voz (tecla V)',
  adults: 'Para adultos',
  adultsTitle: 'Para adultos: mantener pulsado dos segundos',
};
// What the page should say in a language, by kPlaces's keys.
const expectedIn = (code) => {
  const w = kPageWords[code];
  return {...w, againCaption: w.again, fullScreenTitle: w.fullScreen};
};
// Words that are the same in Spanish and the language, rightly.
const kAlsoSpanish = {ca: ['fullScreen', 'fullScreenTitle'], en: []};

function wordsShown(page) {
  return page.evaluate((places) => Object.fromEntries(places.map(([key, selector, attribute]) => {
    const e = document.querySelector(selector);
    return [key, !e ? null : attribute ? e.getAttribute(attribute) : e.textContent.trim()];
  })), kPlaces);
}

const kHoldMs = 2500;

// `t`: {check, engine}.
export function pageWordsCases(t) {
  const {check} = t;
  const compare = (shown, expected, where) => {
    for (const [key] of kPlaces) {
      check(shown[key] === expected[key], `${where}: ${key} is ${JSON.stringify(shown[key])}, not ${JSON.stringify(expected[key])}`);
    }
  };
  return ['es', 'ca', 'en'].map((code) => ({
    name: `the game page's words in ${code}: every cover, button and title, from the first frame`,
    viewport: {width: 1024, height: 768},
    speed: 5,
    inject: ['inject/first_frames.js'],
    async run(page, url) {
      // Chromium holds app.js back for a while, so that the frames before
      // it runs are seen (the page's words are put in by it).
      const held = t.engine === 'chromium';
      if (held) {
        await page.setRequestInterception(true);
        page.on('request', (r) => {
          if (/\/app\.js$/.test(new URL(r.url()).pathname)) setTimeout(() => r.continue(), kHoldMs);
          else r.continue();
        });
      }
      await game.openStartScreen(page, code === 'es' ? url : `${url}?lengua=${code}`);
      const expected = code === 'es' ? kSpanish : expectedIn(code);
      const lang = await page.evaluate(() => document.documentElement.lang);
      check(lang === code, `the page's language is "${lang}"`);
      compare(await wordsShown(page), expected, 'start screen');
      if (code !== 'es') {
        for (const [key] of kPlaces) {
          if (kAlsoSpanish[code].includes(key)) continue;
          check(expected[key] !== kSpanish[key], `${code}'s ${key} is the Spanish "${kSpanish[key]}"`);
        }
      }
      // What each frame painted before the start screen was ready, and when
      // app.js (which puts in the words) came.
      const {frames, appCame} = await page.evaluate(() => ({
        frames: window.cuerpoTestFrames,
        appCame: performance.getEntriesByType('resource').find((e) => /\/app\.js$/.test(e.name))?.responseEnd,
      }));
      const captioned = frames.filter((f) => /\S/.test(f.text));
      const beforeApp = (f) => appCame !== undefined && f.at < appCame;
      const early = captioned.filter(beforeApp);
      if (held) check(frames.some(beforeApp), `no frame painted before app.js came (${appCame} ms)`);
      if (code === 'es') {
        // Today's first paint: the Spanish caption, before app.js runs.
        if (held) check(early.length > 0, `no frame with words before app.js came (${appCame} ms)`);
        const other = early.find((f) => f.text !== kSpanish.start || f.lang !== 'es');
        check(!other, `before app.js, a frame at ${other?.at} ms showed "${other?.text}" (lang ${other?.lang})`);
      } else {
        const spanish = captioned.find((f) => f.text.includes(kSpanish.start) || f.lang === 'es');
        check(!spanish, `a frame at ${spanish?.at} ms showed Spanish: "${spanish?.text}" (lang ${spanish?.lang})`);
        check(captioned.some((f) => f.text.includes(expected.start)), `no frame showed "${expected.start}"`);
      }
      // The end screen, as the player sees it.
      await game.startGame(page);
      await game.waitForQuestion(page);
      await game.endByEscape(page);
      const end = await page.$eval('#end', (e) => ({hidden: e.hidden, text: e.innerText.trim()}));
      check(!end.hidden && end.text === expected.again, `the end screen says "${end.text}"`);
      compare(await wordsShown(page), expected, 'end screen');
    },
  }));
}
