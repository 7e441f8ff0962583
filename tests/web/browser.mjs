// The three engines the browser tests run in, each the Debian package,
// started the same way for the tests and the benchmark: Chromium (headless,
// puppeteer-core over CDP), Firefox ESR (puppeteer-core over WebDriver BiDi,
// with a window on a private X server: headless Firefox reports no
// pointing device) and WebKitGTK (its WebDriver, webdriver.mjs, under a
// private X server). And the page's hook for tests: every read of the
// page's insides (its trace, whether a run is on, a picture file, the
// speaker rendered offline) goes through the helpers at the end.
import {existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import puppeteer from 'puppeteer-core';

import {Unsupported, kMiniBrowser, kWebKitWebDriver, launchWebKit} from './webdriver.mjs';
import {startXvfb} from './x_server.mjs';

export {Unsupported};
export const kChromium = process.env.CUERPO_CHROMIUM || '/usr/bin/chromium';
export const kFirefox = process.env.CUERPO_FIREFOX || '/usr/bin/firefox-esr';

// Per engine: its name in the output, the programs it needs (and the
// Debian package that has them), what it cannot do (a reason for each
// skipped case), and the test scripts its pages need from the test server.
export const kEngines = {
  chromium: {name: 'Chromium', programs: [kChromium], packages: 'chromium', cannot: {}},
  firefox: {name: 'Firefox ESR', programs: [kFirefox, '/usr/bin/Xvfb'], packages: 'firefox-esr xvfb', cannot: {}},
  webkit: {
    name: 'WebKitGTK',
    programs: [kWebKitWebDriver, kMiniBrowser, '/usr/bin/Xvfb'],
    packages: 'webkit2gtk-driver xvfb',
    cannot: {touch: 'WebKitGTK\'s WebDriver sends touch actions as mouse events (no touch input)'},
  },
};

// The engine's programs that are not installed.
export function missingPrograms(engine) {
  return kEngines[engine].programs.filter((p) => !existsSync(p));
}

// The test server's scripts (serve.mjs, `inject`) a page of `engine`
// needs for what the case asks: the page's errors kept where the driver
// does not report them, and no pointing device where the engine cannot be
// started without one.
export function injectionsFor(engine, {pointer = true} = {}) {
  if (engine !== 'webkit') return [];
  return ['inject/page_errors.js', ...(pointer ? [] : ['inject/no_pointer.js'])];
}

// `pointer`: whether the engine tells the page of a pointing device. In
// Chromium a setting says so (headless, it has none of its own); Firefox
// has one with a window and preferences to say it has none; WebKitGTK's
// display always has one (the page is told otherwise by injectionsFor).
// `siteData`: false starts a browser that refuses every site's data
// (cookies and storage blocked, as a school's policy may). `microphone`:
// a WAV file a fake microphone plays in a loop (Chromium; Firefox's fake
// one plays a tone of its own), or 'denied' for a browser that refuses
// every page the microphone. `audible`: Chromium's sound goes to the sound
// server (puppeteer mutes it otherwise); the other engines always play.
export async function launch({engine = 'chromium', pointer = true, siteData = true, microphone = null,
  audible = false} = {}) {
  if (engine === 'chromium') return launchChromium(pointer, siteData, microphone, audible);
  const x = await startXvfb();
  try {
    const browser = engine === 'firefox' ? await launchFirefox(x.display, pointer, siteData, microphone)
                                         : await launchWebKit({display: x.display});
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      await x.close();
    };
    return browser;
  } catch (e) {
    await x.close();
    throw e;
  }
}

// Chromium's profile that blocks every site's data: its content setting
// for cookies, which covers localStorage and IndexedDB.
function blockingProfile() {
  const dir = mkdtempSync(join(tmpdir(), 'cuerpo-profile-'));
  mkdirSync(join(dir, 'Default'));
  writeFileSync(join(dir, 'Default', 'Preferences'),
                JSON.stringify({profile: {default_content_setting_values: {cookies: 2}}}));
  return dir;
}

