// A recorded clip made ready to play beside the game's tones, as the
// game's own voice is made (voice/make_voice.sh): the silence before and
// after cut off (below -40 dB of full scale for 10 ms), then brought to
// -18 dB RMS, the right answer's jingle's loudness, its peaks kept under
// -1 dB, with 5 ms fades at both ends.
export const kSilenceDb = -40;
export const kTargetRmsDb = -18;
export const kCeilingDb = -1;
const kWindowSeconds = 0.01;
const kFadeSeconds = 0.005;

const fromDb = (db) => 10 ** (db / 20);
export const toDb = (x) => 20 * Math.log10(Math.max(x, 1e-9));

// The clip without its leading and trailing silence: from the first to the
// last 10 ms window whose peak reaches -40 dB. Empty when none does.
export function trimSilence(samples, rate) {
  const window = Math.max(1, Math.round(kWindowSeconds * rate));
  const loud = fromDb(kSilenceDb);
  let first = -1;
  let last = -1;
  for (let at = 0; at < samples.length; at += window) {
    let peak = 0;
    const end = Math.min(samples.length, at + window);
    for (let i = at; i < end; ++i) peak = Math.max(peak, Math.abs(samples[i]));
    if (peak >= loud) {
      if (first < 0) first = at;
      last = end;
    }
  }
  return first < 0 ? new Float32Array(0) : samples.slice(first, last);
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
