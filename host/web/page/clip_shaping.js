// A recorded clip made ready to play beside the game's tones by the rule
// every clip of the game's voice follows (host/common/voice_take.h, which
// the desktop recorder and the build's own voice use; docs/voice.md): cut to
// its speech, from the first to the last 10 ms window whose RMS reaches
// -40 dB of full scale, and the quiet ends of its first and last sounds
// beside it (windows at -50 dB or more, across gaps of up to 30 ms, at most
// 100 ms each side); then brought to -18 dB RMS, the right answer's
// jingle's loudness, its peaks kept under -1 dB, with 5 ms fades at both
// ends.
export const kSilenceDb = -40;
export const kFloorDb = -50;
export const kTargetRmsDb = -18;
export const kCeilingDb = -1;
const kWindowMs = 10;
const kMostGapWindows = 3;
const kMostLeadWindows = 10;
const kMostTailWindows = 10;
const kFadeSeconds = 0.005;

const fromDb = (db) => 10 ** (db / 20);
export const toDb = (x) => 20 * Math.log10(Math.max(x, 1e-9));

// Each window's RMS, in dB of full scale.
function windowLevels(samples, window) {
  const levels = [];
  for (let at = 0; at < samples.length; at += window) {
    const end = Math.min(samples.length, at + window);
    let sum = 0;
    for (let i = at; i < end; ++i) sum += samples[i] * samples[i];
    levels.push(toDb(Math.sqrt(sum / (end - at))));
  }
  return levels;
}

// The last window of the margin going from the speech's window `edge` by
// `step` (-1 before, +1 after) over at most `most` windows: the furthest at
// the floor short of a gap longer than kMostGapWindows.
function marginEnd(levels, edge, step, most) {
  let kept = edge;
  let gap = 0;
  for (let w = edge + step, n = 1; n <= most && w >= 0 && w < levels.length; w += step, ++n) {
    if (levels[w] >= kFloorDb) {
      kept = w;
      gap = 0;
    } else if (++gap > kMostGapWindows) {
      break;
    }
  }
  return kept;
}

// The clip cut to its speech and the margins around it. Empty when no
// window reaches -40 dB.
export function trimSilence(samples, rate) {
  const window = Math.max(1, Math.floor((rate * kWindowMs) / 1000));
  const levels = windowLevels(samples, window);
  const first = levels.findIndex((db) => db >= kSilenceDb);
  if (first < 0) return new Float32Array(0);
  let last = levels.length - 1;
  while (levels[last] < kSilenceDb) --last;
  const from = marginEnd(levels, first, -1, kMostLeadWindows) * window;
  const to = Math.min(samples.length, (marginEnd(levels, last, 1, kMostTailWindows) + 1) * window);
  return samples.slice(from, to);
}

export function rmsDb(samples) {
  let sum = 0;
  for (const s of samples) sum += s * s;
  return toDb(Math.sqrt(sum / Math.max(1, samples.length)));
}

export function peakDb(samples) {
  let peak = 0;
  for (const s of samples) peak = Math.max(peak, Math.abs(s));
  return toDb(peak);
}

// The clip brought to the target loudness, its peaks under the ceiling.
export function evenLoudness(samples, rate) {
  const gainDb = Math.min(kTargetRmsDb - rmsDb(samples), kCeilingDb - peakDb(samples));
  const gain = fromDb(gainDb);
  const out = new Float32Array(samples.length);
  const fade = Math.min(Math.round(kFadeSeconds * rate), Math.floor(samples.length / 2));
  for (let i = 0; i < samples.length; ++i) {
    let g = gain;
    if (i < fade) g *= i / fade;
    if (samples.length - 1 - i < fade) g *= (samples.length - 1 - i) / fade;
    out[i] = samples[i] * g;
  }
  return out;
}

// Trimmed and evened; null when the clip holds nothing but silence.
export function shapeClip(samples, rate) {
  const trimmed = trimSilence(samples, rate);
  if (trimmed.length < rate * 0.05) return null;
  return evenLoudness(trimmed, rate);
}
