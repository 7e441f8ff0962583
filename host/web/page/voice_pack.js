// Voice packs (docs/voice.md): one ZIP archive with voz.json and a clip per
// line. Reading one checks all of it before anything is kept, and a pack
// that is not one is refused whole with a PackError that says what is
// wrong. Writing one makes a stored archive of WAV clips.
import {kLanguages} from './language.js';
import {kVoiceLines} from './voice_lines.js';
import {wavFormat} from './wav.js';
import {ZipError, readZip, writeZip} from './zip.js';

export const kMaxPackBytes = 16 * 1024 * 1024;
export const kMaxClipSeconds = 10;

// Why a pack is refused: `reason`, a key of the adult page's texts, which
// say it in each language (adult_texts.js: the function texts[reason]
// takes `details`, such as the line whose clip is wrong in the pack's own
// words and the file's name); the page shows it in its language. Nothing
// here is shown as it is: the message is for the console.
export class PackError extends Error {
  constructor(reason, ...details) {
    super(`not a voice pack: ${[reason, ...details].join(' ')}`);
    this.reason = reason;
    this.details = details;
  }
}

const refuse = (reason, ...details) => {
  throw new PackError(reason, ...details);
};
const refuseZip = (e) => {
  if (e instanceof ZipError) refuse(e.reason, ...(e.entry === null ? [] : [e.entry]));
  throw e;
};

// The pack in `bytes`: {language, clips: Map of line id to the clip's
// bytes, buffers: Map of line id to its AudioBuffer}. `decode(bytes)` is
// the engine's decoder (decodeAudioData), which must take every clip.
export async function readPack(bytes, decode) {
  if (bytes.length > kMaxPackBytes) refuse('packTooLarge', kMaxPackBytes / 1024 / 1024);
  let entries;
  try {
    entries = readZip(bytes);
  } catch (e) {
    refuseZip(e);
  }
  const read = async (name) => {
    try {
      return await entries.get(name).read();
    } catch (e) {
      return refuseZip(e);
    }
  };
  if (!entries.has('voz.json')) refuse('packNoDescription');
  let description;
  try {
    description = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(await read('voz.json')));
  } catch (e) {
    if (e instanceof PackError) throw e;
    refuse('packBadDescription');
  }
  if (!description || description.formato !== 'cuerpo-voz' || description.version !== 1) {
    refuse('packNotOurs');
  }
  if (!kLanguages.includes(description.lengua)) refuse('packNoLanguage');
  const names = description.clips || {};
  const clips = new Map();
  const buffers = new Map();
  for (const line of kVoiceLines) {
    const name = names[line.id];
    const said = line.texts[description.lengua] || line.spanish;
    if (typeof name !== 'string') refuse('packLacksLine', said);
    if (!/^[^/\\]+$/.test(name) || name === '.' || name === '..') refuse('packBadClipName', said, name);
    if (!entries.has(name)) refuse('packNoClip', said, name);
    const clip = await read(name);
    if (/\.wav$/i.test(name)) {
      const format = wavFormat(clip);
      if (format.error) refuse(format.error, said, name);
      if (format.seconds > kMaxClipSeconds) refuse('packClipTooLong', said, name, kMaxClipSeconds);
    }
    let buffer;
    try {
      buffer = await decode(clip.slice());
    } catch (e) {
      refuse('packClipUndecodable', said, name);
    }
    if (buffer.duration > kMaxClipSeconds) refuse('packClipTooLong', said, name, kMaxClipSeconds);
    clips.set(line.id, clip);
    buffers.set(line.id, buffer);
  }
  return {language: description.lengua, clips, buffers};
}

const isWav = (bytes) => bytes.length > 12 && String.fromCharCode(...bytes.subarray(0, 4)) === 'RIFF';

// A pack of the WAV clips `clips` (Map of line id to bytes) in `language`.
export function writePack(clips, language) {
  const names = {};
  const files = [];
  for (const line of kVoiceLines) {
    if (!clips.has(line.id)) continue;
    const bytes = clips.get(line.id);
    // A clip opened from another pack may be MP3.
    const name = `${line.id}.${isWav(bytes) ? 'wav' : 'mp3'}`;
    names[line.id] = name;
    files.push({name, bytes});
  }
  const description = {formato: 'cuerpo-voz', version: 1, lengua: language, clips: names};
  const json = new TextEncoder().encode(`${JSON.stringify(description, null, 1)}\n`);
  return writeZip([{name: 'voz.json', bytes: json}, ...files]);
}

// A decoder for readPack without a running context: an offline context,
// which needs no tap to be made.
export function offlineDecoder() {
  const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  const context = new Offline(1, 1, 48000);
  return (bytes) => new Promise((resolve, reject) => {
    const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
    // The callback form: older WebKit gives no promise.
    const p = context.decodeAudioData(buffer, resolve, reject);
    if (p && p.catch) p.catch(reject);
  });
}
