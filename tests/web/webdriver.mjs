// WebKitGTK, Safari's engine, for the browser tests: its driver
// (WebKitWebDriver, Debian's webkit2gtk-driver) spoken to over plain
// WebDriver HTTP, and the small part of puppeteer's page the cases use
// (goto, reload, evaluate, $, $eval, click, mouse, keyboard, viewport), so
// that the same table of cases runs here. Each page is a session of its
// own: a fresh MiniBrowser with nothing stored.
//
// WebDriver classic has no "run a script before the page's own": the test
// server puts such scripts into the page (serve.mjs, `inject`), and the
// page's errors are kept by one of them (inject/page_errors.js).
import {spawn} from 'node:child_process';
import {createServer} from 'node:net';

export const kMiniBrowser = process.env.CUERPO_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const kWebKitWebDriver = process.env.CUERPO_WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver';

// What a case cannot do here; thrown so that the case says so as a skip.
export class Unsupported extends Error {}

// The WebDriver key values of the keys the cases press, by their
// puppeteer (KeyboardEvent.code) names.
const kKeys = {
  Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004', Backspace: '\uE003', Space: ' ',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};
function keyValue(name) {
  if (kKeys[name]) return kKeys[name];
  const m = /^(?:Digit(\d)|Key([A-Z]))$/.exec(name);
  if (m) return m[1] || m[2].toLowerCase();
  if (name.length === 1) return name;
  throw new Error(`webdriver.mjs: no WebDriver value for the key "${name}"`);
}
const kButtons = {left: 0, middle: 1, right: 2};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// One HTTP command; the value of the answer, or an Error with the
// driver's error and message.
async function command(base, method, path, body) {
  const response = await fetch(base + path, {
    method,
    headers: body ? {'Content-Type': 'application/json; charset=utf-8'} : {},
    body: body ? JSON.stringify(body) : undefined,
  });
  const answer = await response.json().catch(() => ({value: {error: `HTTP ${response.status}`}}));
  if (!response.ok || (answer.value && answer.value.error)) {
    const {error, message} = answer.value || {};
    throw new Error(`WebDriver ${method} ${path}: ${error}: ${message}`);
  }
  return answer.value;
}

// The script WebDriver runs for evaluate(fn, ...args): fn's own source,
// its promise awaited, its exception passed back as text.
// A string is a function's source.
function scriptFor(fn) {
  const source = fn.toString();
  return `const done = arguments[arguments.length - 1];
const args = Array.prototype.slice.call(arguments, 0, -1);
Promise.resolve().then(() => (${source}).apply(null, args)).then(
  (value) => done({value: value === undefined ? null : value}),
  (e) => done({error: String((e && e.stack) || e)}));`;
}

class Page {
  constructor(base, sessionId) {
    this.base = base;
    this.path = `/session/${sessionId}`;
    this.errorListeners = [];
    this.at = {x: 0, y: 0};
    const pointer = (actions) => this.perform({type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'}, actions});
    this.mouse = {
      move: (x, y) => {
        this.at = {x: Math.round(x), y: Math.round(y)};
        return pointer([{type: 'pointerMove', origin: 'viewport', duration: 0, ...this.at}]);
      },
      down: ({button = 'left'} = {}) => pointer([{type: 'pointerDown', button: kButtons[button]}]),
      up: ({button = 'left'} = {}) => pointer([{type: 'pointerUp', button: kButtons[button]}]),
      click: async (x, y, {button = 'left'} = {}) => {
        await this.mouse.move(x, y);
        await this.mouse.down({button});
        await this.mouse.up({button});
      },
    };
    this.keyboard = {
      press: (name) => {
        const value = keyValue(name);
        return this.perform({type: 'key', id: 'keyboard', actions: [{type: 'keyDown', value}, {type: 'keyUp', value}]});
      },
    };
    // WebKitGTK's driver takes touch actions but sends them as a mouse's
    // (pointerType "mouse", no touch events): a case that taps is skipped
    // rather than passed by a mouse.
    this.touchscreen = {
      tap: () => {
        throw new Unsupported('WebKitGTK\'s WebDriver sends touch actions as mouse events (no touch input)');
      },
    };
  }

  cmd(method, path, body) {
    return command(this.base, method, this.path + path, body);
  }

  perform(source) {
    return this.cmd('POST', '/actions', {actions: [source]});
  }

  on(event, listener) {
    if (event !== 'pageerror') throw new Error(`webdriver.mjs: no "${event}" events`);
    this.errorListeners.push(listener);
  }

  // Hands the page's errors kept so far (inject/page_errors.js) to the
  // listeners; called before the page is left and by the tests' end.
  async readErrors() {
    let errors;
    try {
      errors = await this.evaluate(() => (window.cuerpoTestErrors ? window.cuerpoTestErrors.splice(0) : []));
    } catch {
      return;  // no page yet
    }
    for (const message of errors) for (const listener of this.errorListeners) listener(new Error(message));
  }

  async goto(url) {
    await this.readErrors();
    await this.cmd('POST', '/url', {url});
  }

  async reload() {
    await this.readErrors();
    await this.cmd('POST', '/refresh', {});
  }

  async evaluate(fn, ...args) {
    const result = await this.cmd('POST', '/execute/async', {script: scriptFor(fn), args});
    if (result && result.error) throw new Error(`evaluation failed: ${result.error}`);
    return result.value;
  }

  // fn's source is put into the script itself: the page's policy allows
  // no eval.
  async $eval(selector, fn, ...args) {
    const source = `(s, ...a) => {
      const element = document.querySelector(s);
      if (!element) throw new Error('no element matches ' + s);
      return (${fn.toString()})(element, ...a);
    }`;
    return this.evaluate(source, selector, ...args);
  }

  async $(selector) {
    const found = await this.evaluate((s) => !!document.querySelector(s), selector);
    if (!found) return null;
    return {
      // A file input given the file at `path`, as a user's choice of it
      // (WebDriver's Element Send Keys on a file input).
      uploadFile: async (path) => {
        const found = await this.cmd('POST', '/element', {using: 'css selector', value: selector});
        await this.cmd('POST', `/element/${Object.values(found)[0]}/value`, {text: path});
      },
      boundingBox: () => this.evaluate((s) => {
        const e = document.querySelector(s);
        if (!e) return null;
        const b = e.getBoundingClientRect();
        return b.width || b.height ? {x: b.x, y: b.y, width: b.width, height: b.height} : null;
      }, selector),
    };
  }

  async click(selector) {
    const element = await this.$(selector);
    const box = element && (await element.boundingBox());
    if (!box) throw new Error(`nothing to click at ${selector}`);
    await this.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }

  // The page's own size in CSS pixels, as a viewport: the window is made
  // larger by what the browser's own parts take.
  async setViewport({width, height, hasTouch = false}) {
    if (hasTouch) throw new Unsupported('WebKitGTK\'s WebDriver has no touch input');
    let outer = {width, height};
    for (let attempt = 0; attempt < 3; ++attempt) {
      await this.cmd('POST', '/window/rect', outer);
      const inner = await this.evaluate(() => ({width: innerWidth, height: innerHeight}));
      if (inner.width === width && inner.height === height) return;
      const rect = await this.cmd('GET', '/window/rect');
      outer = {width: rect.width + width - inner.width, height: rect.height + height - inner.height};
    }
    throw new Error(`the page could not be made ${width}x${height}`);
  }

  evaluateOnNewDocument() {
    throw new Error('WebDriver classic has no scripts before the page\'s own: the test server injects them');
  }

  async close() {
    await this.readErrors();
    await this.cmd('DELETE', '');
  }
}

// The driver on a free port of 127.0.0.1, on the display `display`.
// Gives a browser in puppeteer's shape: createBrowserContext() (one
// session for its one page), version(), close().
export async function launchWebKit({display, args = []}) {
  for (let attempt = 0;; ++attempt) {
    const port = await freePort();
    const driver = spawn(kWebKitWebDriver, [`--port=${port}`], {
      env: {...process.env, DISPLAY: display},
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    // Ended with this process too, however it ends; its browsers end with
    // their X server.
    const endWithUs = () => driver.kill();
    process.on('exit', endWithUs);
    let log = '';
    driver.stderr.on('data', (d) => (log = (log + d).slice(-4000)));
    const ended = new Promise((resolve) => driver.on('exit', resolve));
    driver.on('exit', () => process.off('exit', endWithUs));
    const base = `http://127.0.0.1:${port}`;
    const ready = await waitForDriver(base, driver);
    if (!ready) {
      driver.kill();
      if (attempt < 3) continue;  // the port was taken in between
      throw new Error(`WebKitWebDriver did not start: ${log}`);
    }
    const capabilities = {
      alwaysMatch: {
        'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation', ...args]},
        timeouts: {script: 120000, pageLoad: 30000},
      },
    };
    const pages = new Set();
    let version = null;
    const newSession = async () => {
      const session = await command(base, 'POST', '/session', {capabilities});
      version = `${session.capabilities.browserName} ${session.capabilities.browserVersion}`;
      return session.sessionId;
    };
    return {
      // The browser's name and version, from a session of its own when no
      // page has told them yet.
      async version() {
        if (!version) await command(base, 'DELETE', `/session/${await newSession()}`);
        return version;
      },
      async createBrowserContext() {
        let page = null;
        return {
          async newPage() {
            page = new Page(base, await newSession());
            pages.add(page);
            return page;
          },
          async close() {
            if (!page) return;
            pages.delete(page);
            await page.close();
          },
        };
      },
      async close() {
        for (const page of pages) await page.close().catch(() => {});
        driver.kill();
        await ended;
      },
    };
  }
}

async function waitForDriver(base, driver) {
  for (let i = 0; i < 100 && driver.exitCode === null; ++i) {
    try {
      const status = await command(base, 'GET', '/status');
      if (status && status.ready !== false) return true;
    } catch {}
    await new Promise((r) => setTimeout(r, 50));
  }
  return false;
}
