'use strict';
// A recording stand-in for the browser's speech synthesis: it lists the
// voices given in this script's own address ("speech_stand_in.js?voices=" and
// a JSON list of {name, lang, localService}) and writes down every
// utterance (text, language, voice, loudness, pace) and every cancel with
// the page's time, in window.speechStandIn.log. Put into the page by the
// test server ahead of the page's scripts.
(() => {
  const voices = JSON.parse(new URL(document.currentScript.src).searchParams.get('voices'));
  const log = [];
  class Utterance {
    constructor(text) {
      this.text = text;
      this.lang = '';
      this.voice = null;
      this.rate = 1;
      this.volume = 1;
    }
  }
  const synthesis = {
    speaking: false,
    pending: false,
    speak(u) {
      log.push({op: 'speak', at: performance.now(), text: u.text, lang: u.lang,
                voice: u.voice ? u.voice.name : null, volume: u.volume, rate: u.rate});
    },
    cancel() {
      log.push({op: 'cancel', at: performance.now()});
    },
    pause() {},
    resume() {},
    getVoices: () => voices,
    addEventListener() {},
  };
  Object.defineProperty(window, 'speechSynthesis', {configurable: true, get: () => synthesis});
  Object.defineProperty(window, 'SpeechSynthesisUtterance', {configurable: true, writable: true, value: Utterance});
  Object.defineProperty(window, 'speechStandIn', {value: {log}});
})();
