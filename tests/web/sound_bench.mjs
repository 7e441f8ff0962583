// The page's sound at the output, in each engine: a PulseAudio server of
// the benchmark's own with a null output, its monitor recorded by parec
// (output_recording.mjs), the voice on (a site pack voz.zip of short tone
// clips, the source the page takes first). (a) The first tone after a
// rest of 3 s, from its picture drawn to its first sample heard; (b) a
// line asked (the page's trace, "voice ID paquete") to its clip's first
// sample heard; (c) the CPU of the browser's processes and of the sound
// server while the game waits on a question, its speaker long quiet.
// Printed by the benchmark (bench.mjs); alone, for a few runs in a row:
//
//   node sound_bench.mjs SITE_DIR [RUNS] [ENGINE ...]
import {spawnSync} from 'node:child_process';
import {cpSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

import {injectionsFor, kEngines, launch, missingPrograms, traceOf, waitForTrace} from './browser.mjs';
import * as game from './game_page.mjs';
import {onsetAfter, pageClockOffset, recordOutput, wallMs} from './output_recording.mjs';
import {cpuTicks, descendantsOf} from './process_cpu.mjs';
import {serve} from './serve.mjs';
import {startSoundServer} from './sound_server.mjs';
import {toneClips} from './voice_cases.mjs';

const kInjected = [game.kHook, game.browserLanguages()];
const kClipSeconds = 0.25;
const kGoalMs = 60;
// The wait on a question measured for CPU, and how long after the
// question's line it starts (the speaker's rest well begun).
const kCpuSeconds = 20;
const kCpuAfterMs = 6000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function siteWithPack(site) {
  const dir = mkdtempSync(join(tmpdir(), 'cuerpo-bench-pack-'));
  cpSync(site, dir, {recursive: true});
  const module = (name) => import(pathToFileURL(resolve(site, name)).href);
  const {wavBytes} = await module('wav.js');
  const {writePack} = await module('voice_pack.js');
  writeFileSync(join(dir, 'voz.zip'), writePack(toneClips(wavBytes, kClipSeconds), 'es'));
  return dir;
}

async function waitPainted(page, index) {
  for (let i = 0; i < 200; ++i) {
    const paint = await page.evaluate((p) => window.cuerpoTestHook.paints[p], index);
    if (paint && paint.painted) return paint.painted;
    await sleep(20);
  }
  return null;
}

const descendants = () => descendantsOf(process.pid);


// Percent of one core over `seconds`: the browser's processes (every one
// under this process but those of `older`, the X server, the sound server
// and parec) and the sound server's.
async function idleCpu(seconds, older) {
  const all = descendants().filter((p) => !older.has(p.pid) || p.name === 'pulseaudio');
  const server = all.filter((p) => p.name === 'pulseaudio').map((p) => p.pid);
  const browser = all.filter((p) => !['pulseaudio', 'parec', 'Xvfb'].includes(p.name)).map((p) => p.pid);
  const hz = Number(spawnSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}).stdout) || 100;
  const before = [cpuTicks(browser), cpuTicks(server)];
  await sleep(seconds * 1000);
  const percent = (t, b) => ((t - b) / hz / seconds) * 100;
  return {browser: percent(cpuTicks(browser), before[0]), server: percent(cpuTicks(server), before[1]),
          processes: browser.length};
}

