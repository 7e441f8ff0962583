// A recording stand-in for the browser's speech synthesis, installed before
// the page's own scripts: it lists the voices a test gives it and writes
// down every utterance (text, language, voice, loudness) and every cancel,
// with the page's time, so that a test can hear what the page said and
// when it stopped.

// `voices`: [{name, lang, localService}], listed from the start.
export function installSpeechStandIn(page, voices) {
  return page.evaluateOnNewDocument((list) => {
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
      getVoices: () => list,
      addEventListener() {},
    };
    Object.defineProperty(window, 'speechSynthesis', {configurable: true, get: () => synthesis});
    Object.defineProperty(window, 'SpeechSynthesisUtterance', {configurable: true, writable: true,
                                                               value: Utterance});
    Object.defineProperty(window, 'speechStandIn', {value: {log}});
  }, voices);
}

// What the stand-in heard, with times in the trace's nanoseconds.
export async function speechLog(page) {
  const log = await page.evaluate(() => window.speechStandIn.log.slice());
  return log.map((e) => ({...e, ns: Math.round(e.at * 1e6)}));
}

// Whether an utterance says something (the start tap's says a space).
export const saysSomething = (e) => e.op === 'speak' && e.text.trim() !== '';

// The utterances that say something.
export function spoken(log) {
  return log.filter(saysSomething);
}
