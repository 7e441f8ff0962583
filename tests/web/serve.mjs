// A static server for the built site on 127.0.0.1, for scripts/web.sh, the
// browser tests and the benchmark. By default it answers as
// `python3 -m http.server` does, the plainest server a school may use:
// no compression, a Last-Modified date and no Cache-Control, "not modified"
// to a date no older than the file, a folder named without its final slash
// sent on to the name with it. It serves the site from a sub-path, as most
// sites are, and can also compress everything, go slow, refuse files, go
// "offline" (every connection dropped) or change to another build.
//
//   node serve.mjs SITE_DIR [PORT]   serves SITE_DIR at / and prints its address
//
// serve(root, port, options) gives the server's state: {url, root (may be
// changed to serve another build), inject (may change between pages),
// offline, refused (a Set of file names answered with 503), requests
// ([{path, status, bytes (of the body)}]), sentBytes (on the wire, headers
// included), close(), dropConnections()}. A connection cut is `offline`
// set and dropConnections() (what was on its way is lost), restored by
// `offline` unset. Options:
//   base           the sub-path the site is served at ('/juegos/cuerpo/')
//   gzip           compress every answer the browser takes gzip for, as a
//                  server configured to compress everything does
//   kbitPerSecond  one link of this speed for every answer's body (0: fast)
//   latencyMs      each answer starts this long after its request (a round
//                  trip of a slow connection; 0: at once)
//   inject         test scripts put into index.html before the page's own
//                  (`injected`, below)
//   injectAdults   the same for the adult page, adultos.html (none unless told)
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile, stat} from 'node:fs/promises';
import {dirname, extname, join, normalize, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const kTestsDir = dirname(fileURLToPath(import.meta.url));

// The types python's http.server gives (mimetypes on Debian 12).
const kTypes = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
  '.gz': 'application/gzip',
  '.zip': 'application/zip',
  '.mp3': 'audio/mpeg',
  '.wav': 'audio/x-wav',
};

// Scripts of the tests put into index.html ahead of the page's own, so that
// they run first in every engine, as a driver's "run before the page"
// would (WebDriver classic has none). They come from the page's own origin,
// which its Content-Security-Policy allows. `names` are files under
// tests/web/, each with an optional query the script reads from its own
// address ("inject/fast_clock.js?factor=5"); only those are served, under
// kInjectedPath.
const kInjectedPath = '/_tests/';
function injected(path, names, adultNames) {
  if (path.endsWith('/') || path.endsWith('/index.html')) return {file: null, edit: (html) => injectInto(html, names)};
  if (path.endsWith('/adultos.html')) {
    // Left as built unless told: the service worker checks its hash.
    return adultNames.length > 0 ? {file: null, edit: (html) => injectInto(html, adultNames)} : null;
  }
  const name = path.startsWith(kInjectedPath) && path.slice(kInjectedPath.length);
  if (!name || ![...names, ...adultNames].some((n) => n.split('?')[0] === name)) return null;
  return {file: join(kTestsDir, name), edit: null};
}

// The page with the tests' scripts in it, as the server sends it.
export function injectInto(html, names) {
  const tags = names.map((n) => `<script src="${kInjectedPath}${n}"></script>`).join('\n');
  return html.replace(/<script\b|<\/head>/, (first) => `${tags}\n${first}`);
}

