// Where each line the game says comes from, in the page: the first of
//   1. the adult's recording of that line on this device (recordings.js),
//   2. the pack in the site's folder, voz.zip (a school's voice),
//   3. the device's voice (Web Speech, speech.js),
//   4. the game's own voice, the site's voz-propia-CODE-web.zip for the
//      language played (none for Galician),
//   5. silence,
// that has the line in the language being played: a pack of another
// language is no source, and no other language's pack is fetched. Clips
// play through the speaker's AudioContext, so the page's rules of speech
// hold for them as for the device's voice: a new line stops the one being
// said, a tone stops it (the machine says stop before every tone), and
// nothing of the game waits for it.
//
// The page's own record of what it played goes into the trace:
// "voice ID SOURCE" when a line starts (SOURCE: grabacion, paquete,
// aparato, propia, nada), "voice stopped ID" when a clip is cut short,
// "voice ended ID" when it played to its end; once the sources are loaded,
// "voice sources SOURCE=CLIPS/LANGUAGE ..." (LANGUAGE "-" where none).
import {kOwnVoiceLanguages, voiceLineSaid} from './voice_lines.js';
import {PackError, offlineDecoder, readPack} from './voice_pack.js';

export const kSitePack = 'voz.zip';
// The game's own voice in language `code`, or null where it has none.
export const ownPackOf = (code) => (kOwnVoiceLanguages.includes(code) ? `voz-propia-${code}-web.zip` : null);

export class GameVoice {
  // `device`: the PageVoice; `recordings`: the Recordings store;
  // `settings`: the page's store; `language`: the code of the language
  // played (language.js); `trace`: the trace's line writer.
  constructor({device, recordings, settings, language = 'es', trace = () => {}}) {
    this.device = device;
    this.language = language;
    this.recordings = recordings;
    this.settings = settings;
    this.trace = trace;
    this.ownPack = ownPackOf(language);
    // Per source, a Map of line id to its AudioBuffer, in one language.
    this.clips = {grabacion: new Map(), paquete: new Map(), propia: new Map()};
    this.languages = {grabacion: null, paquete: null, propia: null};
    this.context = null;
    this.speaker = null;
    this.playing = null;  // {id, source node}
  }

  // Fetches and decodes every clip the page may play: the recordings, the
  // site's pack and the game's own in the language played. A pack missing
  // or refused is no source (a line on the console says why).
  async load(fetchFile = (name) => fetch(name)) {
    const decode = offlineDecoder();
    const language = this.language;
    const loadPack = async (source, name) => {
      try {
        const response = await fetchFile(name);
        if (!response.ok) return;
        const pack = await readPack(new Uint8Array(await response.arrayBuffer()), decode);
        // The game's own voice is named by its language: another's is wrong.
        if (source === 'propia' && pack.language !== language) {
          throw new Error(`its language is ${pack.language}, not ${language}`);
        }
        this.clips[source] = pack.buffers;
        this.languages[source] = pack.language;
      } catch (e) {
        console.warn(`${name}: ${e instanceof PackError ? e.message : e}`);
      }
    };
    // The one-file game opened from disk has no site folder to look in.
    const onSite = window.location.protocol !== 'file:';
    await Promise.all([this.loadRecordings(language, decode), onSite ? loadPack('paquete', kSitePack) : null,
                       this.ownPack ? loadPack('propia', this.ownPack) : null]);
    const told = Object.entries(this.clips).map(([s, m]) => `${s}=${m.size}/${this.languages[s] || '-'}`);
    this.trace(`voice sources ${told.join(' ')}`);
  }

  async loadRecordings(language, decode) {
    try {
      const clips = await this.recordings.all(language);
      const buffers = new Map();
      for (const [id, bytes] of clips) {
        try {
          buffers.set(id, await decode(bytes));
        } catch (e) {
          console.warn(`recording ${id}: ${e}`);
        }
      }
      this.clips.grabacion = buffers;
      this.languages.grabacion = language;
    } catch (e) {
      console.warn(`recordings: ${e}`);
    }
  }

  // The speaker's context and the speaker, once the start tap made them.
  attach(context, speaker) {
    this.context = context;
    this.speaker = speaker;
  }

  // Whether any source can say a line in the language played (the page
  // offers the switch then).
  get speaks() {
    const inLanguage = Object.keys(this.clips).filter((s) => this.languages[s] === this.language);
    return this.device.speaks || inLanguage.some((s) => this.clips[s].size > 0);
  }

  get on() {
    return this.device.on;
  }

  set on(value) {
    this.device.on = value;
  }

  // The source of line `id` now, and its clip.
  sourceOf(id) {
    const language = this.language;
    const clip = (source) => (this.languages[source] === language ? this.clips[source].get(id) : null);
    for (const source of ['grabacion', 'paquete']) {
      if (clip(source) && this.context) return {source, buffer: clip(source)};
    }
    // The device's voice where it lists one of the language; the game's own
    // before a device that lists no voices at all (Chromium on Linux without
    // speech-dispatcher: asked anyway, it says nothing).
    if (this.device.voice) return {source: 'aparato'};
    if (clip('propia') && this.context) return {source: 'propia', buffer: clip('propia')};
    if (this.device.speaks) return {source: 'aparato'};
    return {source: 'nada'};
  }

  say(text) {
    this.stop();
    const line = voiceLineSaid(text);
    if (!line) {
      this.device.say(text);
      return;
    }
    const {source, buffer} = this.sourceOf(line.id);
    this.trace(`voice ${line.id} ${source}`);
    if (source === 'aparato') this.device.say(text);
    if (buffer) this.play(line.id, buffer);
  }

  // How long the line would be said, in seconds: its clip's length; -1
  // where the device's voice says it (or nothing does), as it goes.
  lineSeconds(text) {
    const line = voiceLineSaid(text);
    if (!line) return -1;
    const {buffer} = this.sourceOf(line.id);
    return buffer ? buffer.duration : -1;
  }

  play(id, buffer) {
    const node = this.context.createBufferSource();
    node.buffer = buffer;
    node.connect(this.context.destination);
    const playing = {id, node};
    node.onended = () => {
      if (this.playing !== playing) return;
      this.playing = null;
      this.trace(`voice ended ${id}`);
      if (this.speaker) this.speaker.hold(false);
    };
    this.playing = playing;
    if (this.speaker) this.speaker.hold(true);
    node.start();
  }

  stop() {
    this.device.stop();
    const playing = this.playing;
    if (!playing) return;
    this.playing = null;
    try {
      playing.node.stop();
    } catch (e) {}
    playing.node.disconnect();
    this.trace(`voice stopped ${playing.id}`);
    if (this.speaker) this.speaker.hold(false);
  }

  unlock() {
    this.device.unlock();
  }
}
