// The PC speaker in WebAudio, sounding as the desktop's synthesiser does: a
// band-limited square wave (odd harmonics, their amplitudes 4/(pi k)) at the
// synthesiser's amplitude, started and stopped through its 1 ms smooth
// ramp, through the same first-order high-pass and fourth-order low-pass.
// The filters' coefficients and the settings come from the game's module
// (cuerpo_speaker_settings), computed for this context's sample rate.
//
// Each change is scheduled at the audio time that matches the game time it
// was asked for: audio time = game time + a fixed lead, so tones keep their
// lengths to the sample however late the browser runs the game. A change
// that would fall in the past moves the lead on.
//
// After a while of silence the speaker suspends its context, which stops
// the browser's audio thread (2 to 3 % of a core otherwise). Waking it must
// not make the next tone late. Some outputs wake in a few milliseconds
// (Chromium's without a sound server), others take up to two seconds
// (Firefox, and Chromium, through PulseAudio). So the speaker tries once,
// before the game's first tone, how long its context takes to wake, and
// where that is too slow it keeps the context running while the game plays.
//
// Where it does rest, it rests only while the game waits for the child (it
// polls for an answer): a press wakes the context a few milliseconds ahead
// of the tone that answers it (expectSound). While the game runs on by its
// own clock (the opening, the pause after an answer, a tune) it may sound a
// tone or say a line at any moment with nothing to warn of it, and a
// context that has to wake for it is late at the output: WebKitGTK's clock
// moves again within a few milliseconds of its resume, but its first
// samples reach the output some 55 ms later.
const kSlowestWakeMs = 25;
const kTrialRestMs = 2500;

export class Speaker {
  // settings: { amplitude, rampSeconds, harmonics (Float32Array of sine
  // amplitudes, index = harmonic), highPass: {feedforward, feedback},
  // lowPass: [{feedforward, feedback}, ...] }
  constructor(context, settings, options = {}) {
    this.context = context;
    this.settings = settings;
    this.trace = options.trace || (() => {});
    // How far ahead of the context's clock a change is put: the context
    // renders in blocks, and a change put inside a block already rendered
    // would be late by up to a block.
    this.lead = options.lead ?? Math.max(0.01, 1.5 * (context.baseLatency || 0.01));
    const real = new Float32Array(settings.harmonics.length);
    this.wave = context.createPeriodicWave(real, settings.harmonics, {
      disableNormalization: true,
    });
    const highPass = context.createIIRFilter(settings.highPass.feedforward,
                                             settings.highPass.feedback);
    let last = highPass;
    for (const section of settings.lowPass) {
      const node = context.createIIRFilter(section.feedforward, section.feedback);
      last.connect(node);
      last = node;
    }
    last.connect(context.destination);
    this.input = highPass;
    this.oscillator = null;
    this.gain = null;
    this.stopAt = 0;
    this.level = 0;  // the envelope's level after the changes put so far
    this.base = options.base || null;  // {game (ms), audio (s)}
    this.idleMs = options.idleMs ?? (context instanceof OfflineAudioContext ? 0 : 2000);
    this.idleTimer = 0;
    this.blocked = false;  // suspended by the page (a hidden tab): not ours to resume
    this.resting = false;  // suspended by the speaker itself after silence
    this.held = false;  // a clip of the voice plays through the context: no rest
    this.childWaited = options.childWaited ?? false;  // the game waits for an answer
    this.restLater();
  }

  // Suspends the context for a while and resumes it, timing how long its
  // clock takes to move again (a resume's promise may come long before the
  // sound does); a slow one is never rested. Made at the start of a run, before
  // its first tone, once the context runs (a new one may still be opening
  // its output).
  async tryResting() {
    if (!this.idleMs) return;
    await this.context.resume();
    if (this.blocked) return;
    clearTimeout(this.idleTimer);
    await this.context.suspend();
    // Long enough for the output to close, as it does in a real rest.
    await new Promise((resolve) => setTimeout(resolve, kTrialRestMs));
    const stopped = this.context.currentTime;
    const waking = performance.now();
    if (!this.blocked) await this.context.resume();
    while (this.context.currentTime <= stopped && performance.now() - waking < 2000 && !this.blocked) {
      await new Promise((resolve) => setTimeout(resolve, 1));
    }
    const ms = performance.now() - waking;
    this.trace(`speaker wakes in ${ms.toFixed(1)} ms`);
    if (ms > kSlowestWakeMs) this.idleMs = 0;
    if (this.level === 0) this.restLater();
  }

  // A smooth step from `from` to `to` (the synthesiser's 3s^2 - 2s^3).
  static smoothCurve(from, to) {
    const points = 24;
    const curve = new Float32Array(points);
    for (let i = 0; i < points; ++i) {
      const s = i / (points - 1);
      curve[i] = from + (to - from) * s * s * (3 - 2 * s);
    }
    return curve;
  }

  // The game moved on without the audio: forget the old lead.
  restart() {
    this.base = null;
  }

  // The page suspends and resumes the context (a hidden tab).
  block(blocked) {
    this.blocked = blocked;
    if (blocked) {
      this.context.suspend();
    } else {
      this.context.resume();
      this.resting = false;
      if (this.level === 0) this.restLater();
    }
  }

  // A press came: the game may answer it with a tone at once, so a resting
  // context starts waking now, a few milliseconds ahead of it.
  expectSound() {
    this.wakeContext();
    if (this.level === 0) this.restLater();
  }

