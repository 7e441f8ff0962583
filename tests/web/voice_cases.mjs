// The cases of the page's voice sources (host/web/page/game_voice.js): a
// pack in the site's folder played through the speaker's context, each
// clip started when its line is asked and stopped by the next tone; the
// game's own voice where the device has no Spanish one; a broken pack in
// the site's folder, which is no source. Part of browser_test.mjs's table;
// the page's own record of what it played is its trace ("voice ...").
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {speechLog, speechStandIn, spoken} from './speech_stand_in.mjs';

const kLineIds = ['falta', 'armar', 'esto', 'piernas', 'manos', 'tronco', 'cabeza', 'pies', 'brazos'];

// A clip per line, as the adult page writes them (24000 Hz 16-bit): a
// tone of its own pitch, `seconds` long.
export function toneClips(wavBytes, seconds) {
  const clips = new Map();
  kLineIds.forEach((id, i) => {
    const rate = 24000;
    const samples = new Float32Array(Math.round(seconds * rate));
    for (let k = 0; k < samples.length; ++k) samples[k] = 0.3 * Math.sin((2 * Math.PI * (300 + 40 * i) * k) / rate);
    clips.set(id, wavBytes(samples, rate));
  });
  return clips;
}

// A copy of the site with `files` ({name: bytes}) added, or taken away
// where their bytes are null.
export function siteWith(site, work, files) {
  const dir = mkdtempSync(join(work, 'site-'));
  cpSync(site, dir, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) {
    if (bytes === null) {
      rmSync(join(dir, name));
    } else {
      writeFileSync(join(dir, name), bytes);
    }
  }
  return dir;
}

// Plays the trace's voice lines against its speaker lines: every line the
// game asked for ("say TEXT") started its clip from `source` at once
// (within `withinMs`), and no tone started while a clip was playing (a
// clip still playing is stopped before the tone's line). `seconds` is
// every clip's length, or a function of the line's identifier. With
// `lineOf(text)` (the site's voiceLineSaid), each clip is the line asked.
// Gives how many clips started and how many were cut short.
export function checkClipsAgainstTones(check, trace, {source, seconds, withinMs = 100, lineOf = null}) {
  const secondsOf = typeof seconds === 'function' ? seconds : () => seconds;
  let playing = null;  // {id, ns}
  let stopped = 0;
  let asked = null;
  let started = 0;
  for (const l of trace) {
    if (l.what.startsWith('say ')) {
      asked = l;
      continue;
    }
    const m = /^voice (\w+) (\w+)$/.exec(l.what);
    if (m && m[1] !== 'stopped' && m[1] !== 'ended' && m[1] !== 'sources') {
      check(m[2] === source, `"${m[1]}" came from ${m[2]}, not ${source}`);
      check(asked && (l.ns - asked.ns) / 1e6 < withinMs, `"${m[1]}" started ${asked ? (l.ns - asked.ns) / 1e6 : '?'} ms after it was asked`);
      check(playing === null, `"${m[1]}" started over "${playing && playing.id}"`);
      if (lineOf && asked) {
        const line = lineOf(asked.what.slice(4));
        check(line && line.id === m[1], `"${asked.what}" was said by the clip of "${m[1]}"`);
      }
      asked = null;
      playing = {id: m[1], ns: l.ns};
      ++started;
      continue;
    }
    const stop = /^voice (stopped|ended) (\w+)$/.exec(l.what);
    if (stop) {
      check(playing && playing.id === stop[2], `"${stop[2]}" ${stop[1]} while ${playing && playing.id} played`);
      playing = null;
      if (stop[1] === 'stopped') ++stopped;
      continue;
    }
    if (/^speaker [1-9]/.test(l.what) && playing) {
      // Its natural end may not be traced yet when it ends just before.
      const playedMs = (l.ns - playing.ns) / 1e6;
      check(playedMs >= secondsOf(playing.id) * 1000 - 20, `a tone started while "${playing.id}" played (${playedMs.toFixed(0)} ms in)`);
      playing = null;
    }
  }
  check(started > 0, 'no clip was played');
  return {started, stopped};
}

