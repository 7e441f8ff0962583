// Voice packs (docs/voice.md): one ZIP archive with voz.json and a clip per
// line. Reading one checks all of it before anything is kept, and a pack
// that is not one is refused whole with one Spanish sentence that says what
// is wrong. Writing one makes a stored archive of WAV clips.
import {kLanguages} from './language.js';
import {kVoiceLines} from './voice_lines.js';
import {wavFormat} from './wav.js';
import {ZipError, readZip, writeZip} from './zip.js';

export const kMaxPackBytes = 16 * 1024 * 1024;
export const kMaxClipSeconds = 10;

export class PackError extends Error {}

const refuse = (why) => {
  throw new PackError(`Este archivo no es un paquete de voz válido: ${why}.`);
};

// The pack in `bytes`: {language, clips: Map of line id to the clip's
// bytes, buffers: Map of line id to its AudioBuffer}. `decode(bytes)` is
// the engine's decoder (decodeAudioData), which must take every clip.
export async function readPack(bytes, decode) {
  if (bytes.length > kMaxPackBytes) refuse('pesa más de 16 MB');
  let entries;
  try {
    entries = readZip(bytes);
  } catch (e) {
    if (e instanceof ZipError) refuse(e.message);
    throw e;
  }
  const read = async (name) => {
    try {
      return await entries.get(name).read();
    } catch (e) {
      if (e instanceof ZipError) refuse(e.message);
      throw e;
    }
  };
  if (!entries.has('voz.json')) refuse('le falta voz.json');
  let description;
  try {
    description = JSON.parse(new TextDecoder('utf-8', {fatal: true}).decode(await read('voz.json')));
  } catch (e) {
    if (e instanceof PackError) throw e;
    refuse('su voz.json no se puede leer');
  }
  if (!description || description.formato !== 'cuerpo-voz' || description.version !== 1) {
    refuse('su voz.json no es de un paquete de voz de este juego');
  }
  if (!kLanguages.includes(description.lengua)) refuse('su voz.json no dice en qué lengua habla');
  const names = description.clips || {};
  const clips = new Map();
  const buffers = new Map();
  for (const line of kVoiceLines) {
    const name = names[line.id];
    const said = `«${line.texts[description.lengua] || line.spanish}»`;
    if (typeof name !== 'string') refuse(`le falta la frase ${said}`);
    if (!/^[^/\\]+$/.test(name) || name === '.' || name === '..') refuse(`el nombre del sonido de ${said} no vale`);
    if (!entries.has(name)) refuse(`no tiene el sonido de ${said} (${name})`);
    const clip = await read(name);
    if (/\.wav$/i.test(name)) {
      const format = wavFormat(clip);
      if (format.error) refuse(`el sonido de ${said} ${format.error}`);
      if (format.seconds > kMaxClipSeconds) refuse(`el sonido de ${said} dura más de ${kMaxClipSeconds} segundos`);
    }
    let buffer;
    try {
      buffer = await decode(clip.slice());
    } catch (e) {
      refuse(`el sonido de ${said} no se puede reproducir`);
    }
    if (buffer.duration > kMaxClipSeconds) refuse(`el sonido de ${said} dura más de ${kMaxClipSeconds} segundos`);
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
