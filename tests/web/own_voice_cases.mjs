// The game's own voice as each engine gets it: each language's site pack,
// unpacked in the page as a player's page would, every clip decoded by the
// engine's own decodeAudioData and heard to be the line (length,
// loudness), with the silence each engine's decoder puts before the first
// sound; a whole run in each language by the game's own voice of that
// language alone, none where the language has none (never another's);
// what a first visit in each language fetches, and in Catalan keeps for
// offline play.
// Part of browser_test.mjs's table.
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

import {pictureFile, traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {cachesOf} from './site_builds.mjs';
import {speechLog, speechStandIn, spoken} from './speech_stand_in.mjs';
import {checkClipsAgainstTones, siteWith} from './voice_cases.mjs';

const kLineIds = ['falta', 'armar', 'esto', 'piernas', 'manos', 'tronco', 'cabeza', 'pies', 'brazos'];
const kLanguages = ['es', 'ca', 'gl', 'eu', 'en'];
const ownPack = (code) => `voz-propia-${code}-web.zip`;
const isOwnPack = (path) => /\/voz-propia-[a-z]{2}-web\.zip$/.test(path);
const isPicturePack = (path) => /\/cuerpo-[a-z]{2}\.pack(\.gz)?$/.test(path);
const fileOf = (path) => path.split('/').pop();

// Runs in the page: fetches the pack, reads its ZIP directory, inflates
// each entry and decodes each clip voz.json names. Returns each clip's
// figures, or {error}.
async function decodeOwnVoice(packName) {
  const bytes = new Uint8Array(await (await fetch(packName)).arrayBuffer());
  const view = new DataView(bytes.buffer);
  let end = bytes.length - 22;
  while (end >= 0 && view.getUint32(end, true) !== 0x06054b50) --end;
  if (end < 0) return {error: 'no ZIP directory'};
  const entries = {};
  let at = view.getUint32(end + 16, true);
  for (let i = 0, count = view.getUint16(end + 10, true); i < count; ++i) {
    if (view.getUint32(at, true) !== 0x02014b50) return {error: `a broken directory entry ${i}`};
    const method = view.getUint16(at + 10, true);
    const size = view.getUint32(at + 20, true);
    const nameLength = view.getUint16(at + 28, true);
    const skip = nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
    const name = new TextDecoder().decode(bytes.subarray(at + 46, at + 46 + nameLength));
    const local = view.getUint32(at + 42, true);
    const data = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    entries[name] = {method, packed: bytes.slice(data, data + size)};
    at += 46 + skip;
  }
  const unpack = async ({method, packed}) => {
    if (method === 0) return packed;
    if (method !== 8) throw new Error(`method ${method}`);
    const stream = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  };
  if (!entries['voz.json']) return {error: 'no voz.json'};
  const description = JSON.parse(new TextDecoder().decode(await unpack(entries['voz.json'])));
  const context = new OfflineAudioContext(1, 1, 48000);
  const clips = {};
  for (const [id, name] of Object.entries(description.clips)) {
    if (!entries[name]) return {error: `${id}: no entry ${name}`};
    const clip = await unpack(entries[name]);
    let audio;
    try {
      audio = await context.decodeAudioData(clip.buffer.slice(clip.byteOffset, clip.byteOffset + clip.byteLength));
    } catch (e) {
      return {error: `${id}: ${name} does not decode: ${e}`};
    }
    const samples = audio.getChannelData(0);
    let peak = 0, sum = 0, first = -1;
    for (let i = 0; i < samples.length; ++i) {
      const s = Math.abs(samples[i]);
      peak = Math.max(peak, s);
      sum += s * s;
      if (first < 0 && s > 0.01) first = i;
    }
    clips[id] = {seconds: audio.duration, peakDb: 20 * Math.log10(peak),
                 rmsDb: 10 * Math.log10(sum / samples.length), leadMs: (1000 * first) / audio.sampleRate};
  }
  return {language: description.lengua, clips};
}

// The files a visit in `code` asked of the server, and the bytes of each.
function fetched(server) {
  const files = {};
  for (const r of server.requests) {
    if (r.path.startsWith('/_tests/')) continue;
    const name = fileOf(r.path);
    files[name] = files[name] || {count: 0, bytes: 0};
    if (r.status === 200) ++files[name].count;
    files[name].bytes += r.bytes || 0;
  }
  return files;
}

// Waits until the service worker's cache holds `names` (10 s at most);
// gives every file name it holds.
async function keptOnce(page, sleep, names) {
  const end = Date.now() + 10000;
  for (;;) {
    const kept = Object.values(await cachesOf(page)).flatMap(Object.keys);
    if (names.every((n) => kept.includes(n)) || Date.now() > end) return kept;
    await sleep(100);
  }
}

// `t`: {check, sleep, work, site}.
export function ownVoiceCases(t) {
  const {check, sleep, work, site} = t;
  const siteModule = (name) => import(join(site, name));
  // The languages with an own voice, as the build made them.
  const built = async () => (await siteModule('voice_lines.js')).kOwnVoiceLanguages;
  const decodedCase = (code) => ({
    name: `the game's own voice in ${code}: the site's pack unpacks and each of its nine clips decodes as a line`,
    viewport: {width: 1024, height: 768},
    async run(page, url) {
      check((await built()).includes(code), `the build made no ${ownPack(code)}`);
      await page.goto(url);
      const got = await page.evaluate(decodeOwnVoice, ownPack(code));
      check(!got.error, `the pack: ${got.error}`);
      check(got.language === code, `the pack's language is ${got.language}`);
      check(kLineIds.every((id) => got.clips[id]), `the pack has clips for ${Object.keys(got.clips).join(', ')}`);
      for (const id of kLineIds) {
        const c = got.clips[id];
        check(c.seconds > 0.4 && c.seconds < 3.2, `${id} lasts ${c.seconds.toFixed(3)} s`);
        check(c.peakDb > -10 && c.peakDb < 0, `${id} peaks at ${c.peakDb.toFixed(1)} dB`);
        check(c.rmsDb > -24 && c.rmsDb < -15, `${id} sounds at ${c.rmsDb.toFixed(1)} dB RMS`);
        // The encoder's delay, and whatever the engine's decoder keeps of it
        // (57-72 ms), with the quiet start of a word the trim keeps (a
        // nasal "M" under 0.01 of full scale: Catalan's "Muntem" 135 ms).
        check(c.leadMs >= 0 && c.leadMs < 160, `${id} starts ${c.leadMs.toFixed(0)} ms into its clip`);
      }
      const leads = kLineIds.map((id) => got.clips[id].leadMs);
      console.log(`      ${code}: silence before the first sound: ${Math.min(...leads).toFixed(0)}–` +
                  `${Math.max(...leads).toFixed(0)} ms`);
    },
  });
  // A whole run in `code` on a device with no voice at all: every line the
  // game asks is said by the clip of that line in the game's own voice of
  // `code`, the only own voice the page fetched.
  const wholeRunCase = (code) => ({
    name: `a whole run in ${code} with no device voice: every line by the game's own ${code} voice, none in another's`,
    viewport: {width: 1366, height: 768},
    speed: 8,
    sound: true,
    inject: [speechStandIn([])],
    async run(page, url, server) {
      await game.openStartScreen(page, `${url}?lengua=${code}`);
      await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
      const sources = (await traceOf(page)).find((l) => l.what.startsWith('voice sources')).what;
      check(sources.includes(`propia=9/${code}`), `the page's sources: ${sources}`);
      // Each clip's length as the engine decodes it, for the tones' check.
      const clips = await page.evaluate(decodeOwnVoice, ownPack(code));
      check(!clips.error, `the pack: ${clips.error}`);
      await game.startGame(page);
      await game.playWholeRun(page, 'key');
      const trace = await traceOf(page);
      check(trace.some((l) => l.what === `language ${code}`), `the page did not play ${code}`);
      check(trace.some((l) => l.what === 'ended 0'), 'the run did not end with exit code 0');
      const asked = trace.filter((l) => l.what.startsWith('say ') && l.what.length > 4).length;
      const {voiceLineSaid} = await siteModule('voice_lines.js');
      const {started} = checkClipsAgainstTones(check, trace, {
        source: 'propia', seconds: (id) => clips.clips[id].seconds, lineOf: voiceLineSaid,
        withinMs: 150});
      check(started === asked && asked === 34, `${asked} lines asked, ${started} clips started`);
      check(spoken(await speechLog(page)).length === 0, 'the device was asked to speak');
      const packs = Object.keys(fetched(server)).filter((n) => isOwnPack(`/${n}`));
      check(JSON.stringify(packs) === JSON.stringify([ownPack(code)]), `the page fetched ${JSON.stringify(packs)}`);
    },
  });
  // A language whose own voice is not at hand says nothing, on a device
  // whose only voice is Spanish: never the Spanish voice, the device's or
  // the game's own, nor a pack of another language under its name.
  const silentCases = [
    {what: 'Galician, which has no own voice', code: 'gl', files: {}},
    {what: 'Catalan with its pack gone from the site', code: 'ca', files: {[ownPack('ca')]: null}},
    {what: 'Catalan with the Spanish pack under its name', code: 'ca',
     files: {[ownPack('ca')]: readFileSync(join(site, ownPack('es')))}},
  ].map(({what, code, files}) => ({
    name: `${what}, on a device with a Spanish voice only: every line unsaid, none in Spanish`,
    viewport: {width: 1024, height: 768},
    speed: 4,
    inject: [speechStandIn([{name: 'Device Spanish', lang: 'es-ES', localService: true}])],
    async run(page, url, server) {
      server.root = siteWith(site, work, files);
      await game.openStartScreen(page, `${url}?lengua=${code}`);
      await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
      const sources = (await traceOf(page)).find((l) => l.what.startsWith('voice sources')).what;
      check(sources.includes('propia=0/-'), `the page's sources: ${sources}`);
      check(await page.$eval('#speech', (e) => e.hidden), 'a speech switch where nothing can speak');
      await game.startGame(page);
      const part = await game.waitForQuestion(page);
      await game.answer(page, 'key', part);
      await waitForTrace(page, (l) => /^voice (piernas|manos|tronco|cabeza|pies|brazos) /.test(l.what), 15000);
      const said = (await traceOf(page)).filter((l) => /^voice \w+ \w+$/.test(l.what) && !/^voice (ended|stopped|sources) /.test(l.what));
      check(said.length >= 2 && said.every((l) => / nada$/.test(l.what)), `the page said ${JSON.stringify(said.map((l) => l.what))}`);
      check(spoken(await speechLog(page)).length === 0, 'the device was asked to speak');
      const asked = Object.keys(fetched(server)).filter((n) => isOwnPack(`/${n}`));
      const expected = code === 'gl' ? [] : [ownPack(code)];
      check(JSON.stringify(asked) === JSON.stringify(expected), `the page fetched ${JSON.stringify(asked)}`);
    },
  }));
  // What a first visit in each language fetches: its own pictures and own
  // voice only, each file once, and within 30 KB of the Spanish visit,
  // whose game is under 250 KB and its voice under 40 KB (page_cases.mjs).
  // All but the language's files are the Spanish visit's.
  const firstVisitCase = (code) => ({
    name: `a first visit in ${code} fetches its own pictures and voice only, within 30 KB of the Spanish visit`,
    viewport: {width: 1024, height: 768},
    server: {},
    // As in the Spanish visit's case: WebKitGTK's worker fetches the game again.
    notIn: {webkit: 'its service worker fetches every file again'},
    async run(page, url, server) {
      const voice = (await built()).includes(code) ? ownPack(code) : null;
      const pictures = `cuerpo-${code}.pack.gz`;
      await game.openStartScreen(page, `${url}?lengua=${code}`);
      await game.serviceWorkerReady(page);
      await keptOnce(page, sleep, [pictures, voice].filter((n) => n));
      await sleep(1000);
      const files = fetched(server);
      const twice = Object.entries(files).filter(([, f]) => f.count > 1).map(([n]) => n);
      check(twice.length === 0, `sent twice: ${twice.join(', ')}`);
      const languageFiles = Object.keys(files).filter((n) => isOwnPack(`/${n}`) || isPicturePack(`/${n}`));
      const expected = [pictures, voice].filter((n) => n).sort();
      check(JSON.stringify(languageFiles.sort()) === JSON.stringify(expected),
            `the language's files fetched: ${JSON.stringify(languageFiles)}`);
      const total = server.sentBytes - server.requests.filter((r) => r.path.startsWith('/_tests/'))
          .reduce((n, r) => n + (r.bytes || 0), 0);
      const own = expected.reduce((n, name) => n + files[name].bytes, 0);
      const spanishVoice = readFileSync(join(site, ownPack('es'))).length;
      check(total - own < 250 * 1024, `the game without its language took ${((total - own) / 1024).toFixed(1)} KB`);
      check(!voice || files[voice].bytes < 40 * 1024, `its voice took ${voice && (files[voice].bytes / 1024).toFixed(1)} KB`);
      const added = own - spanishVoice;
      check(added <= 30 * 1024, `the visit takes ${(added / 1024).toFixed(1)} KB more than the Spanish one`);
      const than = `${(Math.abs(added) / 1024).toFixed(1)} KB ${added >= 0 ? 'more' : 'less'} than in Spanish`;
      console.log(`      ${(total / 1024).toFixed(1)} KB in all, ${than}`);
    },
  });
  return [
    ...kLanguages.filter((c) => c !== 'gl').map(decodedCase),
    ...['ca', 'eu', 'en'].map(wholeRunCase),
    ...silentCases,
    ...kLanguages.filter((c) => c !== 'es').map(firstVisitCase),
    {
      name: 'a first visit in Catalan plays offline after it: its pictures and its voice kept, no Spanish voice',
      viewport: {width: 1024, height: 768},
      speed: 4,
      inject: [speechStandIn([])],
      async run(page, url, server) {
        await game.openStartScreen(page, `${url}?lengua=ca`);
        await game.serviceWorkerReady(page);
        const kept = await keptOnce(page, sleep, ['cuerpo-ca.pack.gz', ownPack('ca')]);
        check(kept.includes('cuerpo-ca.pack.gz') && kept.includes(ownPack('ca')),
              `after the first visit the worker keeps no ${['cuerpo-ca.pack.gz', ownPack('ca')].filter((n) => !kept.includes(n))}`);
        check(!kept.some((n) => isOwnPack(`/${n}`) && n !== ownPack('ca')), `kept: ${kept.filter((n) => isOwnPack(`/${n}`))}`);
        await server.close();
        server.dropConnections && server.dropConnections();
        server.offline = true;
        await page.reload();
        await waitForTrace(page, (l) => l.what === 'start screen', 10000);
        await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
        const trace = await traceOf(page);
        check(trace.some((l) => l.what === 'language ca'), 'offline the page did not play Catalan');
        const sources = trace.find((l) => l.what.startsWith('voice sources')).what;
        check(sources.includes('propia=9/ca'), `offline the page's sources: ${sources}`);
        // The picture generator's own output, beside the site.
        const catalan = readFileSync(join(site, '..', 'pictures', 'ca', 'partes.pcx'));
        check((await pictureFile(page, 'partes.pcx')).equals(catalan), 'offline the palette is not the Catalan picture');
        await game.startGame(page);
        await waitForTrace(page, (l) => l.what === 'voice falta propia', 15000);
      },
    },
  ];
}
