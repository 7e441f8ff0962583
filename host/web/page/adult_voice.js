// The adult page's section on the voice: the nine lines the game says, each
// with its picture, to record in the adult's own voice, listen to, record
// again or remove (kept on the device in IndexedDB, recordings.js); and
// the whole voice saved to one file (a voice pack) or opened from one, so
// that one recording serves every tablet of a classroom.
import {shapeClip} from './clip_shaping.js';
import {picturePackOf} from './language.js';
import {Microphone, RecordingError, cannotRecord, kClipRate} from './microphone.js';
import {Recordings, browserIndexedDb} from './recordings.js';
import {kPaletteBands, kVoiceLines} from './voice_lines.js';
import {decodePcx} from './pcx_picture.js';
import {unpackPictures} from './pictures.js';
import {PackError, offlineDecoder, readPack, writePack} from './voice_pack.js';
import {wavBytes} from './wav.js';

export const id = 'voz';
export const title = (texts) => texts.voiceTitle;

// Each line's picture, from the game's own: a question's picture of the
// doll (right of the palette), a part's band of the palette.
const kQuestionPictures = {falta: 'sincabe.pcx', armar: 'silueta.pcx', esto: 'muneco1.pcx'};
const kDollLeft = 136;

// The game's pictures in `language`, from the packs the game plays with
// (in the browser's cache or the service worker's already): the Spanish
// ones, and those with words in the language's own (language.js), so that
// the palette's words are the page's. A Map of name to bytes.
const pictures = new Map();
const inflates = typeof DecompressionStream === 'function';
async function picturePack(name) {
  const response = await fetch(name);
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const body = inflates ? response.body.pipeThrough(new DecompressionStream('gzip')) : response.body;
  return new Response(body).arrayBuffer();
}
function gamePictures(language) {
  if (!pictures.has(language)) {
    const own = picturePackOf(language, inflates);
    // The language's pack is made on the game's (pictures.js).
    pictures.set(language, Promise.all([picturePack(inflates ? 'cuerpo.pack.gz' : 'cuerpo.pack'),
      own ? picturePack(own) : null]).then(([game, words]) => new Map([...unpackPictures(game),
      ...(words ? unpackPictures(words, game) : [])])));
  }
  return pictures.get(language);
}

// Draws line `id`'s picture on `canvas`.
async function drawPicture(canvas, id, language) {
  const files = await gamePictures(language);
  const name = kQuestionPictures[id] || 'partes.pcx';
  const picture = decodePcx(files.get(name));
  const [top, bottom] = kPaletteBands[id] || [0, picture.height - 1];
  const left = kQuestionPictures[id] ? kDollLeft : 0;
  const width = picture.width - left;
  const height = bottom - top + 1;
  canvas.width = width;
  canvas.height = height;
  const image = new ImageData(width, height);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * picture.width + left) * 4;
    image.data.set(picture.rgba.subarray(from, from + width * 4), y * width * 4);
  }
  canvas.getContext('2d').putImageData(image, 0, 0);
}

// A refused pack's sentence in the page's language: voice_pack.js's
// PackError names its reason by a key of the texts, with its details.
function refusalOf(texts, error) {
  const why = texts[error.reason];
  if (why === undefined) return texts.unreadable;
  return texts.packRefused(typeof why === 'function' ? why(...error.details) : why);
}

const element = (tag, props = {}, ...children) => {
  const e = document.createElement(tag);
  Object.assign(e, props);
  e.append(...children);
  return e;
};

// The section holds the lines of the language the game is played in; the
// page builds it again when the adult chooses another (adults.js).
export function build(section, context) {
  const body = element('div');
  section.append(body);
  buildLines(body, context);
}

