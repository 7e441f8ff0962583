// The game's page in a browser engine, served from 127.0.0.1: one table of
// cases, each checking what the page shows and what the game's trace says.
//
//   node browser_test.mjs --site DIR --reference SPEAKER_REFERENCE.js
//                         [--engine chromium|firefox|webkit] [--desktop DESKTOP_BUILD]
//                         [--only NAME] [--group K/N]
//
// --engine is one of browser.mjs's kEngines (Chromium unless told).
// --only runs the cases whose name holds NAME. --group K/N runs every N-th
// case from the K-th (0-based), so that ctest can run the table in parallel
// parts. A case an engine cannot do is skipped with its reason; exit code
// 77 when the engine is not installed.
//
// --desktop names a desktop build: its decoder (cuerpo_screen_picture) gives
// the opening pictures the canvas must match pixel for pixel.
import {execFileSync} from 'node:child_process';
import {existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

import {Unsupported, collectErrors, consoleWarnings, injectionsFor, kEngines, launch, missingPrograms, pictureFile,
  renderSpeaker, replacePicture, traceOf,
        waitForTrace} from './browser.mjs';
import {adultCases} from './adult_cases.mjs';
import * as game from './game_page.mjs';
import {connectionCases} from './connection_cases.mjs';
import {oneFileCases, siteOnDisk} from './one_file_cases.mjs';
import {ownVoiceCases} from './own_voice_cases.mjs';
import {pageCases} from './page_cases.mjs';
import {pageWordsCases} from './page_words_cases.mjs';
import {serve} from './serve.mjs';
import {soundCases} from './sound_cases.mjs';
import {startSoundServer} from './sound_server.mjs';
import {switchCases} from './switch_cases.mjs';
import {voiceCases} from './voice_cases.mjs';
import {saysSomething, speechLog, speechStandIn, spoken} from './speech_stand_in.mjs';

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const engine = args.engine || 'chromium';
if (!kEngines[engine]) {
  console.error(`unknown engine "${engine}": one of ${Object.keys(kEngines).join(', ')}`);
  process.exit(2);
}
const work = mkdtempSync(join(tmpdir(), 'cuerpo-web-'));
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

class Failure extends Error {}
function check(ok, message) {
  if (!ok) throw new Failure(message);
}

// The desktop decoder's picture of a PCX file, as RGB bytes.
function desktopPicture(name) {
  const tool = join(args.desktop || '', 'tests/xvfb/cuerpo_screen_picture');
  if (!args.desktop || !existsSync(tool)) return null;
  const out = join(work, `${name}.ppm`);
  execFileSync(tool, [join(args.desktop, 'pictures', name), out]);
  const ppm = readFileSync(out);
  // "P6\n640 480\n255\n" then the pixels.
  let newlines = 0;
  let at = 0;
  while (newlines < 3) if (ppm[at++] === 10) ++newlines;
  return ppm.subarray(at);
}

function differingPixels(a, b) {
  let n = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++n;
  }
  return n;
}

function lines(trace, prefix) {
  return trace.filter((l) => l.what.startsWith(prefix));
}

// Plays a wrong and then a right answer to the first question by `how`;
// returns the trace index where the right answer's picture was drawn.
async function wrongThenRight(page, how) {
  const part = await game.waitForQuestion(page);
  check(part, 'no question of the first game was seen');
  let from = (await traceOf(page)).length;
  await game.answer(page, how, game.wrongPartFor(part));
  await game.waitForPicture(page, 'mal.pcx', from);
  // The wrong answer's picture is erased by a bar before the game asks
  // again: two frames after it.
  for (;;) {
    const t = await traceOf(page);
    const mal = t.findIndex((l, i) => i >= from && l.what.startsWith('drawn mal.pcx'));
    if (t.slice(mal).filter((l) => / screen$/.test(l.what)).length >= 2) break;
    await sleep(20);
  }
  let trace = await traceOf(page);
  check(lines(trace.slice(from), 'drawn bien.pcx').length === 0, 'a wrong answer was taken as right');
  from = trace.length;
  await game.answer(page, how, part);
  await game.waitForPicture(page, 'bien.pcx', from);
  trace = await traceOf(page);
  check(lines(trace.slice(from), 'drawn mal.pcx').length === 0, 'the right answer was taken as wrong');
  return from;
}

// One tap is one press: every "input down" has one "input up", and no more
// downs than taps were made.
function checkPresses(trace, taps) {
  const downs = trace.filter((l) => /^input (button|finger)-down/.test(l.what)).length;
  const ups = trace.filter((l) => /^input (button|finger)-up/.test(l.what)).length;
  check(downs === taps && ups === taps, `${taps} taps gave ${downs} presses and ${ups} releases`);
}

// Presses `key` until a trace line after the press satisfies `test`: keys
// typed while the game shows a feedback are drained unread.
async function pressUntil(page, key, test) {
  for (let i = 0; i < 10; ++i) {
    const from = (await traceOf(page)).length;
    await page.keyboard.press(key);
    try {
      return await waitForTrace(page, test, 1500, from);
    } catch (e) {
      // not yet: again
    }
  }
  throw new Failure(`${key} never led to what was waited for`);
}

