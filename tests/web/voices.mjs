// The speech voices a browser engine lists, and the one the page would
// speak with (host/web/page/speech.js): a maintainer's look at what a child
// would hear in each engine on this computer.
//
//   node voices.mjs chromium | chromium-speechd | firefox | webkit
//
// Chromium talks to speech-dispatcher only when told to
// (--enable-speech-dispatcher); Firefox does by itself (here headless, and
// not through the tests' launch, which keeps it from speech-dispatcher);
// WebKitGTK through the tests' WebDriver client. tests/web/voices.sh runs
// all four in a private session.
import puppeteer from 'puppeteer-core';

import {chooseVoice} from '../../host/web/page/speech.js';
import {kChromium, kFirefox, launch} from './browser.mjs';

// In the page: the voices, once the engine has listed them (some list them
// only later, with a "voiceschanged" event).
function listVoices() {
  return new Promise((resolve) => {
    if (!('speechSynthesis' in window)) return resolve(null);
    const list = () => speechSynthesis.getVoices().map((v) => ({name: v.name, lang: v.lang,
                                                                 localService: v.localService}));
    if (list().length) return resolve(list());
    speechSynthesis.addEventListener('voiceschanged', () => resolve(list()));
    setTimeout(() => resolve(list()), 5000);
  });
}

async function withPuppeteer(options) {
  const browser = await puppeteer.launch(options);
  try {
    const page = await browser.newPage();
    await page.goto('data:text/html,<p>voices</p>');
    return await page.evaluate(listVoices);
  } finally {
    await browser.close();
  }
}

// WebKitGTK through the tests' WebDriver client, on a private X server.
async function withWebKit() {
  const browser = await launch({engine: 'webkit'});
  try {
    const page = await (await browser.createBrowserContext()).newPage();
    await page.goto('data:text/html,<p>voices</p>');
    return await page.evaluate(listVoices);
  } finally {
    await browser.close();
  }
}

const engine = process.argv[2];
const chromium = {executablePath: kChromium, headless: true, args: ['--no-sandbox']};
const engines = {
  chromium: () => withPuppeteer(chromium),
  'chromium-speechd': () =>
    withPuppeteer({...chromium, args: [...chromium.args, '--enable-speech-dispatcher']}),
  firefox: () => withPuppeteer({browser: 'firefox', headless: true, executablePath: kFirefox}),
  webkit: withWebKit,
};
if (!engines[engine]) {
  console.error(`usage: node voices.mjs ${Object.keys(engines).join(' | ')}`);
  process.exit(2);
}
const voices = await engines[engine]();
if (voices === null) {
  console.log(`${engine}: no speechSynthesis`);
} else {
  const spanish = voices.filter((v) => /^es([-_]|$)/i.test(v.lang));
  const kinds = [...new Set(spanish.map((v) => `${v.lang} ${v.localService ? 'device' : 'server'}`))];
  const chosen = chooseVoice(voices);
  const how = chosen ? `with "${chosen.name}" (${chosen.lang})`
            : voices.length === 0 ? 'asking for es-ES alone, none listed' : 'not at all: silent';
  console.log(`${engine}: ${voices.length} voices, ${spanish.length} Spanish (${kinds.join(', ') || 'none'});` +
              ` the page speaks ${how}`);
}
