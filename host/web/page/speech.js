// The game's voice in a browser: the Web Speech API's speech synthesis with
// a voice of the language played (language.js, never another's), one on
// the device before one on a server (so that it speaks offline too). The machine says
// each line as it comes and stops it when a tone starts, when the program
// ends and when speech is switched off (host/web/page.h); a new line takes
// the place of the one being said. Without speech synthesis, or where the
// browser lists voices and none is Spanish, the voice is silent and the
// page offers no switch.
//
// The switch ("v", or the page's button) is the setting "voz" of the
// page's store (settings.js), kept between visits where the browser keeps
// anything; speech is on at the first visit.

import {kVoiceTags, languageNamed} from './language.js';

const kSetting = 'voz';
// A little slower than the voices' usual pace: the listeners are three to
// six years old.
const kRate = 0.9;
// The start screen's silent line (unlock): as quiet as can be, yet not
// nothing. WebKitGTK (GNOME Web; 2.50's Flite voices) ends the page's
// whole process on an utterance of volume 0, sound server or none.
const kUnlockVolume = 0.01;

// The voice of the language `code` to speak with, or null: one on the
// device before one on a server; among those, kVoiceTags's tag (es-ES ...),
// then the plain code (espeak-ng's "es" is Spain's), then any other; then
// the plainest name, a synthesiser's own voice rather than a variant
// ("Spanish (Spain)" before "Spanish (Spain)+klatt3"); else the browser's order.
export function chooseVoice(voices, code = 'es') {
  const tag = kVoiceTags[code] || code;
  const same = (a, b) => a.replace('_', '-').toLowerCase() === b.toLowerCase();
  const language = (v) => (same(v.lang, tag) ? 0 : same(v.lang, code) ? 1 : 2);
  const rank = (v) => (v.localService ? 0 : 3) + language(v);
  const better = (a, b) => rank(a) < rank(b) || (rank(a) === rank(b) && a.name.length < b.name.length);
  const own = voices.filter((v) => languageNamed(v.lang) === code);
  return own.reduce((best, v) => (best === null || better(v, best) ? v : best), null);
}

export class PageVoice {
  // `synthesis`, `Utterance`: the browser's speechSynthesis and
  // SpeechSynthesisUtterance; `settings`: the page's store of settings;
  // `language`: the code of the language played.
  constructor({synthesis, Utterance, settings, language = 'es', onChange = () => {}}) {
    this.synthesis = synthesis && Utterance ? synthesis : null;
    this.language = language;
    this.Utterance = Utterance;
    this.settings = settings;
    this.onChange = onChange;
    this.voice = null;
    // Whether the browser has listed its voices (some do only later).
    this.listed = false;
    if (!this.synthesis) return;
    this.lookForVoice();
    if (this.synthesis.addEventListener) {
      this.synthesis.addEventListener('voiceschanged', () => this.lookForVoice());
    }
  }

  lookForVoice() {
    const voices = this.synthesis.getVoices() || [];
    this.listed = voices.length > 0;
    this.voice = chooseVoice(voices, this.language);
    this.onChange();
  }

  // Whether the page can speak the language: until the browser lists its
  // voices it is taken to have one, and the language alone chooses it.
  get speaks() {
    return this.synthesis !== null && (this.voice !== null || !this.listed);
  }

  get on() {
    return this.settings.flag(kSetting, true);
  }

  set on(value) {
    this.settings.setFlag(kSetting, value);
    this.onChange();
  }

  say(text) {
    if (!this.speaks) return;
    this.synthesis.cancel();
    const utterance = new this.Utterance(text);
    utterance.lang = this.voice ? this.voice.lang : kVoiceTags[this.language];
    if (this.voice) utterance.voice = this.voice;
    utterance.rate = kRate;
    this.synthesis.speak(utterance);
  }

  stop() {
    if (this.synthesis) this.synthesis.cancel();
  }

  // Some browsers speak only once a page has spoken inside a tap: the start
  // screen's tap says a space, silently. (Not an empty line: Chromium's
  // speech-dispatcher backend waits for its end for ever and says nothing
  // after it.)
  unlock() {
    if (!this.speaks) return;
    const silence = new this.Utterance(' ');
    silence.volume = kUnlockVolume;
    this.synthesis.speak(silence);
  }
}
