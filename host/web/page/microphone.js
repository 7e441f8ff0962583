// Recording from the microphone on the adult page: getUserMedia, the raw
// samples through an AudioWorklet (recorder_worklet.js), a level while it
// records, and the result as 24000 Hz samples (resampled by the browser's
// own offline rendering). Every refusal is the key of one sentence of the
// adult page's texts (adult_texts.js), shown in the page's language.
export const kClipRate = 24000;
export const kMaxSeconds = 10;

export class RecordingError extends Error {}

// Why this browser cannot record at all, or null.
export function cannotRecord(win = window) {
  if (!win.isSecureContext) return 'needsHttps';
  const AudioContext = win.AudioContext || win.webkitAudioContext;
  if (!win.navigator.mediaDevices || !win.navigator.mediaDevices.getUserMedia || !AudioContext ||
      typeof win.AudioWorkletNode !== 'function') {
    return 'cannotRecordHere';
  }
  return null;
}

function refusal(e) {
  const name = e && e.name;
  if (name === 'NotAllowedError' || name === 'SecurityError' || name === 'PermissionDeniedError') {
    return 'micDenied';
  }
  if (name === 'NotFoundError' || name === 'OverconstrainedError' || name === 'DevicesNotFoundError') {
    return 'noMic';
  }
  if (name === 'NotReadableError' || name === 'AbortError') {
    return 'micBusy';
  }
  return 'recordFailed';
}

export class Microphone {
  // `onLevel(peak)`: the loudest sample of each block, 0 to 1.
  constructor({onLevel = () => {}} = {}) {
    this.onLevel = onLevel;
    this.context = null;
    this.stream = null;
    this.node = null;
    this.blocks = [];
    this.timer = null;
    this.stopped = null;
  }

  // Starts recording; rejects with a RecordingError whose message says why
  // it cannot. Recording stops by itself after kMaxSeconds.
  async start() {
    const reason = cannotRecord();
    if (reason) throw new RecordingError(reason);
    try {
      this.stream = await navigator.mediaDevices.getUserMedia({
        audio: {echoCancellation: false, noiseSuppression: false, autoGainControl: false, channelCount: 1},
      });
    } catch (e) {
      throw new RecordingError(refusal(e));
    }
    try {
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      this.context = new AudioContext();
      await this.context.audioWorklet.addModule('recorder_worklet.js');
      const source = this.context.createMediaStreamSource(this.stream);
      this.node = new AudioWorkletNode(this.context, 'cuerpo-recorder', {numberOfInputs: 1, numberOfOutputs: 0});
      this.node.port.onmessage = (event) => {
        const block = event.data;
        this.blocks.push(block);
        let peak = 0;
        for (const s of block) peak = Math.max(peak, Math.abs(s));
        this.onLevel(peak);
      };
      source.connect(this.node);
      await this.context.resume();
    } catch (e) {
      this.release();
      throw new RecordingError('cannotRecordHere');
    }
    this.stopped = new Promise((resolve) => {
      this.finish = resolve;
    });
    this.timer = setTimeout(() => this.stop(), kMaxSeconds * 1000);
  }

  // Stops; gives the samples at kClipRate.
  async stop() {
    if (!this.context) return this.stopped ? this.stopped : new Float32Array(0);
    clearTimeout(this.timer);
    const rate = this.context.sampleRate;
    this.release();
    const length = this.blocks.reduce((sum, b) => sum + b.length, 0);
    const samples = new Float32Array(length);
    let at = 0;
    for (const b of this.blocks) {
      samples.set(b, at);
      at += b.length;
    }
    this.blocks = [];
    const result = await resample(samples, rate, kClipRate);
    if (this.finish) this.finish(result);
    return result;
  }

  get recording() {
    return this.context !== null;
  }

  release() {
    if (this.stream) for (const track of this.stream.getTracks()) track.stop();
    if (this.node) this.node.port.onmessage = null;
    if (this.context) this.context.close().catch(() => {});
    this.stream = null;
    this.node = null;
    this.context = null;
  }
}

// `samples` at `from` Hz as samples at `to` Hz, by the browser's offline
// rendering (its own resampler).
export async function resample(samples, from, to) {
  if (samples.length === 0) return samples;
  if (from === to) return samples;
  const Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  const length = Math.ceil((samples.length * to) / from);
  const context = new Offline(1, length, to);
  const buffer = context.createBuffer(1, samples.length, from);
  buffer.getChannelData(0).set(samples);
  const source = context.createBufferSource();
  source.buffer = buffer;
  source.connect(context.destination);
  source.start();
  const rendered = await context.startRendering();
  return rendered.getChannelData(0).slice();
}
