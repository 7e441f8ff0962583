// The tests' view of the game's page, put into index.html ahead of the
// page's own scripts by the test server (serve.mjs, inject). It runs first
// in every engine and sets up what the page looks for (host/web/page/hook.js):
// window.cuerpoTestHook, to which the page hands its trace lines and each
// run's program. For the tests it keeps window.cuerpo:
//   trace       "<nanoseconds> <what>" lines
//   running     a run is on (from its start to its end)
//   pictureFile(name)  a picture's bytes as the program reads them
//   replacePicture(name, bytes)  puts other bytes in its place, as a
//               teacher's own picture (for the pictures the game reads later)
//   warnings    the lines the page wrote as console warnings
//   renderSpeaker(changes, sampleRate, seconds)  the speaker's graph offline
// and on window.cuerpoTestHook, which the page never replaces:
//   tones       each tone the page started: {asked, at, heard} (page ms, audio s,
//               page ms when its first sample reaches the output)
//   paints      each picture put on the screen's canvas: {put, painted} (page ms
//               when put, and when the frame that shows it was drawn)
(() => {
  const trace = [];
  let program = null;
  let running = false;
  const warnings = [];

  const tones = [];
  const paints = [];
  window.cuerpoTestHook = {
    tones,
    paints,
    line(what) {
      trace.push(`${Math.round(performance.now() * 1e6)} ${what}`);
      if (trace.length > 40000) trace.splice(0, 20000);
      if (what === 'begin' || what === 'again') running = true;
      if (what.startsWith('ended')) running = false;
    },
    program(p) {
      program = p;
    },
  };

  window.cuerpo = {
    trace,
    get running() {
      return running;
    },
    pictureFile(name) {
      return Array.from(program.pictureFiles.get(name));
    },
    replacePicture(name, bytes) {
      program.pictureFiles.set(name, Uint8Array.from(bytes));
    },
    warnings,
    async renderSpeaker(changes, sampleRate, seconds) {
      const {Speaker, speakerSettings} = await import(new URL('speaker.js', document.baseURI).href);
      return Speaker.renderOffline((rate) => speakerSettings(program, rate), changes, sampleRate, seconds);
    },
  };

  // When a tone is heard: the audio clock's time of its start, on the page's
  // clock once the context runs there (the output's own time stamp where the
  // engine gives one).
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (when = 0, ...rest) {
    const context = this.context;
    if (typeof OfflineAudioContext === 'undefined' || !(context instanceof OfflineAudioContext)) {
      const tone = {asked: performance.now(), at: when, heard: null};
      tones.push(tone);
      const look = () => {
        if (context.state !== 'running' || context.currentTime < tone.at - 0.005) {
          setTimeout(look, 1);
          return;
        }
        // The output's own time stamp, where it is on the page's clock
        // (WebKitGTK's is not: it runs seconds ahead).
        const now = performance.now();
        const stamp = context.getOutputTimestamp ? context.getOutputTimestamp() : null;
        if (stamp && stamp.performanceTime > 0 && Math.abs(stamp.performanceTime - now) < 500) {
          tone.heard = stamp.performanceTime + (tone.at - stamp.contextTime) * 1000;
        } else {
          tone.heard = now + (tone.at - context.currentTime + (context.outputLatency || 0)) * 1000;
        }
        tone.latency = {base: context.baseLatency, output: context.outputLatency};
      };
      look();
    }
    return start.call(this, when, ...rest);
  };

  const warn = console.warn;
  console.warn = (...args) => {
    warnings.push(args.join(' '));
    warn.apply(console, args);
  };

  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    if (this.canvas.id !== 'screen') return;
    const paint = {put: performance.now(), painted: null};
    paints.push(paint);
    requestAnimationFrame((at) => {
      paint.painted = at;
    });
  };
})();