  // The game waits for the child (true) or runs on by its own clock
  // (false; host/web/page.h, PageGameWaitsForChild). Running on, anything
  // may sound next: the context wakes, and rests again only once the game
  // waits for the child and the speaker has been quiet a while.
  gameWaitsForChild(waits) {
    if (waits === this.childWaited) return;
    this.childWaited = waits;
    if (!waits) {
      this.wakeContext();
    } else if (this.level === 0 && !this.held) {
      this.restLater();
    }
  }

  // A clip of the voice starts (true) or ends (false) on this context: it
  // wakes the context, which does not rest while it plays.
  hold(on) {
    this.held = on;
    if (on) {
      this.wakeContext();
    } else if (this.level === 0) {
      this.restLater();
    }
  }

  wakeContext() {
    clearTimeout(this.idleTimer);
    if (!this.resting || this.blocked) return;
    this.resting = false;
    this.context.resume();
    this.base = null;
    this.trace('speaker resumed');
  }

  restLater() {
    if (!this.idleMs) return;
    clearTimeout(this.idleTimer);
    this.idleTimer = setTimeout(() => {
      if (this.level !== 0 || this.blocked || this.held || !this.childWaited) return;
      this.resting = true;
      this.context.suspend();
      this.trace('speaker rests');
    }, this.idleMs);
  }

  audioTimeOf(gameMs) {
    const now = this.context.currentTime;
    if (!this.base) this.base = {game: gameMs, audio: now + this.lead};
    let at = this.base.audio + (gameMs - this.base.game) / 1000;
    if (at < now) {
      this.trace(`speaker late ${((now - at) * 1000).toFixed(1)}`);
      this.base.audio += now + this.lead - at;
      at = now + this.lead;
    }
    return at;
  }

  // The envelope from its level now to `to` (0 or 1) in the ramp's time, as
  // a smooth step of short straight pieces (which never overlap other
  // changes, unlike a value curve).
  ramp(at, to) {
    const gain = this.gain.gain;
    const curve = Speaker.smoothCurve(this.level * this.settings.amplitude,
                                      to * this.settings.amplitude);
    const step = this.settings.rampSeconds / (curve.length - 1);
    gain.cancelScheduledValues(at);
    gain.setValueAtTime(curve[0], at);
    for (let i = 1; i < curve.length; ++i) gain.linearRampToValueAtTime(curve[i], at + i * step);
    this.level = to;
  }

  // `hz` from game time `gameMs` on; 0 is silence.
  sound(hz, gameMs) {
    if (hz > 0) this.wakeContext();
    const at = this.audioTimeOf(gameMs);
    // A tone that starts as the ramp down ends (within half a sample: game
    // times in whole milliseconds meet it exactly, give or take rounding)
    // starts afresh, as the synthesiser's does once its ramp is at zero.
    const sounding = this.oscillator && at < this.stopAt - 0.5 / this.context.sampleRate;
    if (hz > 0) {
      if (!sounding) {
        // A fresh start begins a period, as the synthesiser's does.
        this.oscillator = this.context.createOscillator();
        this.oscillator.setPeriodicWave(this.wave);
        this.gain = this.context.createGain();
        this.gain.gain.value = 0;
        this.level = 0;
        this.oscillator.connect(this.gain).connect(this.input);
        this.oscillator.frequency.value = hz;
        this.oscillator.start(at);
      } else {
        this.oscillator.frequency.setValueAtTime(hz, at);
      }
      if (this.level < 1) this.ramp(at, 1);
      this.stopAt = Infinity;
      this.oscillator.stop(at + 3600);
      this.trace(`sounding ${hz} ${at.toFixed(6)}`);
    } else if (sounding) {
      this.ramp(at, 0);
      this.stopAt = at + this.settings.rampSeconds;
      this.oscillator.stop(this.stopAt + 0.001);
      this.trace(`sounding 0 ${at.toFixed(6)}`);
      this.restLater();
    }
  }

  // The speaker's sound for a list of changes [{hz, ms}], rendered offline
  // from game time changes[0].ms on: what the speaker plays, sample by
  // sample, with the same graph.
  static async renderOffline(settingsFor, changes, sampleRate, seconds) {
    const context = new OfflineAudioContext(1, Math.ceil(seconds * sampleRate), sampleRate);
    const speaker = new Speaker(context, settingsFor(sampleRate), {
      lead: 0,
      base: {game: changes[0].ms, audio: 0},
    });
    for (const change of changes) speaker.sound(change.hz, change.ms);
    const buffer = await context.startRendering();
    return buffer.getChannelData(0);
  }
}

// The synthesiser's settings for a sample rate, from the program
// (cuerpo_speaker_settings, host/web/speaker_settings.cpp).
export function speakerSettings(program, sampleRate) {
  const p = program._cuerpo_speaker_settings(sampleRate) / 8;
  const d = program.HEAPF64;
  const harmonics = new Float32Array(d[p + 2] + 1);
  for (let k = 1; k < harmonics.length; k += 2) harmonics[k] = 4 / (Math.PI * k);
  const section = (at) => ({
    feedforward: [d[at], d[at + 1], d[at + 2]],
    feedback: [1, d[at + 3], d[at + 4]],
  });
  return {
    amplitude: d[p],
    rampSeconds: d[p + 1],
    harmonics,
    highPass: {feedforward: [d[p + 3], -d[p + 3]], feedback: [1, -d[p + 3]]},
    lowPass: [section(p + 4), section(p + 9)],
  };
}