async function launchChromium(pointer, siteData, microphone, audible) {
  const profile = siteData ? null : blockingProfile();
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    ...(audible ? {ignoreDefaultArgs: ['--mute-audio']} : {}),
    ...(profile ? {userDataDir: profile} : {}),
    headless: true,
    args: [
      '--no-sandbox',  // CI runs as root
      '--autoplay-policy=no-user-gesture-required',
      // A microphone there, but refused: the fake device, and no prompt
      // answered yes.
      ...(microphone === 'denied' ? ['--deny-permission-prompts', '--use-fake-device-for-media-stream']
                                  : ['--use-fake-ui-for-media-stream']),
      ...(microphone && microphone !== 'denied'
              ? ['--use-fake-device-for-media-stream', `--use-file-for-fake-audio-capture=${microphone}`]
              : []),
      pointer ? '--blink-settings=primaryPointerType=4,availablePointerTypes=4'
              : '--blink-settings=primaryPointerType=1,availablePointerTypes=1',
    ],
  });
  if (profile) {
    const close = browser.close.bind(browser);
    browser.close = async () => {
      await close();
      rmSync(profile, {recursive: true, force: true});
    };
  }
  return browser;
}

function launchFirefox(display, pointer, siteData, microphone) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: kFirefox,
    headless: false,
    // Firefox speaks through speech-dispatcher: pointed at nothing, no test
    // starts a speech server that outlives it (the speech cases listen to a
    // stand-in, inject/speech_stand_in.js).
    env: {...process.env, DISPLAY: display, SPEECHD_ADDRESS: 'unix_socket:/nonexistent/speechd.sock',
          SPEECHD_CMD: '/nonexistent/speech-dispatcher'},
    // No pointing device: what the pointer media queries answer.
    // No site data: cookies and storage blocked for every site.
    extraPrefsFirefox: {
      ...(pointer ? {} : {'ui.allPointerCapabilities': 0, 'ui.primaryPointerCapabilities': 0}),
      ...(siteData ? {} : {'network.cookie.cookieBehavior': 2}),
      ...(microphone === 'denied' ? {'permissions.default.microphone': 2} : {}),
      ...(microphone && microphone !== 'denied'
              ? {'media.navigator.streams.fake': true, 'media.navigator.permission.disabled': true}
              : {}),
    },
  });
}

// The page's errors (uncaught exceptions, unhandled rejections) from now
// on; gives a function that returns them all so far.
export function collectErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  return async () => {
    if (page.readErrors) await page.readErrors();
    return errors;
  };
}

// ---- The page's hook for tests ---------------------------------------------

// The page's trace lines, split: {ns, what}.
export async function traceOf(page) {
  const lines = await page.evaluate(() => window.cuerpo ? window.cuerpo.trace.slice() : []);
  return lines.map((line) => {
    const space = line.indexOf(' ');
    return {ns: Number(line.slice(0, space)), what: line.slice(space + 1)};
  });
}

// Waits until a trace line satisfies `test`, returns it.
export async function waitForTrace(page, test, timeoutMs = 15000, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const lines = await traceOf(page);
    const hit = lines.slice(from).find(test);
    if (hit) return hit;
    if (Date.now() > end) {
      throw new Error(`trace line not seen; last lines:\n${lines.slice(-15).map((l) => l.what).join('\n')}`);
    }
    await new Promise((r) => setTimeout(r, 20));
  }
}

// Whether the page's hook is there (the page is the game's, loaded).
export function hasHook(page) {
  return page.evaluate(() => !!window.cuerpo);
}

// Whether a run of the program is on (input goes to the game).
export function isRunning(page) {
  return page.evaluate(() => window.cuerpo.running);
}

// A picture file as the program opens it, as a Buffer.
export async function pictureFile(page, name) {
  return Buffer.from(await page.evaluate((n) => window.cuerpo.pictureFile(n), name));
}

// Puts `bytes` in place of a picture the program has not read yet.
export async function replacePicture(page, name, bytes) {
  await page.evaluate((n, b) => window.cuerpo.replacePicture(n, b), name, Array.from(bytes));
}

// The console warnings the page has written (the program's standard error).
export async function consoleWarnings(page) {
  return page.evaluate(() => window.cuerpo.warnings.slice());
}

// The page's speaker graph rendered offline (OfflineAudioContext) for the
// speaker changes `changes` ({hz, ms}), as a Float32Array.
export async function renderSpeaker(page, changes, sampleRate, seconds) {
  return Float32Array.from(await page.evaluate(
      async (c, rate, sec) => Array.from(await window.cuerpo.renderSpeaker(c, rate, sec)), changes, sampleRate,
      seconds));
}