function buildLines(section, {kept, language, texts}) {
  const recordings = new Recordings(kept ? browserIndexedDb() : null);
  const decode = offlineDecoder();
  let clips = new Map();
  let microphone = null;
  let listening = null;  // {context, node}

  section.append(element('p', {textContent: texts.voiceIntro}));
  const notice = element('p', {className: 'notice', id: 'voz-aviso', hidden: true});
  notice.setAttribute('role', 'status');
  section.append(notice);
  const say = (text) => {
    notice.textContent = text;
    notice.hidden = !text;
  };
  const unable = cannotRecord() && texts[cannotRecord()];
  if (unable) say(unable);

  const list = element('ul', {className: 'lines'});
  const rows = new Map();
  for (const line of kVoiceLines) {
    const state = element('span', {className: 'state'});
    const level = element('span', {className: 'level'}, element('span'));
    level.hidden = true;
    const record = element('button', {type: 'button', className: 'record'});
    const listen = element('button', {type: 'button', className: 'listen', textContent: texts.listen});
    const remove = element('button', {type: 'button', className: 'remove', textContent: texts.remove});
    const picture = element('canvas', {className: 'picture'});
    picture.setAttribute('aria-hidden', 'true');
    drawPicture(picture, line.id, language).catch((e) => {
      picture.hidden = true;
      console.warn(`picture of ${line.id}: ${e}`);
    });
    const item = element('li', {}, picture,
                         element('span', {className: 'words', textContent: line.texts[language] || line.spanish}),
                         state, level, element('span', {className: 'buttons'}, record, listen, remove));
    item.dataset.line = line.id;
    if (unable) record.disabled = true;
    record.addEventListener('click', () => (microphone ? stopRecording(line.id) : startRecording(line.id)));
    listen.addEventListener('click', () => playClip(line.id));
    remove.addEventListener('click', async () => {
      await recordings.remove(language, line.id);
      clips.delete(line.id);
      say('');
      show();
    });
    rows.set(line.id, {item, state, level, record, listen, remove});
    list.append(item);
  }
  section.append(list);

  const save = element('button', {type: 'button', id: 'voz-guardar', textContent: texts.save});
  // The file input is hidden in its label, which looks like a button and
  // says what it does in the page's language (the input's own words are
  // the browser's).
  const open = element('input', {type: 'file', id: 'voz-abrir', accept: '.zip,application/zip'});
  const openLabel = element('label', {className: 'open'}, open, texts.openLabel);
  const missing = element('span', {className: 'missing'});
  section.append(element('h3', {textContent: texts.packHeading}),
                 element('p', {textContent: texts.packText}),
                 element('p', {className: 'pack'}, save, ' ', missing), element('p', {}, openLabel));
  save.addEventListener('click', savePack);
  open.addEventListener('change', () => {
    if (open.files.length > 0) openPack(open.files[0]);
    open.value = '';
  });

  function show(recordingId = null) {
    for (const [lineId, row] of rows) {
      const has = clips.has(lineId);
      const busy = recordingId !== null;
      row.state.textContent = recordingId === lineId ? texts.recording : has ? texts.recorded : texts.notRecorded;
      row.item.classList.toggle('recorded', has);
      row.record.textContent = recordingId === lineId ? texts.stop : has ? texts.recordAgain : texts.record;
      row.record.disabled = !!unable || (busy && recordingId !== lineId);
      row.listen.disabled = !has || busy;
      row.remove.disabled = !has || busy;
      row.level.hidden = recordingId !== lineId;
    }
    const lacking = kVoiceLines.length - clips.size;
    save.disabled = lacking > 0 || recordingId !== null;
    missing.textContent = lacking > 0 ? texts.missing(lacking) : '';
  }

  async function startRecording(lineId) {
    stopListening();
    say('');
    const row = rows.get(lineId);
    microphone = new Microphone({
      onLevel: (peak) => {
        row.level.firstChild.style.width = `${Math.min(100, Math.round(100 * Math.sqrt(peak)))}%`;
      },
    });
    show(lineId);
    try {
      await microphone.start();
    } catch (e) {
      microphone = null;
      say(e instanceof RecordingError ? texts[e.message] || texts.recordFailed : texts.recordFailed);
      show();
      return;
    }
    section.parentElement.dataset.recording = lineId;
    microphone.stopped.then(() => {
      if (microphone) finishRecording(lineId);
    });
  }

  async function stopRecording(lineId) {
    if (!microphone) return;
    await finishRecording(lineId);
  }

  async function finishRecording(lineId) {
    const mic = microphone;
    microphone = null;
    delete section.parentElement.dataset.recording;
    const samples = await mic.stop();
    const shaped = shapeClip(samples, kClipRate);
    if (!shaped) {
      say(texts.silent);
      show();
      return;
    }
    const bytes = wavBytes(shaped, kClipRate);
    try {
      await recordings.put(language, lineId, bytes);
      clips.set(lineId, bytes);
      say('');
    } catch (e) {
      say(texts.clipNotKept);
    }
    show();
  }

  async function playClip(lineId) {
    stopListening();
    const bytes = clips.get(lineId);
    if (!bytes) return;
    const AudioContext = window.AudioContext || window.webkitAudioContext;
    const context = new AudioContext();
    try {
      const buffer = await decode(bytes.slice());
      const node = context.createBufferSource();
      node.buffer = buffer;
      node.connect(context.destination);
      node.onended = () => stopListening();
      listening = {context, node};
      section.parentElement.dataset.listening = lineId;
      node.start();
    } catch (e) {
      context.close();
      say(texts.cannotPlay);
    }
  }

  function stopListening() {
    if (!listening) return;
    try {
      listening.node.stop();
    } catch (e) {}
    listening.context.close().catch(() => {});
    listening = null;
    delete section.parentElement.dataset.listening;
  }

  function savePack() {
    const pack = writePack(clips, language);
    const url = URL.createObjectURL(new Blob([pack], {type: 'application/zip'}));
    const link = element('a', {href: url, download: `voz-cuerpo-${language}.zip`});
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    say(texts.savedTo(`voz-cuerpo-${language}.zip`));
  }

  async function openPack(file) {
    say(texts.opening);
    let pack;
    try {
      pack = await readPack(new Uint8Array(await file.arrayBuffer()), decode);
    } catch (e) {
      say(e instanceof PackError ? refusalOf(texts, e) : texts.unreadable);
      return;
    }
    try {
      await recordings.putAll(pack.language, pack.clips);
    } catch (e) {
      say(texts.packNotKept);
      return;
    }
    if (pack.language === language) clips = new Map(pack.clips);
    say(texts.opened(texts.languageNames[pack.language]));
    show();
  }

  show();
  recordings.all(language).then((kept) => {
    clips = kept;
    show();
    section.parentElement.dataset.ready = 'true';
  }, () => {
    section.parentElement.dataset.ready = 'true';
  });
}