// The voices of a browser with Spanish on the device and on a server: the
// page must take the device's voice of Spain.
const kVoices = [
  {name: 'Server Spain', lang: 'es-ES', localService: false},
  {name: 'Device English', lang: 'en-US', localService: true},
  {name: 'Device Mexico', lang: 'es-MX', localService: true},
  {name: 'Device Spain', lang: 'es-ES', localService: true},
];
const kQuestion1 = '¿Qué le falta al muñeco?';
const kQuestion2 = '¡Vamos a armar el muñeco!';
const kQuestion3 = '¿Qué es esto?';
const kPartsSaid = ['¡La cabeza!', '¡El tronco!', '¡Los brazos!', '¡Las manos!', '¡Las piernas!',
                    '¡Los pies!'];

// A browser with voices of several languages: a Catalan visit must take
// the Catalan one, and never a Spanish voice.
const kCatalanVoices = [
  {name: 'Device Spain', lang: 'es-ES', localService: true},
  {name: 'Montse', lang: 'ca-ES', localService: true},
  {name: 'Server Catalan', lang: 'ca-ES', localService: false},
];
// The game's Spanish lines as a Catalan visit says them
// (host/common/voice_lines.h).
const kCatalanLines = {
  [kQuestion1]: 'Què li falta al ninot?', [kQuestion2]: 'Muntem el ninot!', [kQuestion3]: 'Què és això?',
  '¡La cabeza!': 'El cap!', '¡El tronco!': 'El tronc!', '¡Los brazos!': 'Els braços!',
  '¡Las manos!': 'Les mans!', '¡Las piernas!': 'Les cames!', '¡Los pies!': 'Els peus!',
};

// The lines the game asked the page to say ("say LINE"; a bare "say" is a
// stop).
const linesAsked = (trace) => lines(trace, 'say ').map((l) => l.what.slice(4));

// Plays the trace and the stand-in's log together, in time: no tone may
// start while an utterance has not been cancelled.
function checkNothingOverATone(trace, log) {
  const events = [...log.map((e) => ({ns: e.ns, first: 0, e})),
                  ...trace.map((l) => ({ns: l.ns, first: 1, l}))];
  events.sort((a, b) => a.ns - b.ns || a.first - b.first);
  let speaking = null;
  let tones = 0;
  for (const {e, l} of events) {
    if (e) speaking = saysSomething(e) ? e.text : e.op === 'cancel' ? null : speaking;
    if (l && /^speaker [1-9]/.test(l.what)) {
      check(speaking === null, `a tone started while "${speaking}" was being said`);
      ++tones;
    }
  }
  check(tones > 0, 'no tone was heard');
}

// What a whole run of right answers says: game 1's question and the part
// of each of its 14 pictures, game 2's question and its six parts, then at
// each of game 3's six arrows the question and the part; the page says
// each line it is asked, and none over a tone.
function checkWholeRunSaid(trace, log) {
  const asked = linesAsked(trace);
  const isPart = (line) => kPartsSaid.includes(line);
  const allSix = (parts) => parts.every(isPart) && new Set(parts).size === 6;
  const game3 = asked.slice(22);
  check(asked.length === 34 && asked[0] === kQuestion1 && asked.slice(1, 15).every(isPart) &&
        asked[15] === kQuestion2 && allSix(asked.slice(16, 22)) &&
        game3.every((line, i) => (i % 2 === 0 ? line === kQuestion3 : isPart(line))) &&
        allSix(game3.filter((line, i) => i % 2 === 1)),
        `the game asked for ${JSON.stringify(asked)}`);
  const said = spoken(log).map((u) => u.text);
  check(JSON.stringify(said) === JSON.stringify(asked), `the page said ${JSON.stringify(said)}`);
  checkNothingOverATone(trace, log);
}

