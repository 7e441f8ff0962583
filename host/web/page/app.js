'use strict';
// The page around the game: loads the program and its pictures, shows the
// start screen, turns the browser's events into the machine's input,
// puts the machine's frames on the canvas, plays the speaker and shows the
// end screen. One run is one instance of the program: "Jugar otra vez"
// starts a fresh one from the same compiled code and data.
(() => {
  const $ = (id) => document.getElementById(id);
  const stage = $('stage');
  const screenCanvas = $('screen');
  const screenContext = screenCanvas.getContext('2d', {alpha: false});
  const pointerCanvas = $('pointer');
  const textScreen = $('text-screen');
  const startCover = $('start');
  const endCover = $('end');
  const noPointerCover = $('no-pointer');
  const fullScreenButton = $('full-screen');
  const speechButton = $('speech');
  const endPicture = $('end-picture');

  // The trace the tests and the benchmark read: "<nanoseconds> <what>".
  const trace = [];
  function traceLine(what) {
    trace.push(`${Math.round(performance.now() * 1e6)} ${what}`);
    if (trace.length > 40000) trace.splice(0, 20000);
  }

  // Fetched and compiled once, at the page's opening, for every run.
  const compiled = (async () => {
    const response = fetch('cuerpo.wasm');
    try {
      return await WebAssembly.compileStreaming(response);
    } catch (e) {
      // A server that does not say application/wasm.
      return WebAssembly.compile(await (await fetch('cuerpo.wasm')).arrayBuffer());
    }
  })();
  const pictures = fetch('cuerpo.pack').then((r) => {
    if (!r.ok) throw new Error(`cuerpo.pack: ${r.status}`);
    return r.arrayBuffer();
  }).then(unpackPictures);

  // The pictures' file (host/web/pack_pictures.mjs): the files' names and
  // sizes, then their bytes in interleaved slices. Gives [name, bytes].
  function unpackPictures(buffer) {
    const view = new DataView(buffer);
    const magic = String.fromCharCode(...new Uint8Array(buffer, 0, 8));
    if (magic !== 'CUERPOPK') throw new Error('cuerpo.pack: not a picture pack');
    const slice = view.getUint32(8, true);
    const count = view.getUint32(12, true);
    let at = 16;
    const files = [];
    for (let i = 0; i < count; ++i) {
      const length = view.getUint8(at++);
      const name = String.fromCharCode(...new Uint8Array(buffer, at, length));
      at += length;
      files.push({name, bytes: new Uint8Array(view.getUint32(at, true))});
      at += 4;
    }
    const bytes = new Uint8Array(buffer);
    const longest = Math.max(...files.map((f) => f.bytes.length));
    for (let offset = 0; offset < longest; offset += slice) {
      for (const f of files) {
        const n = Math.min(slice, f.bytes.length - offset);
        if (n <= 0) continue;
        f.bytes.set(bytes.subarray(at, at + n), offset);
        at += n;
      }
    }
    if (at !== buffer.byteLength) throw new Error('cuerpo.pack: its length does not add up');
    return files.map((f) => [f.name, f.bytes]);
  }

  // The game's voice (speech.js) and its switch's button, shown where the
  // browser speaks Spanish.
  let voice = null;
  function showSpeechSwitch() {
    speechButton.hidden = !voice || !voice.speaks;
    speechButton.setAttribute('aria-pressed', voice && voice.on ? 'true' : 'false');
  }
  const voiceReady = import('./speech.js').then(({PageVoice}) => {
    voice = new PageVoice({
      synthesis: window.speechSynthesis,
      Utterance: window.SpeechSynthesisUtterance,
      storage: window.localStorage,
      onChange: showSpeechSwitch,
    });
    showSpeechSwitch();
  }, (e) => console.warn('speech:', e));

  let instance = null;  // the program of the current run
  let running = false;  // input goes to the game
  let held = false;     // the start screen holds the game on its first picture
  let audio = null;
  let speaker = null;
  let place = {x: 0, y: 0, w: 640, h: 480};  // the screen in CSS pixels

  // The resting read's wake-up, if the game is resting.
  let wakeRest = null;
  let restTimer = 0;
  // Timers set from a timer are held to 4 ms at least after a few in a
  // row; a message in between starts every rest afresh.
  const restChannel = new MessageChannel();
  let restMs = 0;
  restChannel.port1.onmessage = () => {
    if (wakeRest && !document.hidden && !held) restTimer = setTimeout(wake, restMs);
  };
  const kShortestTimer = 4;  // ms: what a timer set from a timer may be held to
  function wake() {
    clearTimeout(restTimer);
    const resume = wakeRest;
    wakeRest = null;
    if (resume) resume();
  }

  function hasPointingDevice() {
    return !window.matchMedia('(any-pointer: none)').matches;
  }

  // What the machine calls (host/web/page.cpp).
  const page = {
    putRows(heap, rgba, begin, end) {
      const bytes = new Uint8ClampedArray(heap.buffer, rgba + begin * 2560, (end - begin) * 2560);
      screenContext.putImageData(new ImageData(bytes, 640, end - begin), 0, begin);
    },
    placeScreen(x, y, w, h) {
      place = {x, y, w, h};
      for (const canvas of [screenCanvas, endPicture]) {
        canvas.style.left = `${x}px`;
        canvas.style.top = `${y}px`;
        canvas.style.width = `${w}px`;
        canvas.style.height = `${h}px`;
      }
    },
    setPointerPicture(rgba, w, h) {
      const bytes = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, w * h * 4);
      pointerCanvas.getContext('2d').putImageData(new ImageData(bytes, w, h), 0, 0);
    },
    showPointer(visible, x, y, w, h) {
      pointerCanvas.style.display = visible ? 'block' : 'none';
      if (!visible) return;
      pointerCanvas.style.left = `${x}px`;
      pointerCanvas.style.top = `${y}px`;
      pointerCanvas.style.width = `${w}px`;
      pointerCanvas.style.height = `${h}px`;
    },
    sound(hz, gameMs) {
      if (speaker) speaker.sound(hz, gameMs);
    },
    say(text) {
      if (voice) voice.say(text);
    },
    stopSaying() {
      if (voice) voice.stop();
    },
    speechOn: () => !voice || voice.on,
    speechSwitched(on) {
      if (voice) voice.on = on;
    },
    trace: traceLine,
    graphics(on) {
      screenCanvas.hidden = !on;
      if (!on) pointerCanvas.style.display = 'none';
    },
    text(s) {
      textScreen.textContent += s;
      textScreen.hidden = false;
    },
    clearText() {
      textScreen.textContent = '';
    },
    hasPointingDevice,
    holdsAtStart: () => held,
    ended(code) {
      running = false;
      traceLine(`ended ${code}`);
      if (!hasPointingDevice()) {
        noPointerCover.hidden = false;
        return;
      }
      const picture = endPicture.getContext('2d');
      picture.drawImage(screenCanvas, 0, 0);
      textScreen.hidden = true;
      endCover.hidden = false;
      $('again').focus();
    },
    rest(ms) {
      return new Promise((resolve) => {
        wakeRest = resolve;
        restMs = Math.ceil(ms);
        if (document.hidden || held) return;  // the tab's being shown, the tap wake it
        if (restMs < kShortestTimer) {
          restChannel.port2.postMessage(0);
        } else {
          restTimer = setTimeout(wake, restMs);
        }
      });
    },
  };

  async function createInstance() {
    const [wasm, data] = await Promise.all([compiled, pictures, voiceReady]);
    return createCuerpo({
      noInitialRun: true,
      page,
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(wasm, imports).then((i) => done(i, wasm));
        return {};
      },
      // The pictures go into the program's current folder, where it looks.
      preRun: [(module) => {
        for (const [name, bytes] of data) module.FS.writeFile(name, bytes);
      }],
      print: (s) => traceLine(`stdout ${s}`),
      printErr: (s) => console.warn(s),
    });
  }

  // The screen's place is worked out in CSS pixels: on a phone or tablet
  // (two or three device pixels to one) it then fills the page, where whole
  // multiples of device pixels would leave wide bars.
  function layout() {
    if (instance) instance._cuerpo_resize(stage.clientWidth, stage.clientHeight);
  }

  // The synthesiser's settings for a sample rate, from the program.
  function speakerSettings(module, sampleRate) {
    const p = module._cuerpo_speaker_settings(sampleRate) / 8;
    const d = module.HEAPF64;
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

  // Runs the program; held, it stops on its first picture (the start
  // screen's) until begin() lets it go on.
  function run(hold) {
    held = hold;
    running = !hold;
    textScreen.textContent = '';
    textScreen.hidden = true;
    if (speaker) speaker.restart();
    instance.callMain([]);
    layout();
    if (document.hidden) instance._cuerpo_visibility(1);
  }

  function begin() {
    if (!held || !instance) return;
    if (!audio) {
      // Sound only after a gesture: this tap makes the audio context.
      const AudioContext = window.AudioContext || window.webkitAudioContext;
      if (AudioContext) {
        audio = new AudioContext({latencyHint: 'interactive'});
        speaker = new Speaker(audio, speakerSettings(instance, audio.sampleRate), {trace: traceLine});
      }
    }
    if (audio && audio.state === 'suspended') audio.resume();
    if (voice) voice.unlock();
    startCover.hidden = true;
    traceLine('begin');
    held = false;
    running = true;
    instance._cuerpo_hold(0);
    wake();
  }

  async function again() {
    if (running) return;
    endCover.hidden = true;
    instance = null;
    instance = await createInstance();
    traceLine('again');
    run(false);
  }

  // Pointer Events: mouse, touch and pen alike; the first finger is the
  // pointer. The browser's compatibility mouse events after a touch are not
  // listened to, so one tap is one press.
  const kButtonBits = [1, 4, 2];  // main, middle (wheel), secondary
  function pointerTo(change, event, bit) {
    if (!running || !event.isPrimary) return;
    instance._cuerpo_pointer(change, event.clientX, event.clientY, bit,
                             event.pointerType === 'mouse' ? 0 : 1);
    wake();
  }
  function bitOf(event) {
    return event.pointerType === 'mouse' ? kButtonBits[event.button] || 0 : 1;
  }
  stage.addEventListener('pointerdown', (event) => {
    if (!running || event.target === fullScreenButton || event.target === speechButton) return;
    event.preventDefault();
    if (event.pointerType !== 'mouse') stage.setPointerCapture(event.pointerId);
    pointerTo(1, event, bitOf(event));
  });
  stage.addEventListener('pointermove', (event) => pointerTo(0, event, 0));
  stage.addEventListener('pointerup', (event) => pointerTo(2, event, bitOf(event)));
  stage.addEventListener('pointercancel', (event) => pointerTo(2, event, bitOf(event)));
  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  // The keys as the desktop takes them (the shared key table): characters,
  // and the extended keys as their scan codes. Ctrl and Cmd combinations,
  // Alt combinations but Alt+Enter (full screen, as on the desktop) and the
  // function keys are the browser's: reload, its own full screen, closing.
  window.addEventListener('keydown', (event) => {
    if (!running || event.isComposing) return;
    if (event.ctrlKey || event.metaKey || /^F\d+$/.test(event.key)) return;
    if (event.altKey && event.key !== 'Enter') return;
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
                      (event.getModifierState('NumLock') ? 8 : 0) | (event.repeat ? 16 : 0);
    const taken = instance.ccall('cuerpo_key_down', 'number', ['string', 'string', 'number'],
                                 [event.key, event.code, modifiers]);
    if (taken === 2) toggleFullScreen();
    // The character the key types follows as text, as typed text follows a
    // key on the desktop; the key table keeps a key from coming twice.
    const typed = !event.altKey && [...event.key].length === 1;
    if (typed) instance.ccall('cuerpo_text_typed', null, ['string'], [event.key]);
    if (taken || typed) {
      event.preventDefault();
      wake();
    }
  });

  document.addEventListener('visibilitychange', () => {
    if (speaker) speaker.block(document.hidden);
    if (voice && document.hidden) voice.stop();
    if (running) {
      instance._cuerpo_visibility(document.hidden ? 1 : 0);
      wake();
    }
  });

  window.addEventListener('resize', layout);

  // Full screen where the browser allows it; landscape when it goes there.
  if (!document.fullscreenEnabled) fullScreenButton.hidden = true;
  function toggleFullScreen() {
    if (!document.fullscreenEnabled) return;
    if (document.fullscreenElement) {
      document.exitFullscreen();
      return;
    }
    stage.requestFullscreen({navigationUI: 'hide'}).then(() => {
      if (screen.orientation && screen.orientation.lock) {
        screen.orientation.lock('landscape').catch(() => {});
      }
    }, () => {});
  }
  fullScreenButton.addEventListener('click', toggleFullScreen);

  // The speech button: the setting is kept, and the machine of a run told.
  speechButton.addEventListener('click', () => {
    if (!voice) return;
    const on = !voice.on;
    voice.on = on;
    if (!on) voice.stop();
    if (instance) instance._cuerpo_speech_switch(on ? 1 : 0);
    speechButton.blur();  // keys go to the game, not to the button
  });

  $('play').addEventListener('click', begin);
  startCover.addEventListener('click', begin);
  $('again').addEventListener('click', again);
  endCover.addEventListener('click', again);

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('service worker:', e));
  }

  // For tests and the benchmark: the trace, and the speaker's graph
  // rendered offline.
  window.cuerpo = {
    trace,
    get running() {
      return running;
    },
    // A picture file as the program opens it.
    pictureFile(name) {
      return Array.from(instance.FS.readFile(name));
    },
    renderSpeaker(changes, sampleRate, seconds) {
      return Speaker.renderOffline((rate) => speakerSettings(instance, rate), changes, sampleRate,
                                   seconds);
    },
  };

  createInstance().then((module) => {
    instance = module;
    layout();
    if (!hasPointingDevice()) {
      // The game says so itself on its text screen, in Spanish.
      startCover.hidden = true;
      run(false);
      return;
    }
    run(true);
    traceLine('start screen');
  }, (e) => {
    traceLine(`load failed ${e}`);
    console.error(e);
  });
})();