export function serve(root, port = 0, options = {}) {
  if (typeof port === 'object') [port, options] = [port.port || 0, port];
  const {base = '/juegos/cuerpo/', gzip = false, kbitPerSecond = 0, latencyMs = 0, inject = [], injectAdults = []} = options;
  const sockets = new Set();
  let closedBytes = 0;  // written on connections that have closed
  const state = {
    root,
    inject,
    injectAdults,
    offline: false,
    refused: new Set(),
    requests: [],
    get sentBytes() {
      return [...sockets].reduce((sum, s) => sum + s.bytesWritten, closedBytes);
    },
  };
  const link = kbitPerSecond > 0 ? slowLink(kbitPerSecond) : null;
  const compressed = new Map();  // compressed once per contents, as servers keep them ready
  const gzipped = (body) => {
    const key = createHash('sha1').update(body).digest('hex');
    if (!compressed.has(key)) compressed.set(key, gzipSync(body, {level: 9}));
    return compressed.get(key);
  };

  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const logged = {path, status: 0};
    state.requests.push(logged);
    if (latencyMs > 0) await new Promise((r) => setTimeout(r, latencyMs));
    if (state.offline) {
      request.socket.destroy();
      return;
    }
    const answer = (status, headers = {}, body = Buffer.alloc(0)) => {
      logged.status = status;
      logged.bytes = body.length;
      const head = {Server: 'SimpleHTTP/0.6 Python/3.11.2', ...headers};
      if (status !== 304) head['Content-Length'] = body.length;
      response.writeHead(status, head);
      if (link && body.length > 0) {
        link.send(response, body);
      } else {
        response.end(body);
      }
    };
    const test = state.inject.length + state.injectAdults.length > 0 ? injected(path, state.inject, state.injectAdults)
                                                                        : null;
    const file = test?.file ? {path: test.file, name: path} : await fileFor(state.root, base, path);
    if (!file) return answer(404);
    if (file.folder) return answer(301, {Location: `${path}/`});
    if (state.refused.has(file.name)) return answer(503);
    let body;
    let modified;
    try {
      const info = await stat(file.path);
      if (info.isDirectory()) return answer(404);
      body = await readFile(file.path);
      modified = Math.floor(info.mtimeMs / 1000) * 1000;
    } catch {
      return answer(404);
    }
    if (test?.edit && (file.name === 'index.html' || file.name === 'adultos.html')) body = Buffer.from(test.edit(String(body)));
    if (file.name === 'sw.js' && state.inject.length > 0) {
      body = Buffer.from(await listInjected(state.root, String(body), state.inject));
    }
    const since = Date.parse(request.headers['if-modified-since'] || '');
    // The adult page's scripts change between a case's visits: sent whole.
    const fresh = test?.edit && file.name === 'adultos.html';
    if (!request.headers['if-none-match'] && since >= modified && !fresh) return answer(304);
    const headers = {
      'Content-type': kTypes[extname(file.path)] || 'application/octet-stream',
      'Last-Modified': new Date(modified).toUTCString(),
    };
    if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = gzipped(body);
      headers['Content-Encoding'] = 'gzip';
      headers.Vary = 'Accept-Encoding';
    }
    answer(200, headers, body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => {
      closedBytes += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      state.origin = `http://127.0.0.1:${server.address().port}`;
      state.url = state.origin + base;
      // Closing waits for every open connection to end; a browser keeps
      // its connections alive, so they are ended here rather than awaited.
      state.close = () =>
        new Promise((r) => {
          server.close(r);
          server.closeAllConnections();
        });
      state.dropConnections = () => server.closeAllConnections();
      resolve(state);
    });
  });
}

// The file a path names: {path, name} under the site (name relative to
// it), {folder} for a folder named without its final slash, or null.
async function fileFor(root, base, path) {
  if (path === base.slice(0, -1) && base !== '/') return {folder: true};
  if (!path.startsWith(base)) return null;
  const name = path.slice(base.length) || 'index.html';
  const file = normalize(join(root, name.endsWith('/') ? `${name}index.html` : name));
  if (!file.startsWith(normalize(root) + sep)) return null;
  try {
    if ((await stat(file)).isDirectory()) return name.endsWith('/') ? null : {folder: true};
  } catch {
    // Not there: a 404 when read.
  }
  return {path: file, name: name.endsWith('/') ? `${name}index.html` : name};
}

// The service worker's list of the site's files with the injected scripts
// in it, and the page's hash that of the page with them, so that the tests'
// build is one whole version for the worker as every build is.
async function listInjected(root, sw, names) {
  const page = injectInto(String(await readFile(join(root, 'index.html'))), names);
  const hash = (bytes) => createHash('sha256').update(bytes).digest('hex');
  const hashes = await Promise.all(names.map(async (n) => hash(await readFile(join(kTestsDir, n.split('?')[0])))));
  const scripts = names.map((n) => `${kInjectedPath}${n}`);
  // A list of names only (builds before the hashes).
  const namesOnly = /^const FILES = (\[.*\]);$/m;
  if (namesOnly.test(sw)) {
    return sw.replace(namesOnly, (line, list) =>
      `const FILES = ${JSON.stringify([...JSON.parse(list.replace(/'/g, '"')), ...scripts])};`);
  }
  return sw.replace(/^const FILES = JSON\.parse\('(.*)'\);$/m, (line, list) => {
    const files = JSON.parse(list);
    for (const name of ['./', 'index.html']) if (name in files) files[name] = hash(page);
    for (const [i, script] of scripts.entries()) files[script] = hashes[i];
    return `const FILES = JSON.parse('${JSON.stringify(files)}');`;
  });
}

// One link shared by every answer: bodies go out in packets, each when the
// link is free again at `kbit` kilobits a second.
function slowLink(kbit) {
  const kPacket = 1460;
  let free = 0;
  return {
    async send(response, body) {
      for (let at = 0; at < body.length; at += kPacket) {
        const packet = body.subarray(at, at + kPacket);
        free = Math.max(performance.now(), free) + (packet.length * 8) / kbit;  // kbit/s = bit/ms
        await new Promise((r) => setTimeout(r, free - performance.now()));
        if (response.destroyed) return;
        response.write(packet);
      }
      response.end();
    },
  };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2];
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const state = await serve(root, Number(process.argv[3] || 0), {base: '/'});
  console.log(state.url);
}