const kCases = [
  {
    name: 'the start screen holds the game on its first picture; its tap starts it and is no answer',
    viewport: {width: 1024, height: 768},
    async run(page, url) {
      await game.openStartScreen(page, url);
      const expected = desktopPicture('muneco0.pcx');
      if (expected) {
        const start = await game.screenPixels(page);
        check(differingPixels(start, expected) === 0, 'the start screen is not over the opening picture');
      }
      await sleep(3500);  // longer than the opening picture's 3 s
      let trace = await traceOf(page);
      check(lines(trace, 'drawn muneco1').length === 0, 'the opening went on before the tap');
      await game.startGame(page);
      const released = await waitForTrace(page, (l) => l.what === 'released', 5000);
      const second = await game.waitForPicture(page, 'muneco1.pcx');
      const afterTap = (second.ns - released.ns) / 1e6;
      // Never shorter than its 3 s from the tap; a busy machine may wake it late.
      check(afterTap > 2980 && afterTap < 3500, `the opening picture stayed ${afterTap.toFixed(0)} ms after the tap`);
      trace = await traceOf(page);
      check(lines(trace, 'input').length === 0, 'the start tap reached the game as input');
      check(await page.$eval('#start', (e) => e.hidden), 'the start screen stayed');
    },
  },
  {
    name: 'the two opening pictures are the desktop decoder\'s, pixel for pixel; the 43 files its files',
    viewport: {width: 1920, height: 1080},
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page);
      if (!args.desktop) {
        console.log('      skipped: no desktop build to compare with (--desktop)');
        return;
      }
      for (const name of ['muneco0.pcx', 'muneco1.pcx']) {
        const drawn = await game.waitForPicture(page, name);
        const trace = await traceOf(page);
        await waitForTrace(page, (l) => /^frame \d+ screen$/.test(l.what) && l.ns >= drawn.ns, 5000);
        const pixels = await game.screenPixels(page);
        const expected = desktopPicture(name);
        check(expected, `the desktop build has no decoder (${args.desktop})`);
        const wrong = differingPixels(pixels, expected);
        check(wrong === 0, `${name}: ${wrong} pixels differ from the desktop decoder's`);
        check(trace.length > 0, 'no trace');
      }
      // Every picture as the program opens it, unpacked from the site's one
      // data file, is the desktop build's file byte for byte.
      const names = readdirSync(join(args.desktop, 'pictures')).filter((n) => n.endsWith('.pcx'));
      check(names.length === 43, `${names.length} pictures in the desktop build`);
      for (const name of names) {
        const inPage = await pictureFile(page, name);
        check(inPage.equals(readFileSync(join(args.desktop, 'pictures', name))), `${name} differs in the page`);
      }
      // 1920x1080 shows the screen at twice its size with even bars.
      const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
      check(box.width === 1280 && box.height === 960 && box.left === 320 && box.top === 60,
            `the screen is at ${JSON.stringify(box)}`);
    },
  },
  {
    name: 'a picture saved by ImageMagick shows as the stock one; a refused one is told in the console',
    viewport: {width: 1024, height: 768},
    async run(page, url) {
      if (!args.desktop || !existsSync('/usr/bin/convert')) {
        throw new Unsupported('needs a desktop build (--desktop) and ImageMagick');
      }
      await game.openStartScreen(page, url);
      // The second opening picture as ImageMagick writes it (one plane of 8
      // bits and a palette), and a palette that is no picture at all.
      const eightBit = join(work, 'muneco1-imagemagick.pcx');
      execFileSync('/usr/bin/convert', [join(args.desktop, 'pictures', 'muneco1.pcx'), eightBit]);
      check(readFileSync(eightBit)[65] === 1, 'ImageMagick wrote another layout than one plane');
      await replacePicture(page, 'muneco1.pcx', readFileSync(eightBit));
      await replacePicture(page, 'partes.pcx', Buffer.from('not a picture'));
      await game.startGame(page);
      const drawn = await game.waitForPicture(page, 'muneco1.pcx');
      await waitForTrace(page, (l) => /^frame \d+ screen$/.test(l.what) && l.ns >= drawn.ns, 5000);
      const wrong = differingPixels(await game.screenPixels(page), desktopPicture('muneco1.pcx'));
      check(wrong === 0, `muneco1.pcx from ImageMagick: ${wrong} pixels differ from the stock picture's`);
      await waitForTrace(page, (l) => l.what === 'notice partes.pcx: not a PCX picture', 10000);
      const warned = (await consoleWarnings(page)).filter((w) => w.includes('partes.pcx'));
      check(JSON.stringify(warned) === JSON.stringify(['cuerpo: partes.pcx: not a PCX picture']),
            `the console said ${JSON.stringify(warned)}`);
    },
  },
  // A wrong and a right answer in each way a child answers; the touch
  // pages are letterboxed both ways, and the screen must sit where the fit
  // puts it (CSS pixels).
  ...[
    {how: 'mouse', page: 'mouse click', viewport: {width: 1024, height: 768}},
    {how: 'key', page: 'digit key', viewport: {width: 1024, height: 768}},
    {
      how: 'touch',
      page: 'touch on a wide page (bars left and right)',
      viewport: {width: 1200, height: 600, hasTouch: true, isMobile: true},
      screen: {left: 200, top: 0, width: 800, height: 600},
    },
    {
      how: 'touch',
      page: 'touch on a portrait page (bars above and below)',
      viewport: {width: 600, height: 1000, hasTouch: true, isMobile: true},
      screen: {left: 0, top: 275, width: 600, height: 450},
    },
  ].map((answer) => ({
    name: `a wrong and a right answer by ${answer.page}`,
    viewport: answer.viewport,
    speed: 5,
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page, {touch: answer.how === 'touch'});
      await wrongThenRight(page, answer.how);
      if (answer.how !== 'key') checkPresses(await traceOf(page), 2);
      if (answer.screen) {
        const box = await page.$eval('#screen', (e) => e.getBoundingClientRect().toJSON());
        const at = ['left', 'top', 'width', 'height'].every((k) => box[k] === answer.screen[k]);
        check(at, `screen at ${JSON.stringify(box)}`);
      }
    },
  })),
  {
    name: 'a tap on the doll or on the bars is no answer',
    viewport: {width: 1200, height: 600, hasTouch: true, isMobile: true},
    speed: 5,
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page, {touch: true});
      const part = await game.waitForQuestion(page);
      const from = (await traceOf(page)).length;
      await game.pressAt(page, 'touch', 400, game.kBands[part].row);  // on the doll, in the band's rows
      await game.pressAt(page, 'touch', -50, game.kBands[part].row);  // on the bar left of the palette
      await sleep(600);
      let trace = (await traceOf(page)).slice(from);
      check(lines(trace, 'drawn ').length === 0, 'a press outside the palette was answered');
      check(lines(trace, 'ignored press').length === 2, 'the presses were not both turned down');
      const next = (await traceOf(page)).length;
      await game.answer(page, 'touch', part);
      await game.waitForPicture(page, 'bien.pcx', next);
      trace = await traceOf(page);
      check(lines(trace.slice(from), 'drawn mal.pcx').length === 0, 'a press outside was taken as wrong');
    },
  },
  {
    name: 'a tap made while the game shows a wrong answer\'s feedback is no answer',
    viewport: {width: 1024, height: 768, hasTouch: true, isMobile: true},
    speed: 2,
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page, {touch: true});
      const part = await game.waitForQuestion(page);
      let from = (await traceOf(page)).length;
      await game.answer(page, 'touch', game.wrongPartFor(part));
      await game.waitForPicture(page, 'mal.pcx', from);
      await game.answer(page, 'touch', part);  // during the feedback's wait
      await waitForTrace(page, (l) => l.what.startsWith('bar 137 360 250 475'), 10000, from);
      await sleep(500);
      const trace = (await traceOf(page)).slice(from);
      check(lines(trace, 'drawn bien.pcx').length === 0, 'the tap during the feedback was taken as the answer');
      from = (await traceOf(page)).length;
      await game.answer(page, 'touch', part);
      await game.waitForPicture(page, 'bien.pcx', from);
    },
  },
  ...['touch', 'mouse', 'key'].map((how) => ({
    name: `the whole run with right answers by ${how}, to the end screen`,
    viewport: how === 'touch' ? {width: 768, height: 1024, hasTouch: true, isMobile: true}
                              : {width: 1366, height: 768},
    speed: 8,
    inject: [speechStandIn(kVoices)],
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page, {touch: how === 'touch'});
      await game.playWholeRun(page, how);
      const trace = await traceOf(page);
      check(trace.some((l) => l.what === 'ended 0'), 'the program did not end with exit code 0');
      check(lines(trace, 'drawn mal.pcx').length === 0, 'a right answer was taken as wrong');
      check(lines(trace, 'drawn bien.pcx').length === 14 + 1 + 6 + 6, 'not every answer was praised');
      check(!(await page.$eval('#end', (e) => e.hidden)), 'no end screen');
      checkWholeRunSaid(trace, await speechLog(page));
    },
  })),
  {
    name: 'in Catalan (?lengua=ca) every line is said in Catalan by a Catalan voice, with the Catalan pictures',
    viewport: {width: 1366, height: 768},
    speed: 8,
    inject: [speechStandIn(kCatalanVoices)],
    async run(page, url) {
      await game.openStartScreen(page, `${url}?lengua=ca`);
      check((await page.evaluate(() => document.documentElement.lang)) === 'ca', 'the page is not in Catalan');
      await game.startGame(page);
      await game.playWholeRun(page, 'key');
      const trace = await traceOf(page);
      check(trace.some((l) => l.what === 'language ca'), 'the page did not choose Catalan');
      check(trace.some((l) => l.what === 'ended 0'), 'the program did not end with exit code 0');
      const asked = linesAsked(trace);
      check(asked.length === 34, `the game asked for ${asked.length} lines`);
      const log = await speechLog(page);
      const said = spoken(log);
      const expected = asked.map((line) => kCatalanLines[line]);
      check(JSON.stringify(said.map((u) => u.text)) === JSON.stringify(expected),
            `the page said ${JSON.stringify(said.map((u) => u.text))}`);
      const spanish = said.find((u) => Object.keys(kCatalanLines).includes(u.text));
      check(!spanish, `a Spanish line was said: ${JSON.stringify(spanish)}`);
      const wrongVoice = said.find((u) => u.lang !== 'ca-ES' || u.voice !== 'Montse');
      check(!wrongVoice, `said as ${JSON.stringify(wrongVoice)}`);
      checkNothingOverATone(trace, log);
      if (args.desktop) {
        for (const name of ['muneco1.pcx', 'partes.pcx', 'bien.pcx', 'mal.pcx']) {
          const inPage = await pictureFile(page, name);
          check(inPage.equals(readFileSync(join(args.desktop, 'pictures', 'ca', name))),
                `${name} in the page is not the Catalan picture`);
        }
        const doll = await pictureFile(page, 'sincabe.pcx');
        check(doll.equals(readFileSync(join(args.desktop, 'pictures', 'sincabe.pcx'))), 'sincabe.pcx differs');
      }
    },
  },
  {
    name: 'a first visit follows the browser\'s language where it is one of ours, and fetches only its pictures',
    viewport: {width: 1024, height: 768},
    languages: ['fr-FR', 'eu-ES', 'es-ES'],
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.waitInPage(page, () => !document.querySelector('#play').classList.contains('loading'));
      const fetched = await page.evaluate(
          () => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
      const trace = await traceOf(page);
      check(trace.some((l) => l.what === 'language eu'), 'the page did not follow the browser to Basque');
      check((await page.evaluate(() => document.documentElement.lang)) === 'eu', 'the page is not in Basque');
      const packs = fetched.filter((p) => /cuerpo-[a-z]{2}\.pack/.test(p));
      check(packs.length === 1 && /cuerpo-eu\.pack/.test(packs[0]), `the page fetched ${JSON.stringify(packs)}`);
      if (args.desktop) {
        const inPage = await pictureFile(page, 'partes.pcx');
        check(inPage.equals(readFileSync(join(args.desktop, 'pictures', 'eu', 'partes.pcx'))),
              'partes.pcx in the page is not the Basque picture');
      }
    },
  },
  {
    name: 'Esc through to the end screen, and "Jugar otra vez" plays again without reloading',
    viewport: {width: 1024, height: 768},
    speed: 5,
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page);
      await game.waitForQuestion(page);
      for (let i = 0; i < 40 && !(await traceOf(page)).some((l) => l.what === 'ended 1'); ++i) {
        await page.keyboard.press('Escape');
        await sleep(250);
      }
      await waitForTrace(page, (l) => l.what === 'ended 1', 20000);
      check(!(await page.$eval('#end', (e) => e.hidden)), 'no end screen');
      const caption = await page.$eval('#end .caption', (e) => e.textContent);
      check(caption === 'Jugar otra vez', `end screen says "${caption}"`);
      // A mark on this document: a reload would make a new one without it.
      await page.evaluate(() => (window.cuerpoTestSameDocument = true));
      const from = (await traceOf(page)).length;
      await page.click('#again');
      await waitForTrace(page, (l) => l.what === 'again', 5000, from);
      await game.waitForPicture(page, 'muneco0.pcx', from);
      await game.waitForQuestion(page, from);
      check(await page.$eval('#end', (e) => e.hidden), 'the end screen stayed');
      check(await page.evaluate(() => window.cuerpoTestSameDocument === true), 'the page was reloaded');
    },
  },
  {
    name: 'the speaker\'s tones are on the game\'s time and sound like the desktop synthesiser',
    viewport: {width: 1024, height: 768},
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page);
      const from = await wrongThenRight(page, 'mouse');
      await sleep(1500);  // the jingle
      const trace = await traceOf(page);
      // Each change is put at game time plus one lead: the lead is the same
      // for every change (within 5 ms) unless the audio had to catch up.
      const speaker = lines(trace, 'speaker ').filter((l) => / at /.test(l.what));
      const sounding = lines(trace, 'sounding ');
      check(speaker.length >= 4, `only ${speaker.length} speaker changes`);
      const leads = [];
      let s = 0;
      for (const l of trace) {
        if (/^speaker (late|resumed)/.test(l.what)) leads.push(null);
        if (!l.what.startsWith('sounding ')) continue;
        // The speaker change this was scheduled for is the last one before it.
        const change = speaker.filter((c) => c.ns <= l.ns).pop();
        const gameMs = Number(change.what.split(' ')[3]);
        leads.push(Number(l.what.split(' ')[2]) * 1000 - gameMs);
        ++s;
      }
      check(s === sounding.length && s > 0, 'no scheduled tones');
      const runs = [[]];
      for (const lead of leads) lead === null ? runs.push([]) : runs[runs.length - 1].push(lead);
      for (const run of runs) {
        if (run.length < 2) continue;
        const spread = Math.max(...run) - Math.min(...run);
        check(spread < 5, `tones drift ${spread.toFixed(2)} ms from the game's clock`);
      }
      // The jingle after the right answer, rendered offline by the page's
      // graph and by the desktop synthesiser, from the same game times.
      const changes = speaker.filter((c) => trace.indexOf(c) >= from).map((c) => ({
        hz: Number(c.what.split(' ')[1]),
        ms: Number(c.what.split(' ')[3]),
      }));
      await compareWithDesktop(page, changes);
      // A tone again exactly one ramp (1 ms) after a silence: the ramp down
      // has ended, so it starts a fresh period, as the synthesiser's does
      // (engines whose clock counts whole milliseconds meet this often).
      await compareWithDesktop(page, [{hz: 196, ms: 1000}, {hz: 0, ms: 1070}, {hz: 196, ms: 1071},
                                      {hz: 0, ms: 1140}]);
    },
  },
  {
    name: 'a hidden tab holds the game\'s waits and goes on where it was',
    viewport: {width: 1024, height: 768},
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page);
      const first = await game.waitForPicture(page, 'muneco0.pcx');
      await sleep(1000);
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', {configurable: true, get: () => h});
        Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => (h ? 'hidden' : 'visible')});
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const hiddenAt = Date.now();
      await sleep(3000);
      let trace = await traceOf(page);
      check(lines(trace, 'drawn muneco1').length === 0, 'the opening\'s wait ended while the tab was hidden');
      await setHidden(false);
      const hiddenMs = Date.now() - hiddenAt;
      const second = await game.waitForPicture(page, 'muneco1.pcx');
      const shownMs = (second.ns - first.ns) / 1e6 - hiddenMs;
      // The hidden time is timed from outside the page: a little slack.
      check(shownMs > 2850 && shownMs < 3600, `the 3 s wait lasted ${shownMs.toFixed(0)} ms of shown time`);
      trace = await traceOf(page);
      check(lines(trace, 'hidden').length === 1 && lines(trace, 'shown').length === 1, 'visibility not traced');
    },
  },
  {
    name: 'a page without any pointing device says so in Spanish',
    viewport: {width: 1024, height: 768},
    browser: {pointer: false},
    async run(page, url) {
      await page.goto(url);
      await waitForTrace(page, (l) => l.what === 'ended 1', 15000);
      const text = await page.$eval('#text-screen', (e) => e.textContent);
      check(text.includes('Este programa necesita tener el ratón instalado para poder funcionar.') &&
            text.includes('COMPRUEBALO POR FAVOR.'), `the text screen says "${text}"`);
      check(!(await page.$eval('#no-pointer', (e) => e.hidden)), 'no message of the page');
      const trace = await traceOf(page);
      check(lines(trace, 'drawn ').length === 0, 'the game showed pictures without a pointer');
    },
  },
  {
    name: 'a second visit plays with the network off (service worker)',
    viewport: {width: 1024, height: 768},
    async run(page, url, server) {
      await game.openStartScreen(page, url);
      const active = await page.evaluate(() =>
        Promise.race([
          navigator.serviceWorker.ready.then((registration) => registration.active.state),
          new Promise((resolve) => setTimeout(() => resolve('none after 15 s'), 15000)),
        ]),
      );
      check(active !== 'none after 15 s', 'the service worker never became ready');
      const before = server.requests.length;
      await server.close();
      server.dropConnections && server.dropConnections();
      server.offline = true;
      await page.reload();
      await waitForTrace(page, (l) => l.what === 'start screen', 10000);
      await game.startGame(page);
      await game.waitForPicture(page, 'muneco0.pcx');
      const controlled = await page.evaluate(() => !!navigator.serviceWorker.controller);
      check(controlled, 'the page is not served by the service worker');
      check(server.requests.length === before, 'requests reached the server after it went away');
    },
  },
  ...pageCases({check, sleep, lines, work, site: resolve(args.site)}),
  ...pageWordsCases({check, engine}),
  ...switchCases({check, sleep, lines}),
  ...oneFileCases({check, sleep, lines, engine}),
  ...connectionCases({check, sleep}),
  ...adultCases({check, sleep, work, site: resolve(args.site), kVoices}),
  ...voiceCases({check, sleep, work, site: resolve(args.site), kVoices}),
  ...ownVoiceCases({check, sleep, work, site: resolve(args.site)}),
  ...soundCases({check, sleep, work, site: resolve(args.site), kVoices}),
  {
    name: 'the page says each line in Spanish with the device\'s voice, and stops it at every tone and at the end',
    viewport: {width: 1024, height: 768},
    speed: 4,
    inject: [speechStandIn(kVoices)],
    async run(page, url) {
      await game.openStartScreen(page, url);
      check(!(await page.$eval('#speech', (e) => e.hidden)), 'no speech switch where a Spanish voice is');
      await game.startGame(page);
      await wrongThenRight(page, 'key');  // the question, the buzz, the question, the jingle, the part
      await waitForTrace(page, (l) => kPartsSaid.some((p) => l.what === `say ${p}`), 5000);
      await pressUntil(page, 'Escape', (l) => l.what === `say ${kQuestion2}`);
      await pressUntil(page, 'Digit4', (l) => l.what === 'say ¡La cabeza!');
      await waitForTrace(page, (l) => l.what.startsWith('bar 137 360 280 475'), 5000);
      await pressUntil(page, 'Escape', (l) => l.what === `say ${kQuestion3}`);
      await pressUntil(page, 'Escape', (l) => l.what === 'ended 1');
      const trace = await traceOf(page);
      const log = await speechLog(page);
      const asked = linesAsked(trace);
      check(asked[0] === kQuestion1 && asked[1] === kQuestion1 && kPartsSaid.includes(asked[2]) &&
            asked[3] === kQuestion2 && asked[4] === '¡La cabeza!' && asked[5] === kQuestion3 &&
            asked.length === 6,
            `the game asked for ${JSON.stringify(asked)}`);
      const said = spoken(log);
      check(JSON.stringify(said.map((u) => u.text)) === JSON.stringify(asked),
            `the page said ${JSON.stringify(said.map((u) => u.text))}`);
      const wrongVoice = said.find((u) => u.lang !== 'es-ES' || u.voice !== 'Device Spain' || u.volume !== 1);
      check(!wrongVoice, `said as ${JSON.stringify(wrongVoice)}`);
      checkNothingOverATone(trace, log);
      // Chromium on Linux (speech-dispatcher) says nothing more after an
      // empty utterance, which never ends there.
      check(!log.some((e) => e.op === 'speak' && e.text === ''), 'the page spoke an empty utterance');
      const last = log.map(saysSomething).lastIndexOf(true);
      check(log.slice(last + 1).some((e) => e.op === 'cancel'), 'leaving did not stop the last line');
    },
  },
  {
    name: '"v" and the page\'s button switch speech off and on, and the page keeps the setting',
    // Wide, so that the button lies on a black bar and shows during the game.
    viewport: {width: 1280, height: 720},
    speed: 4,
    inject: [speechStandIn(kVoices)],
    async run(page, url) {
      const pressed = () => page.$eval('#speech', (e) => e.getAttribute('aria-pressed'));
      const kept = () => page.evaluate(() => localStorage.getItem('cuerpo.voz'));
      await game.openStartScreen(page, url);
      check((await pressed()) === 'true', `speech is not on at the first visit: ${await pressed()} ${await kept()}`);
      await game.startGame(page);
      await waitForTrace(page, (l) => l.what === `say ${kQuestion1}`, 15000);
      await page.keyboard.press('KeyV');
      await waitForTrace(page, (l) => l.what === 'speech off', 3000);
      const log = await speechLog(page);
      check(log[log.length - 1].op === 'cancel', '"v" did not stop the question being said');
      check((await pressed()) === 'false' && (await kept()) === 'no', 'the switch is not shown or kept off');
      const part = game.questionOf(await traceOf(page));
      let from = (await traceOf(page)).length;
      await game.answer(page, 'key', part);
      await waitForTrace(page, (l) => kPartsSaid.some((p) => l.what === `say ${p}`), 5000, from);
      check(spoken(await speechLog(page)).length === 1, 'a line was said with speech off');

      // The next visit: still off, silent; the button turns it on.
      await page.reload();
      await waitForTrace(page, (l) => l.what === 'start screen', 10000);
      check((await pressed()) === 'false', 'the setting was not kept to the next visit');
      await game.startGame(page);
      await waitForTrace(page, (l) => l.what === `say ${kQuestion1}`, 15000);
      check(spoken(await speechLog(page)).length === 0, 'the question was said with speech off');
      await page.click('#speech');
      await waitForTrace(page, (l) => l.what === 'speech on', 3000);
      check((await pressed()) === 'true' && (await kept()) === 'si', 'the button did not switch it on');
      from = (await traceOf(page)).length;
      await game.answer(page, 'key', game.questionOf(await traceOf(page)));
      const said = await waitForTrace(page, (l) => kPartsSaid.some((p) => l.what === `say ${p}`), 5000, from);
      await sleep(200);
      const texts = spoken(await speechLog(page)).map((u) => u.text);
      check(texts.length === 1 && `say ${texts[0]}` === said.what, `after the button the page said ${texts}`);
      // "V" too: off again.
      await page.keyboard.press('V');
      await waitForTrace(page, (l) => l.what === 'speech off', 3000, from);
      check((await kept()) === 'no', '"V" did not switch speech off');
    },
  },
  {
    // The game's own voice speaks there instead (voice_cases.mjs).
    name: 'a browser without a Spanish voice never speaks Spanish with another, and plays the same',
    viewport: {width: 1024, height: 768},
    speed: 4,
    inject: [speechStandIn([{name: 'Device English', lang: 'en-US', localService: true}])],
    async run(page, url) {
      await game.openStartScreen(page, url);
      await game.startGame(page);
      await wrongThenRight(page, 'mouse');
      const trace = await traceOf(page);
      check(linesAsked(trace)[0] === kQuestion1, 'the game did not ask its question');
      check(spoken(await speechLog(page)).length === 0, 'the page spoke Spanish with another voice');
    },
  },
];

