// What leaves the sound server's output: parec records the null output's
// monitor (sound_server.mjs) while the browsers play into it, and each
// sample is put on this process's clock, so that sound heard can be set
// beside the page's own moments (its trace, its paints).
//
// The clock of sample 0: a chunk of n samples in all can only arrive after
// its last sample was played, so t0 <= arrival - n / rate for every chunk;
// the smallest bound is taken. Onsets so read are late by at most parec's
// own delivery delay (a few milliseconds at the latency asked for).
import {spawn} from 'node:child_process';
import {performance} from 'node:perf_hooks';

const kRate = 48000;

// Node's wall clock in milliseconds (the same epoch as a page's
// performance.timeOrigin + performance.now()).
export const wallMs = () => performance.timeOrigin + performance.now();

// Starts recording the null output's monitor; gives {stop()} which gives
// {samples (Int16Array), rate, msOf(i), indexOf(ms)}.
export function recordOutput() {
  const parec = spawn('parec', ['-d', 'null.monitor', '--raw', '--format=s16le', `--rate=${kRate}`, '--channels=1',
    '--latency-msec=2'], {stdio: ['ignore', 'pipe', 'ignore']});
  const chunks = [];
  let bytes = 0;
  let start = Infinity;
  parec.stdout.on('data', (chunk) => {
    const arrived = wallMs();
    chunks.push(chunk);
    bytes += chunk.length;
    start = Math.min(start, arrived - (bytes / 2 / kRate) * 1000);
  });
  const exited = new Promise((r) => parec.once('exit', r));
  return {
    async stop() {
      parec.kill();
      await exited;
      const all = Buffer.concat(chunks);
      const samples = new Int16Array(all.buffer, all.byteOffset, Math.floor(all.length / 2));
      return {
        samples,
        rate: kRate,
        msOf: (i) => start + (i / kRate) * 1000,
        indexOf: (ms) => Math.max(0, Math.round(((ms - start) / 1000) * kRate)),
      };
    },
  };
}

// The first sample from wall time `fromMs` on (until `untilMs`) louder
// than `threshold` (of 32767), where the `quietMs` before `fromMs` is
// quiet; gives its wall time, or null.
export function onsetAfter(recording, fromMs, untilMs, {threshold = 300, quietMs = 20} = {}) {
  const {samples} = recording;
  const from = recording.indexOf(fromMs);
  const until = Math.min(samples.length, recording.indexOf(untilMs));
  for (let i = recording.indexOf(fromMs - quietMs); i < from; ++i) {
    if (Math.abs(samples[i]) > threshold) return null;
  }
  for (let i = from; i < until; ++i) {
    if (Math.abs(samples[i]) > threshold) return recording.msOf(i);
  }
  return null;
}

// The page's clock against this process's: the difference of the page's
// wall time from the middle of the shortest of a few round trips.
export async function pageClockOffset(page) {
  let best = {trip: Infinity, offset: 0};
  for (let i = 0; i < 8; ++i) {
    const before = wallMs();
    const inPage = await page.evaluate(() => performance.timeOrigin + performance.now());
    const after = wallMs();
    if (after - before < best.trip) best = {trip: after - before, offset: inPage - (before + after) / 2};
  }
  return best;
}
