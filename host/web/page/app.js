// The page around the game: loads the program and its pictures, shows the
// start screen, hands the browser's input to the machine, puts the
// machine's frames on the canvas, plays the speaker, speaks the game's
// lines and shows the end screen. One run is one instance of the program: "Jugar otra vez" starts a
// fresh one from the same compiled code and data.
import {AdultDoor} from './adult_door.js';
import {FullScreen, liesOn} from './full_screen.js';
import {GameVoice} from './game_voice.js';
import {showProgram, trace} from './hook.js';
import {listenToInput} from './input.js';
import {pageLanguage, picturePackOf} from './language.js';
import {kInflates, loadGame} from './loader.js';
import {showPageWords} from './page_words.js';
import {Recordings, browserIndexedDb} from './recordings.js';
import {Rests} from './rests.js';
import {Screen} from './screen.js';
import {openSettings} from './settings.js';
import {Speaker, speakerSettings} from './speaker.js';
import {PageVoice} from './speech.js';
import {watchTurning} from './turn.js';
import {Updates} from './updates.js';

const $ = (id) => document.getElementById(id);
document.documentElement.setAttribute('data-running', '');  // first_moments.js leaves the page to this
const stage = $('stage');
const playButton = $('play');
const covers = {start: $('start'), failed: $('load-failed'), end: $('end'), noPointer: $('no-pointer')};
const screen = new Screen(stage);
const fullScreen = new FullScreen(stage, $('full-screen'));
const speechButton = $('speech');
const adultDoor = $('adults');
// The adult's settings: stored where the browser keeps anything, in memory
// for this visit where it refuses (site data blocked), and the address's
// values first.
const settings = openSettings();
// The choices the machine itself reads (host/common/settings.cpp).
const kMachineChoices = ['pulsador', 'ritmo', 'sostener', 'rebote', 'esc', 'melodias'];
new AdultDoor(adultDoor);

// loading → ready (the start screen holds the run on its first picture) →
// playing → ended → starting (a new run) → playing ...; failed when the
// game could not be loaded.
let state = 'loading';
let loaded = null;    // the compiled program and its pictures, for every run
let program = null;   // the program of the current run
let held = false;     // the start screen holds the run
// The play button was tapped while loading, maybe before this module ran
// (the page's first moments, first_moments.js, keep that tap).
let startAsked = playButton.classList.contains('asked');
let touching = false;    // the player taps rather than clicks
let audio = null;
let speaker = null;
let childWaited = false;  // the game waits for an answer (speaker.js)
let attempt = 0;
let scanSwitches = 0;  // the switches the adult's choices name (0: no scanning)

const rests = new Rests(() => document.hidden || held || upright());
const updates = new Updates(() => {
  // A new version has taken over: before anyone started, show it at once.
  if ((state === 'loading' && !startAsked) || state === 'ready' || state === 'failed') location.reload();
});
const upright = watchTurning($('turn'), () => tellVisibility());

// The game's voice, and its switch's button where the browser speaks
// Spanish. Like the full-screen button, it lies on the black bars during a
// game, or shows only on the start and end screens where there are none.
function placeButtons() {
  const playing = state === 'playing';
  fullScreen.place(screen.place, playing);
  // The way to the adult page only on the start and end screens.
  // (The one-file game opened from disk has none beside it.)
  adultDoor.hidden = !(state === 'ready' || state === 'ended') || window.location.protocol === 'file:';
  if (!voice) return;  // still being made
  speechButton.setAttribute('aria-pressed', voice.on ? 'true' : 'false');
  speechButton.hidden = !voice.speaks;
  if (!speechButton.hidden) speechButton.hidden = playing && liesOn(speechButton, screen.place);
}

// The language played, chosen once as the page opens (language.js).
const language = pageLanguage(settings);
showPageWords(document, language.code);

// Each line from the first source that has it: a recording on the device,
// the site's pack, the device's voice, the game's own (game_voice.js).
let voice = null;
voice = new GameVoice({
  device: new PageVoice({
    synthesis: window.speechSynthesis,
    Utterance: window.SpeechSynthesisUtterance,
    settings,
    language: language.code,
    onChange: placeButtons,
  }),
  recordings: new Recordings(settings.kept ? browserIndexedDb() : null),
  settings,
  language: language.code,
  trace,
});
placeButtons();
// The switch changed on the adult page in another tab: the run follows.
settings.watch((name, elsewhere) => {
  if (elsewhere && name === 'voz' && program) program._cuerpo_speech_switch(voice.on ? 1 : 0);
  if (elsewhere) placeButtons();
});

