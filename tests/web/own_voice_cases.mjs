// The game's own voice as each engine gets it: the site's pack, unpacked
// in the page as a player's page would, every clip decoded by the engine's
// own decodeAudioData and heard to be the line (length, loudness), with
// the silence each engine's decoder puts before the first sound. Part of
// browser_test.mjs's table.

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

// `t`: {check}.
export function ownVoiceCases(t) {
  const {check} = t;
  return [
    {
      name: 'the game\'s own voice: the site\'s pack unpacks and each of its nine clips decodes as a line',
      viewport: {width: 1024, height: 768},
      async run(page, url) {
        await page.goto(url);
        const got = await page.evaluate(decodeOwnVoice, 'voz-propia-es-web.zip');
        check(!got.error, `the pack: ${got.error}`);
        check(got.language === 'es', `the pack's language is ${got.language}`);
        const ids = ['falta', 'armar', 'esto', 'piernas', 'manos', 'tronco', 'cabeza', 'pies', 'brazos'];
        check(ids.every((id) => got.clips[id]), `the pack has clips for ${Object.keys(got.clips).join(', ')}`);
        for (const id of ids) {
          const c = got.clips[id];
          check(c.seconds > 0.4 && c.seconds < 3.2, `${id} lasts ${c.seconds.toFixed(3)} s`);
          check(c.peakDb > -10 && c.peakDb < 0, `${id} peaks at ${c.peakDb.toFixed(1)} dB`);
          check(c.rmsDb > -24 && c.rmsDb < -15, `${id} sounds at ${c.rmsDb.toFixed(1)} dB RMS`);
          // The encoder's delay, and whatever the engine's decoder keeps of it.
          check(c.leadMs >= 0 && c.leadMs < 120, `${id} starts ${c.leadMs.toFixed(0)} ms into its clip`);
        }
        const leads = ids.map((id) => got.clips[id].leadMs);
        console.log(`      silence before the first sound: ${Math.min(...leads).toFixed(0)}–${Math.max(...leads).toFixed(0)} ms`);
      },
    },
  ];
}
