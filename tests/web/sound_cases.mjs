// The cases of the page's speaker at rest (host/web/page/speaker.js): it
// suspends its context only while the game waits for an answer, so that a
// line the game says after a wait of its own (the opening, the wrong
// answer's 2 s) never has to wake it, and it still rests while a question
// waits. Part of browser_test.mjs's table; the page's own record is its
// trace ("speaker rests", "speaker resumed", "voice ID SOURCE").
import {join} from 'node:path';

import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {speechStandIn} from './speech_stand_in.mjs';
import {siteWith, toneClips} from './voice_cases.mjs';

// What speaker.js deems too slow a wake to rest at all (kSlowestWakeMs).
const kSlowestWakeMs = 25;

// `t`: {check, sleep, work, site, kVoices}.
export function soundCases(t) {
  const {check, sleep, work, site} = t;
  const siteModule = (name) => import(join(site, name));
  return [
    {
      name: 'a line said after the game\'s own wait finds the speaker awake; a question waiting lets it rest',
      viewport: {width: 1024, height: 768},
      sound: true,
      inject: [speechStandIn(t.kVoices)],
      async run(page, url, server) {
        const {wavBytes} = await siteModule('wav.js');
        const {writePack} = await siteModule('voice_pack.js');
        server.root = siteWith(site, work, {'voz.zip': writePack(toneClips(wavBytes, 0.25), 'es')});
        await game.openStartScreen(page, url);
        await waitForTrace(page, (l) => l.what.includes('paquete=9'), 10000);
        await game.startGame(page);
        // The opening's 6 s, its first question, then two wrong answers,
        // each after 3 s of waiting for one: the question is said again
        // once the wrong answer's 2 s are over.
        let part = await game.waitForQuestion(page);
        for (let i = 0; i < 2; ++i) {
          await sleep(3000);
          const from = (await traceOf(page)).length;
          await game.answer(page, 'mouse', game.wrongPartFor(part));
          await game.waitForPicture(page, 'mal.pcx', from);
          await waitForTrace(page, (l) => /^voice falta /.test(l.what), 5000, from);
          part = game.questionOf(await traceOf(page));
        }
        await sleep(300);
        const trace = await traceOf(page);
        const wake = /^speaker wakes in ([\d.]+) ms$/.exec(trace.find((l) => l.what.startsWith('speaker wakes'))?.what);
        check(wake, 'the speaker did not try how long its context takes to wake');
        const rests = trace.filter((l) => l.what === 'speaker rests');
        if (Number(wake[1]) > kSlowestWakeMs) {
          console.log(`      wakes in ${wake[1]} ms: never rests`);
          check(rests.length === 0, `a context that wakes in ${wake[1]} ms rested`);
          return;
        }
        // Every line the game asked (the first question, then the question
        // twice again) started on a context that was running.
        const asked = trace.map((l, i) => [l, trace[i + 1]]).filter(([l]) => /^voice falta paquete$/.test(l.what));
        check(asked.length === 3, `${asked.length} lines "falta" from the pack, not 3`);
        for (const [l, next] of asked) {
          check(!next || next.what !== 'speaker resumed',
                `the speaker rested until the line asked at ${(l.ns / 1e6).toFixed(0)} ms`);
        }
        // Each wait for an answer (3 s, from the line's end) let it rest.
        const answers = trace.filter((l) => l.what === 'picture mal.pcx');
        for (const [i, answer] of answers.entries()) {
          const line = asked[i][0];
          check(rests.some((r) => r.ns > line.ns && r.ns < answer.ns),
                `the speaker did not rest while question ${i + 1} waited 3 s for its answer`);
        }
      },
    },
  ];
}
