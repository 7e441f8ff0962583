// The adult page's trim of a recording (host/web/page/clip_shaping.js),
// under node: the quiet ends of the first and last sounds kept, a room's
// noise not taken for speech, the loudness evened. The same cases as the
// desktop recorder's and the build's (tests/common/voice_take_test.cpp).
//   node clip_trim_test.mjs
import {kCeilingDb, kTargetRmsDb, peakDb, rmsDb, shapeClip} from '../../host/web/page/clip_shaping.js';

const kRate = 24000;
let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures += 1;
    console.log(`FAIL: ${what}`);
  }
}

// Stretches of a 300 Hz tone (a vowel), noise (a consonant, a room's hum)
// or silence, each [sound, ms, RMS in dB of full scale].
function fixture(stretches) {
  const out = [];
  let seed = 12345;
  for (const [sound, ms, db = -120] of stretches) {
    const rms = 10 ** (db / 20);
    for (let n = 0; n < (ms * kRate) / 1000; ++n) {
      let x = 0;
      if (sound === 'tone') x = rms * Math.SQRT2 * Math.sin((2 * Math.PI * 300 * n) / kRate);
      if (sound === 'noise') {
        seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0;
        x = rms * Math.sqrt(3) * ((seed / 4294967296) * 2 - 1);
      }
      out.push(x);
    }
  }
  return Float32Array.from(out);
}
const ms = (samples) => (samples * 1000) / kRate;
const at = (t) => Math.round((t * kRate) / 1000);
const near = (got, want, within) => Math.abs(got - want) <= within;

// [what, take, kept ms, where the tone starts, the quiet part kept (ms of
// the clip) and how far under the tone it sounds].
const endCases = [
  ['a fading last consonant', [['silence', 300], ['tone', 500, -20], ['noise', 80, -48], ['silence', 400]],
    580, 0, [500, 570, 28]],
  ['a soft first consonant', [['silence', 300], ['noise', 90, -48], ['tone', 500, -20], ['silence', 400]],
    590, 90, [10, 90, 28]],
  ['a stop\'s release after its closure',
    [['silence', 300], ['tone', 500, -20], ['silence', 20], ['noise', 40, -45], ['silence', 400]],
    560, 0, [520, 550, 25]],
];
for (const [what, take, keptMs, toneAt, [quietFrom, quietTo, under]] of endCases) {
  const clip = shapeClip(fixture(take), kRate);
  check(clip, `${what}: nothing kept`);
  if (!clip) continue;
  check(near(ms(clip.length), keptMs, 10), `${what}: kept ${ms(clip.length)} ms, not ${keptMs}`);
  const tone = rmsDb(clip.subarray(at(toneAt + 100), at(toneAt + 400)));
  check(near(tone, kTargetRmsDb, 1), `${what}: the tone at ${tone.toFixed(1)} dB RMS`);
  const quiet = rmsDb(clip.subarray(at(quietFrom + 10), at(quietTo)));
  check(near(quiet, kTargetRmsDb - under, 2), `${what}: the quiet end at ${quiet.toFixed(1)} dB, not ${kTargetRmsDb - under}`);
}

// A room humming at -48 dB: the margins stop at their caps (100 ms each);
// at -55 dB it is under the floor and only the word is kept.
for (const [roomDb, keptMs] of [[-48, 700], [-55, 500]]) {
  const clip = shapeClip(fixture([['noise', 1000, roomDb], ['tone', 500, -20], ['noise', 1000, roomDb]]), kRate);
  check(clip && near(ms(clip.length), keptMs, 10), `a room at ${roomDb} dB: kept ${clip && ms(clip.length)} ms, not ${keptMs}`);
}

// Quiet and loud takes come out alike; a click keeps the peaks under the ceiling.
for (const db of [-36, -20, -4]) {
  const clip = shapeClip(fixture([['silence', 500], ['tone', 600, db], ['silence', 500]]), kRate);
  check(clip && near(ms(clip.length), 600, 10), `a tone at ${db} dB: kept ${clip && ms(clip.length)} ms`);
  check(clip && near(rmsDb(clip), kTargetRmsDb, 0.3), `a tone at ${db} dB: ${clip && rmsDb(clip).toFixed(1)} dB RMS`);
}
const clicked = fixture([['silence', 200], ['tone', 600, -30], ['silence', 200]]);
clicked[kRate / 2] = 1;
const shapedClick = shapeClip(clicked, kRate);
check(near(peakDb(shapedClick), kCeilingDb, 0.1), `the click peaks at ${peakDb(shapedClick).toFixed(2)} dB`);
check(rmsDb(shapedClick) < kTargetRmsDb - 3, `with the click, ${rmsDb(shapedClick).toFixed(1)} dB RMS`);

// Cut off mid-word: the fades alone make its ends smooth.
const cut = shapeClip(fixture([['tone', 700, -13]]), kRate);
check(Math.abs(cut[0]) < 1e-4 && Math.abs(cut[cut.length - 1]) < 1e-4, 'a take cut mid-word starts or ends with a step');

// No speech: nothing.
for (const take of [[['silence', 2000]], [['noise', 2000, -45]]]) {
  check(shapeClip(fixture(take), kRate) === null, `${take[0][0]} at ${take[0][2]} dB taken for speech`);
}

if (failures) process.exit(1);
console.log('PASS');