function hasPointingDevice() {
  return !window.matchMedia('(any-pointer: none)').matches;
}

// What the machine calls (host/web/page.cpp).
const page = {
  putRows: (heap, rgba, begin, end) => screen.putRows(heap, rgba, begin, end),
  placeScreen(x, y, w, h) {
    screen.placeScreen(x, y, w, h);
    placeButtons();
  },
  setPointerPicture: (rgba, w, h) => screen.setPointerPicture(rgba, w, h),
  showPointer: (visible, x, y, w, h) => screen.showPointer(visible, x, y, w, h),
  sound(hz, gameMs) {
    if (speaker) speaker.sound(hz, gameMs);
  },
  gameWaitsForChild(waits) {
    childWaited = waits;
    if (speaker) speaker.gameWaitsForChild(waits);
  },
  say: (text) => voice.say(text),
  stopSaying: () => voice.stop(),
  lineSeconds: (text) => voice.lineSeconds(text),
  speechOn: () => voice.on,
  language: () => language.code,
  speechSwitched(on) {
    voice.on = on;
  },
  trace,
  graphics: (on) => screen.graphics(on),
  text: (s) => screen.addText(s),
  clearText: () => screen.clearText(),
  hasPointingDevice,
  // The adult's choices of scanning, Esc and the tunes (host/common/
  // settings.cpp reads them), as an address's query: this device's, the
  // address's over them.
  settings: () => {
    const query = new URLSearchParams();
    for (const name of kMachineChoices) {
      const value = settings.get(name);
      if (value !== null) query.set(name, value);
    }
    return query.toString();
  },
  // "m" in the game: the tunes stay as the child left them, next visit too.
  tunesSwitched: (on) => settings.setFlag('melodias', on),
  holdsAtStart: () => held,
  ended(code) {
    state = 'ended';
    trace(`ended ${code}`);
    updates.check();
    if (!hasPointingDevice() && !scanSwitches) {
      covers.noPointer.hidden = false;
      return;
    }
    screen.keepLastPicture();
    covers.end.hidden = false;
    placeButtons();
    $('again').focus();
  },
  rest: (ms) => rests.rest(ms),
};

// A new instance of the program, from the compiled code; rejects when the
// code and the page do not fit together.
function createProgram() {
  return new Promise((resolve, reject) => {
    loaded.createCuerpo({
      noInitialRun: true,
      page,
      pictureFiles: loaded.pictures,  // read by the machine (host/web/page.cpp)
      instantiateWasm(imports, done) {
        WebAssembly.instantiate(loaded.wasm, imports).then((i) => done(i, loaded.wasm), reject);
        return {};
      },
      onAbort: reject,
      print: (s) => trace(`stdout ${s}`),
      printErr: (s) => console.warn(s),
    }).then(resolve, reject);
  }).then((p) => {
    showProgram(p);
    return p;
  });
}

// The screen's place is worked out in CSS pixels: on a phone or tablet
// (two or three device pixels to one) it then fills the page, where whole
// multiples of device pixels would leave wide bars.
function layout() {
  if (program) program._cuerpo_resize(stage.clientWidth, stage.clientHeight);
  placeButtons();
}

// The game cannot be seen in a hidden tab or on a phone held upright: its
// clock stands still and its speaker is quiet.
function tellVisibility() {
  const covered = document.hidden || upright();
  if (speaker) speaker.block(covered);
  if (covered) voice.stop();
  if (program) {
    program._cuerpo_visibility(covered ? 1 : 0);
    rests.wake();
  }
}

// Runs the program; held, it stops on its first picture (the start
// screen's) until begin() lets it go on.
function run(hold) {
  held = hold;
  screen.hideText();
  if (speaker) speaker.restart();
  program.callMain([]);
  layout();
  tellVisibility();
}

// Sound only after a gesture: the first tap makes the audio context.
function wakeAudio() {
  const AudioContext = window.AudioContext || window.webkitAudioContext;
  if (!audio && AudioContext) audio = new AudioContext({latencyHint: 'interactive'});
  if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
}

function startSpeaker() {
  if (!audio || speaker) return;
  speaker = new Speaker(audio, speakerSettings(program, audio.sampleRate), {trace, childWaited});
  voice.attach(audio, speaker);
  speaker.tryResting();
}