// Puts the adult's recordings ([id, WAV bytes in base64]) of Spanish lines
// in the page's store (recordings.js), as the adult page keeps them.
function putRecordings(page, clips) {
  return page.evaluate(async (list) => {
    const database = await new Promise((resolve, reject) => {
      const r = indexedDB.open('cuerpo-voz', 1);
      r.onupgradeneeded = () => r.result.createObjectStore('clips');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const t = database.transaction('clips', 'readwrite');
    for (const [id, base64] of list) {
      t.objectStore('clips').put(Uint8Array.from(atob(base64), (ch) => ch.charCodeAt(0)).buffer, `es:${id}`);
    }
    await new Promise((resolve, reject) => {
      t.oncomplete = resolve;
      t.onerror = () => reject(t.error);
    });
    database.close();
  }, clips);
}

// `t`: {check, sleep, work, site, kVoices (a device with Spanish voices)}.
export function voiceCases(t) {
  const {check, work, site} = t;
  const siteModule = (name) => import(join(site, name));
  // A whole run by keys, the site's folder holding a Spanish pack of tone
  // clips `seconds` long, which the page takes; gives the run's trace.
  // `prepare(wavBytes)`, if given, runs once the page is open, before the
  // run (it may open the page again).
  const wholeRunWithSitePack = async (page, url, server, seconds, prepare = null) => {
    const {wavBytes} = await siteModule('wav.js');
    const {writePack} = await siteModule('voice_pack.js');
    server.root = siteWith(site, work, {'voz.zip': writePack(toneClips(wavBytes, seconds), 'es')});
    await game.openStartScreen(page, url);
    if (prepare) await prepare(wavBytes);
    await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
    check((await traceOf(page)).some((l) => l.what.includes('paquete=9/es')), 'the site\'s pack was not taken');
    await game.startGame(page);
    await game.playWholeRun(page, 'key');
    return traceOf(page);
  };
  return [
    {
      name: 'a whole run with a voice pack in the site\'s folder: each clip starts when asked, a tone stops it',
      viewport: {width: 1366, height: 768},
      speed: 8,
      sound: true,
      inject: [speechStandIn(t.kVoices)],
      async run(page, url, server) {
        const seconds = 1.5;
        const trace = await wholeRunWithSitePack(page, url, server, seconds);
        check(trace.some((l) => l.what === 'ended 0'), 'the run did not end with exit code 0');
        const asked = trace.filter((l) => l.what.startsWith('say ') && l.what.length > 4).length;
        const {voiceLineSaid} = await siteModule('voice_lines.js');
        const {started, stopped} = checkClipsAgainstTones(check, trace, {source: 'paquete', seconds, lineOf: voiceLineSaid});
        check(started === asked, `${asked} lines asked, ${started} clips started`);
        check(stopped > 0, 'no clip was cut short: the run did not try the stop');
        check(spoken(await speechLog(page)).length === 0, 'the device spoke though the pack has every line');
      },
    },
    // The second and third games' last parts are named 2 s before their
    // tunes, the first game's last answer 5 s before. A clip's length is
    // its source's: the site's pack's 3 s clips fit only the first game's
    // room; the adult's recordings of the six part names, 1.9 s, which the
    // game takes over the pack's, fit every room.
    ...[
      {clips: 'a pack of 3 s clips', recorded: 0, unsaid: 2},
      {clips: 'the part names recorded at 1.9 s over it', recorded: 1.9, unsaid: 0},
    ].map((c) => ({
      name: `a clip longer than the room before a tune is not started; one that fits is (${c.clips})`,
      viewport: {width: 1366, height: 768},
      speed: 8,
      sound: true,
      inject: [speechStandIn(t.kVoices)],
      async run(page, url, server) {
        // The adult's recordings of the part names, over the pack's.
        const record = async (wavBytes) => {
          const parts = [...toneClips(wavBytes, c.recorded)].filter(([id]) => !['falta', 'armar', 'esto'].includes(id));
          await putRecordings(page, parts.map(([id, bytes]) => [id, Buffer.from(bytes).toString('base64')]));
          await game.openStartScreen(page, url);
        };
        const trace = await wholeRunWithSitePack(page, url, server, 3, c.recorded ? record : null);
        check(!c.recorded || trace.some((l) => l.what.includes('grabacion=6')), 'the recordings were not taken');
        // The lines asked whose clip did not start before the next line.
        const unsaid = [];
        let pending = null;
        for (const l of trace) {
          if (l.what.startsWith('say ') && l.what.length > 4) {
            if (pending) unsaid.push(pending.what);
            pending = l;
          } else if (/^voice \w+ (paquete|grabacion)$/.test(l.what)) {
            pending = null;
          }
        }
        if (pending) unsaid.push(pending.what);
        check(unsaid.length === c.unsaid,
              `lines not started: ${JSON.stringify(unsaid)} (${c.unsaid} were due: the second and third games' last)`);
        check(unsaid.every((w) => /^say ¡(Las?|Los|El) /.test(w)), `a line not started is no part's name: ${unsaid}`);
        check(spoken(await speechLog(page)).length === 0, 'the device spoke in the clip\'s place');
      },
    })),
    ...[
      {device: 'without a Spanish device voice', voices: [{name: 'Device English', lang: 'en-US', localService: true}]},
      // Chromium on Linux without speech-dispatcher.
      {device: 'where the device lists no voices at all', voices: []},
    ].map(({device, voices}) => ({
      name: `${device} the game's own voice says each line`,
      viewport: {width: 1024, height: 768},
      speed: 4,
      sound: true,
      inject: [speechStandIn(voices)],
      async run(page, url) {
        await game.openStartScreen(page, url);
        await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
        check(!(await page.$eval('#speech', (e) => e.hidden)), 'no speech switch where the game has its own voice');
        await game.startGame(page);
        await waitForTrace(page, (l) => l.what === 'voice falta propia', 15000);
        check(spoken(await speechLog(page)).length === 0, 'the page asked the device to speak');
      },
    })),
    {
      name: 'the site\'s voice pack is kept for a second visit with the network off',
      viewport: {width: 1024, height: 768},
      async run(page, url, server) {
        const {wavBytes} = await siteModule('wav.js');
        const {writePack} = await siteModule('voice_pack.js');
        server.root = siteWith(site, work, {'voz.zip': writePack(toneClips(wavBytes, 0.5), 'es')});
        await game.openStartScreen(page, url);
        await game.serviceWorkerReady(page);
        // The pack is fetched once the worker serves the page: after a reload.
        await page.reload();
        await waitForTrace(page, (l) => l.what.includes('paquete=9'), 10000);
        await server.close();
        server.dropConnections && server.dropConnections();
        server.offline = true;
        await page.reload();
        await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
        const sources = (await traceOf(page)).find((l) => l.what.startsWith('voice sources')).what;
        check(sources.includes('paquete=9'), `offline the page had ${sources}`);
      },
    },
    {
      name: 'a broken voz.zip in the site\'s folder is no source: the device\'s voice speaks',
      viewport: {width: 1024, height: 768},
      speed: 4,
      inject: [speechStandIn(t.kVoices)],
      async run(page, url, server) {
        const {wavBytes} = await siteModule('wav.js');
        const {writePack} = await siteModule('voice_pack.js');
        const pack = writePack(toneClips(wavBytes, 0.5), 'es');
        server.root = siteWith(site, work, {'voz.zip': pack.subarray(0, pack.length - 200)});
        await game.openStartScreen(page, url);
        await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
        check((await traceOf(page)).some((l) => l.what.includes('paquete=0')), 'a broken pack was taken');
        await game.startGame(page);
        await waitForTrace(page, (l) => l.what === 'voice falta aparato', 15000);
        check(spoken(await speechLog(page)).length === 1, 'the device did not say the question');
      },
    },
  ];
}