// The changes [{hz, ms}] rendered offline by the page's graph and by the
// desktop synthesiser, compared.
async function compareWithDesktop(page, changes) {
  const seconds = (changes[changes.length - 1].ms - changes[0].ms) / 1000 + 0.2;
  const web = await renderSpeaker(page, changes, 48000, seconds);
  const list = join(work, 'changes.txt');
  writeFileSync(list, changes.map((c) => `${c.ms} ${c.hz}`).join('\n') + '\n');
  const out = join(work, 'desktop.f32');
  execFileSync(process.execPath, [args.reference, list, out, String(seconds)]);
  const raw = readFileSync(out);
  const desktop = new Float32Array(raw.buffer, raw.byteOffset, raw.length / 4);
  compareSounds(web, desktop, changes);
}

// The two renderings of the same changes: the same wave at the same times
// (the envelopes line up best without a shift, within 5 ms, and the
// samples correlate), each tone equally loud (within 1 dB).
function compareSounds(web, desktop, changes) {
  const rate = 48000;
  const n = Math.min(web.length, desktop.length);
  const perMs = rate / 1000;
  const envelope = (x) => {
    const e = [];
    for (let i = 0; i + perMs <= n; i += perMs) {
      let sum = 0;
      for (let j = i; j < i + perMs; ++j) sum += x[j] * x[j];
      e.push(Math.sqrt(sum / perMs));
    }
    return e;
  };
  const ew = envelope(web);
  const ed = envelope(desktop);
  let bestLag = 0;
  let best = -Infinity;
  for (let lag = -20; lag <= 20; ++lag) {
    let sum = 0;
    for (let i = Math.max(0, -lag); i < ew.length && i + lag < ed.length; ++i) sum += ew[i] * ed[i + lag];
    if (sum > best) {
      best = sum;
      bestLag = lag;
    }
  }
  check(Math.abs(bestLag) <= 5, `the page's tones are ${-bestLag} ms off the desktop's`);
  let sw = 0, sd = 0, cross = 0;
  for (let i = 0; i < n; ++i) {
    sw += web[i] * web[i];
    sd += desktop[i] * desktop[i];
    cross += web[i] * desktop[i];
  }
  const correlation = cross / Math.sqrt(sw * sd);
  check(correlation > 0.95, `the waves correlate only ${correlation.toFixed(3)}`);
  // Each tone's loudness, away from its edges.
  for (let i = 0; i + 1 < changes.length; ++i) {
    if (changes[i].hz === 0) continue;
    const begin = Math.round(changes[i].ms - changes[0].ms) + 3;
    const end = Math.round(changes[i + 1].ms - changes[0].ms) - 1;
    if (end - begin < 5) continue;
    let a = 0, b = 0;
    for (let k = begin; k < end; ++k) {
      a += ew[k] * ew[k];
      b += ed[k] * ed[k];
    }
    const db = 10 * Math.log10(a / b);
    check(Math.abs(db) < 1, `the ${changes[i].hz} Hz tone is ${db.toFixed(2)} dB from the desktop's`);
  }
  console.log(`      ${changes.length} changes: best shift ${bestLag} ms, correlation ${correlation.toFixed(4)}`);
}