// One run in `engine`: three wrong answers, each after 3 s and more of
// quiet (its tone, then the question said again after the wrong answer's
// 2 s), then the wait on the question measured for CPU.
async function outputFigures(engine, siteDir) {
  const own = await serve(siteDir, 0, {inject: [...kInjected, ...injectionsFor(engine)]});
  // Processes from before (the benchmark's other browser) are not this one's.
  const older = new Set(descendants().map((p) => p.pid));
  const b = await launch({engine, audible: true});
  const recording = recordOutput();
  try {
    const page = await (await b.createBrowserContext()).newPage();
    await page.setViewport({width: 1024, height: 768});
    await game.openStartScreen(page, own.url);
    await waitForTrace(page, (l) => l.what.startsWith('voice sources'), 10000);
    await game.startGame(page);
    const answered = [];
    for (let i = 0; i < 3; ++i) {
      const part = await game.waitForQuestion(page);
      // The question's clip, then 3 s and more of silence.
      await sleep(kClipSeconds * 1000 + 3000 + 300 * i);
      const from = (await traceOf(page)).length;
      const paints = await page.evaluate(() => window.cuerpoTestHook.paints.length);
      const clicked = wallMs();
      await game.answer(page, 'mouse', game.wrongPartFor(part));
      await game.waitForPicture(page, 'mal.pcx', from);
      answered.push({clicked, painted: await waitPainted(page, paints)});
      await sleep(2500);
    }
    await sleep(kCpuAfterMs);
    const cpu = await idleCpu(kCpuSeconds, older);
    const {offset, trip} = await pageClockOffset(page);
    const origin = await page.evaluate(() => performance.timeOrigin);
    const trace = await traceOf(page);
    const heard = await recording.stop();
    const wallOf = (pageMs) => origin + pageMs - offset;
    const tones = answered.map(({clicked, painted}) => {
      const onset = onsetAfter(heard, clicked, clicked + 1000);
      return onset === null || painted === null ? null : onset - wallOf(painted);
    });
    const asked = trace.filter((l) => /^voice \w+ paquete$/.test(l.what));
    const clips = asked.map((l) => {
      const at = wallOf(l.ns / 1e6);
      const onset = onsetAfter(heard, at, at + 500, {quietMs: 10});
      return onset === null ? null : onset - at;
    });
    const ids = asked.map((l) => l.what.split(' ')[1]);
    const sources = trace.filter((l) => /^voice \w+ (?!paquete)\w+$/.test(l.what) && !/^voice (ended|stopped)/.test(l.what));
    // Whether the speaker had rested before each line (it resumed for it).
    const rested = asked.map((l) => {
      const next = trace[trace.indexOf(l) + 1];
      return !!next && next.what === 'speaker resumed';
    });
    const wakes = trace.filter((l) => l.what.startsWith('speaker wakes')).map((l) => l.what);
    return {tones, clips, ids, rested, others: sources.length, trip, cpu, wakes};
  } finally {
    await recording.stop().catch(() => {});
    await b.close();
    await own.close();
  }
}

const ms = (v) => (v === null ? 'none' : `${v.toFixed(0)} ms`);

// Runs `runs` runs in each engine of `engines`; gives per engine its runs'
// figures as text, and whether every figure met its goal.
export async function soundFigures(site, {runs = 1, engines = Object.keys(kEngines), log = () => {}} = {}) {
  const sound = await startSoundServer();
  if (!sound) return {measured: false, tones: [], clips: [], cpu: [], tonesMet: false, clipsMet: false};
  const packSite = await siteWithPack(site);
  const out = {measured: true, tones: [], clips: [], cpu: [], tonesMet: true, clipsMet: true};
  try {
    for (const engine of engines) {
      const name = kEngines[engine].name;
      if (missingPrograms(engine).length > 0) {
        for (const list of [out.tones, out.clips, out.cpu]) list.push(`${name} not installed`);
        out.tonesMet = out.clipsMet = false;
        continue;
      }
      for (let run = 0; run < runs; ++run) {
        try {
          const f = await outputFigures(engine, packSite);
          const tones = `${name} ${f.tones.map(ms).join(', ')} (clocks matched within ${(f.trip / 2).toFixed(1)} ms)`;
          // A line said while a tone still sounds cannot be told from it: none.
          const clips = `${name} ${f.clips.map((v, i) => `${f.ids[i]} ${ms(v)}${f.rested[i] ? ' (after a rest)' : ''}`)
              .join(', ')}${f.others ? ` (${f.others} lines from another source)` : ''}`;
          const cpu = `${name} browser ${f.cpu.browser.toFixed(2)}% (${f.cpu.processes} processes), ` +
                      `sound server ${f.cpu.server.toFixed(2)}%`;
          out.tones.push(tones);
          out.clips.push(clips);
          out.cpu.push(cpu);
          log(`${tones}\n${clips}\n${cpu}\n${f.wakes.join('; ')}`);
          const measured = f.clips.filter((v) => v !== null);
          out.tonesMet = out.tonesMet && f.tones.every((v) => v !== null && v < kGoalMs);
          out.clipsMet = out.clipsMet && measured.length > 0 && measured.every((v) => v < kGoalMs);
        } catch (e) {
          for (const list of [out.tones, out.clips, out.cpu]) {
            list.push(`${name} not measured (${e.message.split('\n')[0]})`);
          }
          out.tonesMet = out.clipsMet = false;
        }
      }
    }
  } finally {
    rmSync(packSite, {recursive: true, force: true});
    await sound.stop();
  }
  return out;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site, runsArg, ...engines] = process.argv.slice(2);
  const f = await soundFigures(site, {runs: Number(runsArg || 3), engines: engines.length ? engines : undefined,
                                      log: (text) => console.log(`${text}\n`)});
  if (!f.measured) console.log('not measured: no pulseaudio or pactl');
  console.log(`first tone after a 3 s rest: ${f.tonesMet ? 'met' : 'NOT met'}; ` +
              `a line to its clip's first sample: ${f.clipsMet ? 'met' : 'NOT met'} (goal under ${kGoalMs} ms)`);
}
