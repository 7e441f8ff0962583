// The game's voice in a browser: the Web Speech API's speech synthesis with
// a Spanish voice, one on the device before one on a server (so that it
// speaks offline too), Spain's Spanish before the others. The machine says
// each line as it comes and stops it when a tone starts, when the program
// ends and when speech is switched off (host/web/page.h); a new line takes
// the place of the one being said. Without speech synthesis, or where the
// browser lists voices and none is Spanish, the voice is silent and the
// page offers no switch.
//
// The switch ("v", or the page's button) is the setting "voz" of the
// page's store (settings.js), kept between visits where the browser keeps
// anything; speech is on at the first visit.

const kSetting = 'voz';
// A little slower than the voices' usual pace: the listeners are three to
// six years old.
const kRate = 0.9;

// The Spanish voice to speak with, or null: one on the device before one
// on a server; among those, es-ES, then plain "es" (espeak-ng's Spain), then
// any other es-*; then the plainest name, which is a synthesiser's own
// voice rather than one of its variants ("Spanish (Spain)" before
// "Spanish (Spain)+klatt3"); in the browser's order otherwise.
export function chooseVoice(voices) {
  const language = (v) => (/^es[-_]ES$/i.test(v.lang) ? 0 : /^es$/i.test(v.lang) ? 1 : 2);
  const rank = (v) => (v.localService ? 0 : 3) + language(v);
  const better = (a, b) => rank(a) < rank(b) || (rank(a) === rank(b) && a.name.length < b.name.length);
  const spanish = voices.filter((v) => /^es([-_]|$)/i.test(v.lang));
  return spanish.reduce((best, v) => (best === null || better(v, best) ? v : best), null);
}

export class PageVoice {
  // `synthesis`, `Utterance`: the browser's speechSynthesis and
  // SpeechSynthesisUtterance; `settings`: the page's store of settings.
  constructor({synthesis, Utterance, settings, onChange = () => {}}) {
    this.synthesis = synthesis && Utterance ? synthesis : null;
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
    this.voice = chooseVoice(voices);
    this.onChange();
  }

  // Whether the page can speak Spanish: until the browser lists its voices
  // it is taken to have one, and the language alone chooses it.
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
    utterance.lang = this.voice ? this.voice.lang : 'es-ES';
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
    silence.volume = 0;
    this.synthesis.speak(silence);
  }
}