// Why `engine` cannot do case `c`, or null.
function cannot(c) {
  const lacks = kEngines[engine].cannot;
  if (c.viewport?.hasTouch && lacks.touch) return lacks.touch;
  if (c.sound && !sound && engine !== 'chromium') return 'no sound server (pulseaudio) for its audio to run';
  return c.notIn?.[engine] || null;
}

// Each case has a server of its own, with the test scripts its pages need
// (serve.mjs, `inject`): the tests' view of the page, the fast clock, what
// the engine needs and the case's own (`inject`). A case's `server` gives
// more of the server's options (its own `inject` replaces them all).
async function runCase(sharedBrowser, c) {
  const pointer = c.browser ? c.browser.pointer !== false : true;
  const inject = [game.kHook, game.browserLanguages(c.languages), ...injectionsFor(engine, {pointer}),
                  ...(c.speed ? [game.fastClock(c.speed)] : []), ...(c.inject || [])];
  const options = typeof c.server === 'object' ? c.server : {};
  // A case on disk has no server: the site's folder is copied, the tests'
  // scripts beside its one file.
  const server = c.onDisk ? null : await serve(resolve(args.site), 0, {inject, ...options});
  const url = c.onDisk ? siteOnDisk(resolve(args.site), mkdtempSync(join(work, 'disk-')), inject) : server.url;
  const browser = c.browser ? await launch({engine, ...c.browser}) : sharedBrowser;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const errors = collectErrors(page);
    await page.setViewport(c.viewport);
    await c.run(page, url, server);
    const seen = await errors();
    check(seen.length === 0, `page errors: ${seen.join('; ')}`);
  } finally {
    await context.close();
    if (browser !== sharedBrowser) await browser.close();
    if (server && !server.offline) await server.close();
  }
}

