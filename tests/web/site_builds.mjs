// Builds of the site for the tests of updates: a second build (every file a
// new build changes, changed), a half-finished upload of it, files dated
// days back, and what the page's service worker keeps of which build.
import {createHash} from 'node:crypto';
import {cpSync, existsSync, readFileSync, readdirSync, utimesSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';

import {injectInto} from './serve.mjs';

const kMarker = 'the second build';
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// A copy of `site` in `dir` as a new build of it would be: its page, its
// scripts and its program changed (a comment, a custom section of the
// WebAssembly module), and its service worker's version and hashes anew.
export function secondBuild(site, dir) {
  cpSync(site, dir, {recursive: true});
  const append = (name, text) => writeFileSync(join(dir, name), readFileSync(join(dir, name), 'utf8') + text);
  const page = join(dir, 'index.html');
  writeFileSync(page, readFileSync(page, 'utf8').replace('</head>', `<meta name="build" content="${kMarker}">\n</head>`));
  append('app.js', `// ${kMarker}\n`);
  append('cuerpo.js', `// ${kMarker}\n`);
  const name = Buffer.from('cuerpo');
  const payload = Buffer.from(kMarker);
  const section = Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]);
  writeFileSync(join(dir, 'cuerpo.wasm'), Buffer.concat([readFileSync(join(dir, 'cuerpo.wasm')), section]));
  if (existsSync(join(dir, 'cuerpo.wasm.gz'))) {
    writeFileSync(join(dir, 'cuerpo.wasm.gz'), gzipSync(readFileSync(join(dir, 'cuerpo.wasm')), {level: 9}));
  }
  let sw = readFileSync(join(dir, 'sw.js'), 'utf8').replace(/const VERSION = '[^']*'/, "const VERSION = 'cuerpo-second'");
  sw = sw.replace(/^const FILES = JSON\.parse\('(.*)'\);$/m, (line, list) => {
    const files = JSON.parse(list);
    for (const file of Object.keys(files)) files[file] = sha256(readFileSync(join(dir, file)));
    return `const FILES = JSON.parse('${JSON.stringify(files)}');`;
  });
  writeFileSync(join(dir, 'sw.js'), sw);
}

// `second` being put up over `first`, its program not there yet: its page
// and small files with the first build's program.
export function halfUploaded(first, second, dir) {
  cpSync(second, dir, {recursive: true});
  for (const name of ['cuerpo.wasm', 'cuerpo.wasm.gz']) {
    if (existsSync(join(first, name))) cpSync(join(first, name), join(dir, name));
  }
}

// Every file of `dir` last changed `days` ago, as a build put up long ago.
export function dateBack(dir, days) {
  const when = new Date(Date.now() - days * 86400e3);
  for (const name of readdirSync(dir)) utimesSync(join(dir, name), when, when);
}

// Which build the page shows: 'second' or 'first'.
export async function buildShown(page) {
  const build = await page.evaluate(() => document.querySelector('meta[name="build"]')?.content);
  return build === kMarker ? 'second' : 'first';
}

// What the page's caches hold, by cache: {name: {file: sha256}}.
export function cachesOf(page) {
  return page.evaluate(async () => {
    const result = {};
    for (const key of await caches.keys()) {
      const cache = await caches.open(key);
      result[key] = {};
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
        const name = new URL(request.url).pathname.replace(/^.*\//, '') || 'index.html';
        result[key][name] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
      }
    }
    return result;
  });
}

// The build of `builds` ({first: dir, second: dir}) whose files every file
// in `cached` ({file: sha256}) is, or null when they are of more than one;
// the page as the test server serves it, with the tests' scripts.
export function buildOf(cached, builds, injected) {
  const served = (dir, file) => {
    const bytes = readFileSync(join(dir, file));
    return file === 'index.html' ? Buffer.from(injectInto(String(bytes), injected)) : bytes;
  };
  for (const [build, dir] of Object.entries(builds)) {
    const whole = Object.entries(cached).every(([file, hash]) =>
      !existsSync(join(dir, file)) || sha256(served(dir, file)) === hash);
    if (whole) return build;
  }
  return null;
}
