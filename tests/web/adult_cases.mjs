// The cases of the adult page ("Para adultos", adultos.html) and of the
// settings every page shares: the held press that opens it, its sections,
// and a browser that refuses to keep anything. Part of browser_test.mjs's
// table.
import {existsSync, mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

import {kAdultTexts} from '../../host/web/page/adult_texts.js';
import {traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {serve} from './serve.mjs';
import {speechStandIn} from './speech_stand_in.mjs';

const kLineIds = ['falta', 'armar', 'esto', 'piernas', 'manos', 'tronco', 'cabeza', 'pies', 'brazos'];

// What a fake microphone says: 0.4 s of quiet (a little noise), a
// second of a voice-like sound (a 180 Hz buzz rich in harmonics, in two
// syllables) at -26 dB RMS, and 0.6 s of quiet, over and over.
function microphoneFile(dir) {
  const rate = 48000;
  const samples = new Float32Array(2 * rate);
  let seed = 1;
  for (let i = 0; i < samples.length; ++i) {
    seed = (seed * 1103515245 + 12345) & 0x7fffffff;
    const noise = ((seed / 0x7fffffff) * 2 - 1) * 0.0005;
    const t = i / rate - 0.4;
    let voice = 0;
    if (t >= 0 && t < 1) {
      const syllable = Math.sin(Math.PI * ((t * 2) % 1));
      for (let k = 1; k <= 8; ++k) voice += Math.sin(2 * Math.PI * 180 * k * t) / k;
      voice *= 0.06 * syllable;
    }
    samples[i] = voice + noise;
  }
  const out = Buffer.alloc(44 + samples.length * 2);
  out.write('RIFF', 0);
  out.writeUInt32LE(36 + samples.length * 2, 4);
  out.write('WAVEfmt ', 8);
  out.writeUInt32LE(16, 16);
  out.writeUInt16LE(1, 20);
  out.writeUInt16LE(1, 22);
  out.writeUInt32LE(rate, 24);
  out.writeUInt32LE(rate * 2, 28);
  out.writeUInt16LE(2, 32);
  out.writeUInt16LE(16, 34);
  out.write('data', 36);
  out.writeUInt32LE(samples.length * 2, 40);
  samples.forEach((s, i) => out.writeInt16LE(Math.round(s * 32767), 44 + i * 2));
  const file = join(dir, 'microphone.wav');
  writeFileSync(file, out);
  return file;
}

// A WAV clip's format and samples.
function readWav(bytes) {
  const b = Buffer.from(bytes);
  const rate = b.readUInt32LE(24);
  const bits = b.readUInt16LE(34);
  const channels = b.readUInt16LE(22);
  const samples = [];
  for (let at = 44; at + 1 < b.length; at += 2) samples.push(b.readInt16LE(at) / 32768);
  return {rate, bits, channels, samples};
}

const db = (x) => 20 * Math.log10(Math.max(x, 1e-9));
// FNV-1a of bytes, as the page's side of a case computes it.
function fnv(bytes) {
  let h = 0x811c9dc5;
  for (const v of bytes) h = Math.imul(h ^ v, 0x01000193) >>> 0;
  return h;
}
const peakOf = (samples) => samples.reduce((m, s) => Math.max(m, Math.abs(s)), 0);
const rmsOf = (samples) => Math.sqrt(samples.reduce((sum, s) => sum + s * s, 0) / samples.length);

// Voice packs that are none, each as a file in `dir` for a language:
// {whole(language) (a good pack), broken: [{name, file(language), reason
// (the key of the adult page's texts that says it), details(language)}]},
// made with the site's own modules.
async function brokenPacks(site, dir) {
  const {writePack} = await import(join(site, 'voice_pack.js'));
  const {writeZip} = await import(join(site, 'zip.js'));
  const {wavBytes} = await import(join(site, 'wav.js'));
  const {kVoiceLines} = await import(join(site, 'voice_lines.js'));
  const tone = (seconds, rate) => wavBytes(Float32Array.from({length: Math.round(seconds * rate)},
                                                             (_, i) => 0.3 * Math.sin(i / 8)), rate);
  const clips = new Map(kVoiceLines.map((line) => [line.id, tone(0.3, 24000)]));
  const said = (language) => [kVoiceLines[0].texts[language], 'falta.wav'];
  const text = (s) => new TextEncoder().encode(s);
  const description = (language, changes = {}) => text(JSON.stringify({
    formato: 'cuerpo-voz', version: 1, lengua: language,
    clips: Object.fromEntries(kVoiceLines.map((line) => [line.id, `${line.id}.wav`])), ...changes}));
  // A pack whose falta clip is `bytes` under `name`.
  const withClip = (language, name, bytes) => writeZip([
    {name: 'voz.json', bytes: description(language, {clips: Object.fromEntries(
      kVoiceLines.map((line) => [line.id, line.id === 'falta' ? name : `${line.id}.wav`]))})},
    ...kVoiceLines.map((line) => (line.id === 'falta' ? {name, bytes} : {name: `${line.id}.wav`, bytes: clips.get(line.id)}))]);
  const clipFiles = () => kVoiceLines.map((line) => ({name: `${line.id}.wav`, bytes: clips.get(line.id)}));
  const stereo = tone(0.3, 24000);
  stereo[22] = 2;
  const damaged = (language) => {
    const bytes = writePack(clips, language);
    // The name's second time: the first is voz.json's, then its entry's.
    const inJson = Buffer.from(bytes).indexOf('falta.wav');
    const at = Buffer.from(bytes).indexOf('falta.wav', inJson + 1) + 'falta.wav'.length + 200;
    bytes[at] ^= 0x55;
    return bytes;
  };
  const none = () => [];
  const broken = [
    {name: 'not a ZIP', bytes: () => text('Esto es una carta, no un paquete.\n'.repeat(20)), reason: 'packNotZip', details: none},
    {name: 'too large', bytes: () => new Uint8Array(16 * 1024 * 1024 + 1), reason: 'packTooLarge', details: () => [16]},
    {name: 'a clip damaged', bytes: damaged, reason: 'packBrokenEntry', details: () => ['falta.wav']},
    {name: 'no voz.json', bytes: () => writeZip(clipFiles()), reason: 'packNoDescription', details: none},
    {name: 'voz.json no JSON', bytes: () => writeZip([{name: 'voz.json', bytes: text('{lengua: ca')}, ...clipFiles()]),
     reason: 'packBadDescription', details: none},
    {name: 'another program\'s voz.json', reason: 'packNotOurs', details: none,
     bytes: (l) => writeZip([{name: 'voz.json', bytes: description(l, {formato: 'otro'})}, ...clipFiles()])},
    {name: 'a language not ours', reason: 'packNoLanguage', details: none,
     bytes: () => writeZip([{name: 'voz.json', bytes: description('fr')}, ...clipFiles()])},
    {name: 'a line missing', reason: 'packLacksLine', details: (l) => [kVoiceLines[0].texts[l]],
     bytes: (l) => writePack(new Map([...clips].filter(([id]) => id !== 'falta')), l)},
    {name: 'a clip missing', reason: 'packNoClip', details: said,
     bytes: (l) => writeZip([{name: 'voz.json', bytes: description(l)}, ...clipFiles().slice(1)])},
    {name: 'a clip not WAV', reason: 'packClipNotWav', details: said, bytes: (l) => withClip(l, 'falta.wav', text('ni WAV'.repeat(20)))},
    {name: 'a stereo clip', reason: 'packClipNotPcm', details: said, bytes: (l) => withClip(l, 'falta.wav', stereo)},
    {name: 'a clip too long', reason: 'packClipTooLong', details: (l) => [...said(l), 10],
     bytes: (l) => withClip(l, 'falta.wav', tone(11, 8000))},
    {name: 'a clip that does not decode', reason: 'packClipUndecodable', details: (l) => [kVoiceLines[0].texts[l], 'falta.mp3'],
     bytes: (l) => withClip(l, 'falta.mp3', text('ID3 no es un MP3 '.repeat(40)))},
  ];
  const fileOf = (name, bytes) => (language) => {
    const file = join(dir, `${name.replace(/\W+/g, '-')}-${language}.zip`);
    if (!existsSync(file)) writeFileSync(file, bytes(language));
    return file;
  };
  return {
    whole: fileOf('whole', (language) => writePack(clips, language)),
    broken: broken.map((b) => ({...b, file: fileOf(b.name, b.bytes)})),
  };
}

// `t`: {check, sleep, work, site, kVoices}.
export function adultCases(t) {
  const {check, sleep} = t;
  const microphone = microphoneFile(mkdtempSync(join(t.work, 'mic-')));
  // In Spanish whatever the browser's own languages (the game's page is
  // given Spanish ones by the tests' script; this page has none).
  const adultUrl = (url) => url.replace(/\/?$/, '/adultos.html?lengua=es');
  const waitForVoiceSection = async (page) => {
    const end = Date.now() + 5000;
    while (!(await page.evaluate(() => document.getElementById('voz').dataset.ready === 'true'))) {
      check(Date.now() < end, 'the voice section never read what is kept');
      await sleep(50);
    }
  };
  const openAdultPage = async (page, url) => {
    await page.goto(adultUrl(url));
    await waitForAdultPage(page);
    await waitForVoiceSection(page);
  };
  const states = (page) => page.evaluate(() => Object.fromEntries(
      Array.from(document.querySelectorAll('#voz [data-line]'), (e) => [e.dataset.line, e.querySelector('.state').textContent])));
  const noticeOf = (page) => page.$eval('#voz-aviso', (e) => (e.hidden ? '' : e.textContent));
  // Opens `file` with the page's "open a voice file" button; gives the
  // notice that follows, once it is neither the one before nor the page's
  // "opening the file" (`opening`, in the page's language).
  const openPackFile = async (page, file, opening) => {
    const before = await noticeOf(page);
    await (await page.$('#voz-abrir')).uploadFile(file);
    const until = Date.now() + 10000;
    for (;;) {
      const notice = await noticeOf(page);
      if (notice && notice !== before && notice !== opening) return notice;
      check(Date.now() < until, `opening ${file} said nothing`);
      await sleep(50);
    }
  };
  // Records line `id` for `ms`; gives the widest the level showed.
  const recordLine = async (page, id, ms) => {
    await page.click(`[data-line="${id}"] .record`);
    let widest = 0;
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const width = await page.$eval(`[data-line="${id}"] .level span`, (e) => parseFloat(e.style.width || '0'));
      widest = Math.max(widest, width);
      await sleep(100);
    }
    await page.click(`[data-line="${id}"] .record`);
    const until = Date.now() + 5000;
    while ((await states(page))[id] !== 'Grabada') {
      check(Date.now() < until, `"${id}" is not recorded: ${(await states(page))[id]}; ${await noticeOf(page)}`);
      await sleep(50);
    }
    return widest;
  };
  // The clip kept on the device for line `id`, as bytes.
  const keptClip = async (page, id) => Buffer.from(await page.evaluate(async (key) => {
    const database = await new Promise((resolve, reject) => {
      const r = indexedDB.open('cuerpo-voz');
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    const value = await new Promise((resolve, reject) => {
      const r = database.transaction('clips').objectStore('clips').get(key);
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
    database.close();
    return value ? Array.from(new Uint8Array(value)) : [];
  }, `es:${id}`));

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
      name: 'a line recorded with the microphone is trimmed, evened, kept, and the game says it',
      viewport: {width: 1024, height: 768},
      speed: 4,
      sound: true,
      browser: {microphone},
      inject: [speechStandIn(t.kVoices)],
      notIn: {webkit: 'WebKitGTK\'s driver has no fake microphone'},
      async run(page, url) {
        await openAdultPage(page, url);
        check(Object.values(await states(page)).every((s) => s === 'Sin grabar'), 'lines recorded at the start');
        const widest = await recordLine(page, 'falta', 2600);
        check(widest > 5, `the level never moved while recording (at most ${widest}%)`);
        const clip = readWav(await keptClip(page, 'falta'));
        check(clip.rate === 24000 && clip.bits === 16 && clip.channels === 1,
              `kept as ${clip.rate} Hz, ${clip.bits} bits, ${clip.channels} channels`);
        const seconds = clip.samples.length / clip.rate;
        // (Firefox's fake microphone plays a tone without a pause: nothing to trim.)
        check(seconds > 0.5 && seconds < 3.2, `the clip lasts ${seconds.toFixed(2)} s`);
        // Its first and last 20 ms are sound, not the quiet around it.
        const edge = Math.round(0.02 * clip.rate);
        const lead = db(peakOf(clip.samples.slice(0, edge)));
        const tail = db(peakOf(clip.samples.slice(-edge)));
        check(lead > -40 && tail > -40, `quiet left at the ends: ${lead.toFixed(1)} and ${tail.toFixed(1)} dB`);
        const rms = db(rmsOf(clip.samples));
        const peak = db(peakOf(clip.samples));
        check(Math.abs(rms + 18) < 1.5 || (rms < -18 && peak > -1.5), `the clip is at ${rms.toFixed(1)} dB RMS, peak ${peak.toFixed(1)}`);
        check(peak <= -0.9, `the clip's peak is ${peak.toFixed(1)} dB`);
        console.log(`      recorded ${seconds.toFixed(2)} s, ${rms.toFixed(1)} dB RMS, peak ${peak.toFixed(1)} dB`);
        // Kept: still there after a reload.
        await openAdultPage(page, url);
        check((await states(page)).falta === 'Grabada', 'the recording was not kept');
        // The game says its question with it.
        await game.openStartScreen(page, url);
        await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
        await game.startGame(page);
        await waitForTrace(page, (l) => l.what === 'voice falta grabacion', 15000);
      },
    },
    {
      name: 'a voice pack saved on one profile opens on another; a broken pack is refused, losing nothing',
      viewport: {width: 1024, height: 768},
      speed: 4,
      browser: {microphone},
      inject: [speechStandIn(t.kVoices)],
      notIn: {firefox: 'its downloads cannot be sent to a folder of the test\'s through WebDriver BiDi here',
              webkit: 'WebKitGTK\'s driver has no fake microphone'},
      async run(page, url) {
        await openAdultPage(page, url);
        const ids = Object.keys(await states(page));
        check((await page.$eval('#voz-guardar', (e) => e.disabled)), 'a voice with no line recorded can be saved');
        for (const id of ids) await recordLine(page, id, 1300);
        check(!(await page.$eval('#voz-guardar', (e) => e.disabled)), 'the whole voice cannot be saved');
        const downloads = mkdtempSync(join(t.work, 'downloads-'));
        const cdp = await page.createCDPSession();
        await cdp.send('Browser.setDownloadBehavior',
                       {behavior: 'allow', downloadPath: downloads, browserContextId: page.browserContext().id});
        await page.click('#voz-guardar');
        const saved = join(downloads, 'voz-cuerpo-es.zip');
        const end = Date.now() + 10000;
        while (!existsSync(saved)) {
          check(Date.now() < end, 'no file was saved');
          await sleep(100);
        }
        await sleep(300);
        // The file is a pack of docs/voice.md's form: voz.json and nine WAV clips.
        const {readZip} = await import(join(t.site, 'zip.js'));
        const {wavFormat} = await import(join(t.site, 'wav.js'));
        const bytes = new Uint8Array(readFileSync(saved));
        const entries = readZip(bytes);
        const description = JSON.parse(new TextDecoder().decode(await entries.get('voz.json').read()));
        check(description.formato === 'cuerpo-voz' && description.version === 1 && description.lengua === 'es',
              `voz.json says ${JSON.stringify(description)}`);
        for (const id of ids) {
          const name = description.clips[id];
          check(name === `${id}.wav` && entries.has(name), `the pack names ${name} for ${id}`);
          const format = wavFormat(await entries.get(name).read());
          check(format.rate === 24000, `${name}: ${JSON.stringify(format)}`);
        }
        // A broken copy of it, and one that lacks a line.
        const broken = join(downloads, 'roto.zip');
        writeFileSync(broken, bytes.subarray(0, bytes.length - 300));
        const {writePack} = await import(join(t.site, 'voice_pack.js'));
        const clips = new Map();
        for (const id of ids.slice(1)) clips.set(id, await entries.get(`${id}.wav`).read());
        const lacking = join(downloads, 'incompleto.zip');
        writeFileSync(lacking, writePack(clips, 'es'));

        // Another profile: nothing of the first one's.
        const other = await page.browser().createBrowserContext();
        try {
          const second = await other.newPage();
          await second.setViewport({width: 1024, height: 768});
          await openAdultPage(second, url);
          check(Object.values(await states(second)).every((s) => s === 'Sin grabar'), 'the profiles share recordings');
          const open = (file) => openPackFile(second, file, kAdultTexts.es.opening);
          let notice = await open(broken);
          check(/no es un paquete de voz válido/.test(notice), `a broken pack got: ${notice}`);
          check(Object.values(await states(second)).every((s) => s === 'Sin grabar'), 'a broken pack was taken');
          notice = await open(saved);
          check(/Se ha abierto/.test(notice), `the saved pack got: ${notice}`);
          check(Object.values(await states(second)).every((s) => s === 'Grabada'), 'the pack did not give every line');
          notice = await open(lacking);
          check(/le falta la frase «¿Qué le falta al muñeco\?»/.test(notice), `a pack lacking a line got: ${notice}`);
          await openAdultPage(second, url);
          check(Object.values(await states(second)).every((s) => s === 'Grabada'), 'a refused pack lost what was kept');
          await game.openStartScreen(second, url);
          await waitForTrace(second, (l) => l.what.startsWith('voice sources'), 10000);
          await game.startGame(second);
          await waitForTrace(second, (l) => l.what === 'voice falta grabacion', 15000);
        } finally {
          await other.close();
        }
      },
    },
    {
      name: 'a refused voice pack says what is wrong in the adult page\'s language, and loses nothing kept',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        const packs = await brokenPacks(t.site, mkdtempSync(join(t.work, 'packs-')));
        const refusals = new Map();  // case's name -> Spanish sentence
        for (const language of ['es', 'ca', 'en']) {
          const texts = kAdultTexts[language];
          await page.goto(url.replace(/\/?$/, `/adultos.html?lengua=${language}`));
          await waitForAdultPage(page);
          await waitForVoiceSection(page);
          const open = (file) => openPackFile(page, file, texts.opening);
          // Every line recorded first, from a whole pack: a refused one
          // must leave them.
          const whole = await open(packs.whole(language));
          check(whole === texts.opened(texts.languageNames[language]), `${language}: the whole pack got: ${whole}`);
          for (const pack of packs.broken) {
            const notice = await open(pack.file(language));
            const why = texts[pack.reason];
            const details = pack.details(language);
            const expected = texts.packRefused(typeof why === 'function' ? why(...details) : why);
            check(notice === expected, `${language}, ${pack.name}: the page said "${notice}", not "${expected}"`);
            check(!/undefined|\bpack[A-Z]/.test(notice), `${language}, ${pack.name}: "${notice}"`);
            if (language === 'es') refusals.set(pack.name, notice);
            else check(notice !== refusals.get(pack.name), `${language}, ${pack.name}: said in Spanish: ${notice}`);
          }
          const lost = Object.entries(await states(page)).filter(([, s]) => s !== texts.recorded);
          check(lost.length === 0, `${language}: refused packs lost ${JSON.stringify(lost)}`);
        }
        // Still kept after a new visit.
        await page.goto(url.replace(/\/?$/, '/adultos.html?lengua=ca'));
        await waitForAdultPage(page);
        await waitForVoiceSection(page);
        const lost = Object.entries(await states(page)).filter(([, s]) => s !== kAdultTexts.ca.recorded);
        check(lost.length === 0, `after a new visit, lost ${JSON.stringify(lost)}`);
      },
    },
    {
      name: 'the adult page fits a phone, a tablet and a desktop: every control 44 px, none cut or overlapping',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        const sizes = [[360, 740], [768, 1024], [1024, 768], [1280, 800]];
        for (const language of ['es', 'ca', 'gl', 'eu', 'en']) {
          for (const [width, height] of sizes) {
            try {
              await page.setViewport({width, height});
            } catch (e) {
              // WebKitGTK's window is never as narrow as a phone.
              if (!/could not be made/.test(e.message)) throw e;
              if (language === 'es') console.log(`      not at ${width}x${height}: ${e.message}`);
              continue;
            }
            await page.goto(url.replace(/\/?$/, `/adultos.html?lengua=${language}`));
            await waitForAdultPage(page);
            await waitForVoiceSection(page);
            const where = `${language} at ${width}x${height}`;
            const seen = await page.evaluate(() => {
              const box = (e) => {
                const b = e.getBoundingClientRect();
                return {left: b.left, right: b.right, top: b.top + scrollY, bottom: b.bottom + scrollY,
                        width: b.width, height: b.height};
              };
              const controls = Array.from(document.querySelectorAll(
                  '#back, button, select, label.open, .languages label'))
                .filter((e) => e.getClientRects().length > 0)
                .map((e) => ({what: `${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 30)}"`,
                              ...box(e), section: e.closest('section') ? box(e.closest('section')) : null}));
              // A choice narrower than its longest option shows it cut.
              const cut = Array.from(document.querySelectorAll('select')).filter((e) => {
                const shown = e.getBoundingClientRect().width;
                e.style.maxWidth = 'none';
                const whole = e.getBoundingClientRect().width;
                e.style.maxWidth = '';
                return whole > shown + 0.5;
              }).map((e) => e.name);
              return {pageWidth: document.documentElement.scrollWidth, screenWidth: innerWidth, controls, cut};
            });
            check(seen.pageWidth <= seen.screenWidth, `${where}: the page is ${seen.pageWidth} px wide`);
            check(seen.cut.length === 0, `${where}: the choices ${seen.cut.join(', ')} show their words cut`);
            check(seen.controls.length >= 9 * 3 + 5 + 6, `${where}: only ${seen.controls.length} controls`);
            for (const c of seen.controls) {
              check(c.width >= 44 && c.height >= 44, `${where}: ${c.what} is ${c.width.toFixed(1)}x${c.height.toFixed(1)} px`);
              check(!c.section || (c.left >= c.section.left && c.right <= c.section.right),
                    `${where}: ${c.what} goes out of its section (${c.left.toFixed(0)}-${c.right.toFixed(0)})`);
            }
            for (const [i, a] of seen.controls.entries()) {
              for (const b of seen.controls.slice(i + 1)) {
                const x = Math.min(a.right, b.right) - Math.max(a.left, b.left);
                const y = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
                check(x <= 0.5 || y <= 0.5, `${where}: ${a.what} and ${b.what} overlap`);
              }
            }
          }
        }
      },
    },
    {
      name: 'the adult page\'s pictures of the lines hold the words of its language',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        const {unpackPictures} = await import(join(t.site, 'pictures.js'));
        const {decodePcx} = await import(join(t.site, 'pcx_picture.js'));
        const {kPaletteBands} = await import(join(t.site, 'voice_lines.js'));
        const bytesOf = (name) => {
          const b = readFileSync(join(t.site, name));
          return b.buffer.slice(b.byteOffset, b.byteOffset + b.length);
        };
        // A language's pack is made on the game's (pictures.js).
        const packOf = (name) => unpackPictures(bytesOf(name), bytesOf('cuerpo.pack'));
        const spanish = packOf('cuerpo.pack');
        // Each line's picture as the game shows it in `language`: its
        // part's band of the palette, or the question's doll, right of it.
        const kQuestions = {falta: 'sincabe.pcx', armar: 'silueta.pcx', esto: 'muneco1.pcx'};
        const expected = (language, id) => {
          const files = new Map([...spanish, ...(language === 'es' ? [] : packOf(`cuerpo-${language}.pack`))]);
          const picture = decodePcx(files.get(kQuestions[id] || 'partes.pcx'));
          const [top, bottom] = kPaletteBands[id] || [0, picture.height - 1];
          const left = kQuestions[id] ? 136 : 0;
          const rows = [];
          for (let y = top; y <= bottom; ++y) {
            rows.push(...picture.rgba.subarray(((y * picture.width) + left) * 4, ((y + 1) * picture.width) * 4));
          }
          return {width: picture.width - left, height: bottom - top + 1, sum: fnv(rows)};
        };
        const shown = (page) => page.evaluate(async () => {
          const end = Date.now() + 5000;
          const canvases = () => Array.from(document.querySelectorAll('#voz [data-line] canvas.picture'));
          // Drawn: no longer a new canvas's 300x150.
          const drawn = (c) => c.width !== 300 || c.height !== 150;
          while (canvases().filter(drawn).length < 9 && Date.now() < end) {
            await new Promise((r) => setTimeout(r, 50));
          }
          const sum = (data) => {
            let h = 0x811c9dc5;
            for (const v of data) h = Math.imul(h ^ v, 0x01000193) >>> 0;
            return h;
          };
          return Object.fromEntries(canvases().map((c) => [c.closest('[data-line]').dataset.line,
            {width: c.width, height: c.height, sum: sum(c.getContext('2d').getImageData(0, 0, c.width, c.height).data)}]));
        });
        for (const language of ['ca', 'en', 'es']) {
          await page.goto(url.replace(/\/?$/, `/adultos.html?lengua=${language}`));
          await waitForAdultPage(page);
          const pictures = await shown(page);
          for (const id of kLineIds) {
            const want = expected(language, id);
            const got = pictures[id] || {};
            check(got.width === want.width && got.height === want.height && got.sum === want.sum,
                  `${language}: the picture of ${id} is ${JSON.stringify(pictures[id])}, not ${JSON.stringify(want)}`);
            // The palette's words are the language's, not the Spanish ones.
            if (language !== 'es' && kPaletteBands[id]) {
              check(want.sum !== expected('es', id).sum, `${language}: ${id}'s band is the Spanish one`);
            }
          }
        }
      },
    },
    {
      name: 'a denied microphone gets one Spanish sentence, and the game plays on with the next source',
      viewport: {width: 1024, height: 768},
      speed: 4,
      browser: {microphone: 'denied'},
      inject: [speechStandIn(t.kVoices)],
      notIn: {webkit: 'WebKitGTK\'s driver cannot refuse the microphone'},
      async run(page, url) {
        await openAdultPage(page, url);
        await page.click('[data-line="falta"] .record');
        const end = Date.now() + 8000;
        while (!(await noticeOf(page))) {
          check(Date.now() < end, 'the page said nothing of the refused microphone');
          await sleep(100);
        }
        const notice = await noticeOf(page);
        check(/permiso/.test(notice), `the page said: ${notice}`);
        check((await states(page)).falta === 'Sin grabar', 'a line counts as recorded');
        await game.openStartScreen(page, url);
        await game.startGame(page);
        await waitForTrace(page, (l) => l.what === 'voice falta aparato', 15000);
      },
    },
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
        // Each line with its picture, drawn from the game's own (no longer
        // a new canvas's 300x150).
        const end = Date.now() + 5000;
        const drawn = () => page.evaluate(() => Array.from(document.querySelectorAll('#voz canvas.picture'))
                                                  .filter((c) => !c.hidden && (c.width !== 300 || c.height !== 150)).length);
        for (let n = await drawn(); n < 9; n = await drawn()) {
          check(Date.now() < end, `${n} of the nine lines have their picture`);
          await sleep(100);
        }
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
        await page.click('#lengua input[value=es]');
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
    {
      name: 'the adult page\'s first frames are in the language chosen by the address, the device or the browser',
      viewport: {width: 1024, height: 768},
      async run(page) {
        const textsOf = (table) => Object.values(table).flatMap((v) =>
          typeof v === 'string' ? [v] : typeof v === 'function' ? [v(9)] : []);
        const catalan = textsOf(kAdultTexts.ca);
        const spanishOnly = textsOf(kAdultTexts.es).filter((text) => !catalan.includes(text));
        const ways = [
          {how: 'the address', browser: ['es-ES'], address: '?lengua=ca'},
          {how: 'the device\'s kept choice', browser: ['es-ES'], address: '', kept: 'ca'},
          {how: 'the browser', browser: ['ca-ES', 'es'], address: ''},
        ];
        for (const way of ways) {
          // Each way a site of its own, nothing of it in the browser's
          // cache, on a slow school network (200 kbit/s, 100 ms a file):
          // the page's modules, some 45 KB, arrive well after its HTML
          // and its style.
          const site = await serve(t.site, 0, {latencyMs: 100, kbitPerSecond: 200,
            injectAdults: ['inject/first_frames.js', game.browserLanguages(way.browser)]});
          try {
            if (way.kept) {
              // A file of the site that is no page: its origin's storage.
              await page.goto(`${site.url}icon-192.png`);
              await page.evaluate((kept) => localStorage.setItem('cuerpo.lengua', kept), way.kept);
            }
            // From another origin: Chromium holds a same-origin page's
            // first paint for a while, which a link from elsewhere lacks.
            await page.goto('about:blank');
            await page.goto(`${site.url}adultos.html${way.address}`);
            await waitForAdultPage(page);
            await sleep(300);
            // When the page could first be drawn: its HTML read (domInteractive:
            // before its modules run) and its style come.
            const {frames, styleAt} = await page.evaluate(() => ({
              frames: window.cuerpoTestFrames,
              styleAt: Math.round(Math.max(performance.getEntriesByType('navigation')[0]?.domInteractive ?? NaN,
                                           performance.getEntriesByType('resource')
                                             .find((r) => r.name.includes('adults.css'))?.responseEnd ?? NaN)),
            }));
            const heading = await page.$eval('h1', (e) => e.textContent);
            check(heading === kAdultTexts.ca.heading, `by ${way.how}: the page's heading is "${heading}"`);
            const first = frames.findIndex((f) => f.text.trim() !== '');
            check(first >= 0 && frames[first].text.includes(kAdultTexts.ca.heading),
                  `by ${way.how}: the first frame with words shows ${JSON.stringify(frames[first]?.text.slice(0, 80))}`);
            // The page could be drawn well before its words were written:
            // an engine could have drawn the HTML's own words in between
            // (WebKitGTK draws no frame of a page with nothing to show,
            // the others do).
            check(frames[first].at - styleAt >= 150,
                  `by ${way.how}: drawable at ${styleAt} ms, its words at ${frames[first].at} ms`);
            for (const f of frames.slice(first)) {
              const spanish = spanishOnly.filter((text) => f.text.includes(text));
              check(spanish.length === 0, `by ${way.how}: Spanish in the frame at ${f.at} ms: ${JSON.stringify(spanish)}`);
              check(f.lang === 'ca', `by ${way.how}: the frame at ${f.at} ms is marked "${f.lang}"`);
            }
            console.log(`      by ${way.how}: drawable at ${styleAt} ms, ${first} frames without words, ` +
                        `Catalan at ${frames[first].at} ms`);
            // Its pictures come from the slow site too: all of them before
            // the site closes.
            const drawn = () => page.evaluate(() => Array.from(document.querySelectorAll('#voz canvas.picture'))
              .filter((c) => c.width !== 300 || c.height !== 150).length);
            for (const end = Date.now() + 15000; (await drawn()) < 9;) {
              check(Date.now() < end, `by ${way.how}: the lines' pictures never came`);
              await sleep(100);
            }
          } finally {
            await site.close();
          }
        }
      },
    },
    {
      name: 'the adult page opened with ?lengua=ca is in Catalan, with no Spanish text, and follows a new choice',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await page.goto(url.replace(/\/?$/, '/adultos.html?lengua=ca'));
        await waitForAdultPage(page);
        // Everything the page shows, its options and its title, but the
        // language section's list (each language by its own name).
        const shownTexts = () => page.evaluate(() => {
          const texts = [document.title];
          const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
          for (let node = walker.nextNode(); node; node = walker.nextNode()) {
            if (!node.parentElement.closest('.languages')) texts.push(node.textContent);
          }
          for (const option of document.querySelectorAll('option')) texts.push(option.textContent);
          return texts.join('\n');
        });
        const textsOf = (table) => Object.values(table).flatMap((v) =>
          typeof v === 'string' ? [v] : typeof v === 'function' ? [v(9)] : []);
        const catalan = textsOf(kAdultTexts.ca);
        const spanishOnly = textsOf(kAdultTexts.es).filter((text) => !catalan.includes(text));
        const expected = [kAdultTexts.ca.heading, kAdultTexts.ca.pageTitle, kAdultTexts.ca.voiceTitle,
          kAdultTexts.ca.switchTitle, kAdultTexts.ca.voiceIntro, kAdultTexts.ca.packText, kAdultTexts.ca.scanOne,
          kAdultTexts.ca.notRecorded, kAdultTexts.ca.missing(9)];
        const inCatalan = await shownTexts();
        check((await page.evaluate(() => document.documentElement.lang)) === 'ca', 'the page is not marked Catalan');
        for (const text of expected) check(inCatalan.includes(text), `no "${text}" in Catalan`);
        const spanish = spanishOnly.filter((text) => inCatalan.includes(text));
        check(spanish.length === 0, `Spanish on the Catalan page: ${JSON.stringify(spanish)}`);
        check(!/Grabar|Escuchar|Borrar|Volver al juego|Para adultos|¡La cabeza!/.test(inCatalan),
              'a Spanish word on the Catalan page');
        // Without the address, a choice on the page shows it in that language.
        await page.goto(url.replace(/\/?$/, '/adultos.html'));
        await waitForAdultPage(page);
        await page.click('#lengua input[value=en]');
        const inEnglish = await shownTexts();
        check(inEnglish.includes(kAdultTexts.en.heading) && inEnglish.includes(kAdultTexts.en.switchIntro),
              'the page did not turn English on the choice');
        check(!inEnglish.includes(kAdultTexts.ca.voiceIntro), 'the Catalan texts stayed');
      },
    },
  ];
}