function begin() {
  wakeAudio();
  if (state === 'loading') {
    startAsked = true;  // the game starts as soon as it can
    playButton.classList.add('asked');
    return;
  }
  if (state !== 'ready') return;
  state = 'playing';
  covers.start.hidden = true;
  voice.unlock();  // some browsers speak only after a first utterance in a gesture
  trace('begin');
  held = false;
  startSpeaker();
  program._cuerpo_touching(touching ? 1 : 0);
  program._cuerpo_hold(0);
  rests.wake();
  layout();
  updates.check();
}

function again() {
  if (state !== 'ended') return;
  state = 'starting';
  if (updates.newVersion) {
    location.reload();  // the new version's start screen
    return;
  }
  wakeAudio();
  covers.end.hidden = true;
  placeButtons();
  program = null;
  createProgram().then((p) => {
    program = p;
    state = 'playing';
    trace('again');
    run(false);
    program._cuerpo_touching(touching ? 1 : 0);
  }, failed);
}

function showProgress(fraction) {
  playButton.classList.toggle('sized', fraction !== null);
  if (fraction !== null) playButton.style.setProperty('--loaded', fraction.toFixed(3));
}

async function load() {
  state = 'loading';
  trace('loading');
  trace(`language ${language.code}`);
  if (language.complaint) {
    trace(`language refused: ${language.complaint}`);
    console.warn(`cuerpo: ${language.complaint}`);
  }
  covers.failed.hidden = true;
  covers.start.hidden = false;
  playButton.classList.add('loading');
  try {
    loaded = await loadGame(showProgress, attempt++, language.code);
    // A browser that keeps no site data keeps no offline copy either (and
    // Firefox reports the refused registration as the page's error).
    if (settings.kept) updates.register();
    // The voice's clips, after the game's own files; then the language's
    // files the page fetched are kept for offline play.
    voice.load().then(() => {
      placeButtons();
      if (settings.kept) updates.keep([picturePackOf(language.code, kInflates), voice.ownPack].filter((n) => n));
    });
    program = await createProgram();
    scanSwitches = program._cuerpo_scan_switches();
    layout();
    if (!hasPointingDevice() && !scanSwitches) {
      // The game says so itself on its text screen, in Spanish.
      covers.start.hidden = true;
      state = 'playing';
      run(false);
      return;
    }
    run(true);
  } catch (e) {
    failed(e);
    return;
  }
  state = 'ready';
  playButton.classList.remove('loading', 'asked');
  playButton.removeAttribute('aria-busy');
  trace('start screen');
  placeButtons();
  if (startAsked) begin();
}

function failed(e) {
  state = 'failed';
  startAsked = false;
  program = null;
  trace(`load failed ${e}`);
  console.error(e);
  covers.start.hidden = true;
  covers.end.hidden = true;
  covers.failed.hidden = false;
  $('retry').focus();
}

listenToInput(stage, {
  program: () => (state === 'playing' && !upright() ? program : null),
  wake: () => rests.wake(),
  pressed: () => speaker && speaker.expectSound(),
  toggleFullScreen: () => fullScreen.toggle(),
});
// Each cover listens once for its whole area, button included: one tap is
// one start.
covers.start.addEventListener('pointerdown', (event) => {
  touching = event.pointerType !== 'mouse';
});
covers.end.addEventListener('pointerdown', (event) => {
  touching = event.pointerType !== 'mouse';
});
covers.start.addEventListener('click', begin);
covers.end.addEventListener('click', again);
// While scanning, the switch (Space or Enter) starts a run on the start
// screen and on the end screen ("Jugar otra vez"), as a tap does.
window.addEventListener('keydown', (event) => {
  if (!scanSwitches || event.repeat || (event.key !== ' ' && event.key !== 'Enter')) return;
  if (state !== 'ready' && state !== 'loading' && state !== 'ended') return;
  event.preventDefault();
  if (state === 'ended') {
    again();
  } else {
    begin();
  }
});
// The speech button: the setting is kept, and the run's machine told.
speechButton.addEventListener('click', () => {
  const on = !voice.on;
  voice.on = on;
  if (!on) voice.stop();
  if (program) program._cuerpo_speech_switch(on ? 1 : 0);
  speechButton.blur();  // keys go to the game, not to the button
});
$('retry').addEventListener('click', () => {
  if (state === 'failed') load();
});
document.addEventListener('visibilitychange', tellVisibility);
window.addEventListener('resize', layout);

// The page's first moments may have failed already (its style did not
// come): their "Reintentar" loads the page again.
if (covers.failed.hidden) load();