const missing = missingPrograms(engine);
if (missing.length > 0) {
  console.log(`SKIP: ${kEngines[engine].name} is not installed (${missing.join(', ')}; Debian: ${kEngines[engine].packages})`);
  process.exit(77);
}
// The browsers' audio goes through a sound server of the tests' own, as on
// a desktop (Firefox's runs only with one).
const sound = await startSoundServer();
const browser = await launch({engine});
console.log(`${kEngines[engine].name}: ${await browser.version()}`);
let failed = 0;
const [groupIndex, groups] = (args.group || '0/1').split('/').map(Number);
for (const [i, c] of kCases.entries()) {
  if (args.only && !c.name.includes(args.only)) continue;
  if (i % groups !== groupIndex) continue;
  const reason = cannot(c);
  if (reason) {
    console.log(`skip  ${c.name}: ${reason}`);
    continue;
  }
  const start = Date.now();
  try {
    await runCase(browser, c);
    console.log(`ok    ${c.name} (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    if (e instanceof Unsupported) {
      console.log(`skip  ${c.name}: ${e.message}`);
      continue;
    }
    ++failed;
    console.log(`FAIL  ${c.name}: ${e instanceof Failure ? e.message : e.stack}`);
  }
}
await browser.close();
if (sound) await sound.stop();
rmSync(work, {recursive: true, force: true});
process.exit(failed ? 1 : 0);
