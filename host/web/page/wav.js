// WAV files of 16-bit PCM: the clips the adult page records and a voice
// pack holds.
export function wavBytes(samples, rate) {
  const out = new DataView(new ArrayBuffer(44 + samples.length * 2));
  const text = (at, s) => [...s].forEach((c, i) => out.setUint8(at + i, c.charCodeAt(0)));
  text(0, 'RIFF');
  out.setUint32(4, 36 + samples.length * 2, true);
  text(8, 'WAVEfmt ');
  out.setUint32(16, 16, true);
  out.setUint16(20, 1, true);  // PCM
  out.setUint16(22, 1, true);  // mono
  out.setUint32(24, rate, true);
  out.setUint32(28, rate * 2, true);
  out.setUint16(32, 2, true);
  out.setUint16(34, 16, true);
  text(36, 'data');
  out.setUint32(40, samples.length * 2, true);
  for (let i = 0; i < samples.length; ++i) {
    const s = Math.max(-1, Math.min(1, samples[i]));
    out.setInt16(44 + i * 2, Math.round(s < 0 ? s * 0x8000 : s * 0x7fff), true);
  }
  return new Uint8Array(out.buffer);
}

// A WAV file's format: {rate, seconds}, or {error} with why it is not one
// a pack may hold (PCM 16-bit mono, 8000 to 48000 Hz), as a key of the
// adult page's texts (adult_texts.js: packClipNotWav ...).
export function wavFormat(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const text = (at) => String.fromCharCode(...bytes.subarray(at, at + 4));
  if (bytes.length < 44 || text(0) !== 'RIFF' || text(8) !== 'WAVE') return {error: 'packClipNotWav'};
  let at = 12;
  let format = null;
  while (at + 8 <= bytes.length) {
    const id = text(at);
    const size = view.getUint32(at + 4, true);
    if (id === 'fmt ' && size >= 16) {
      format = {code: view.getUint16(at + 8, true), channels: view.getUint16(at + 10, true),
                rate: view.getUint32(at + 12, true), bits: view.getUint16(at + 22, true)};
    } else if (id === 'data') {
      if (!format) return {error: 'packClipNoFormat'};
      if (format.code !== 1 || format.bits !== 16 || format.channels !== 1) {
        return {error: 'packClipNotPcm'};
      }
      if (format.rate < 8000 || format.rate > 48000) return {error: 'packClipBadRate'};
      const length = Math.min(size, bytes.length - at - 8);
      return {rate: format.rate, seconds: length / 2 / format.rate};
    }
    at += 8 + size + (size & 1);
  }
  return {error: 'packClipNoSound'};
}
