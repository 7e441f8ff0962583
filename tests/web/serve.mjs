// A static server for the built site on 127.0.0.1, for scripts/web.sh, the
// browser tests and the benchmark. Serves one folder with the types a
// browser needs (WebAssembly, the manifest), gzip when asked for, and can
// go "offline" (every request refused) for the tests of the second visit,
// and can put test scripts into the page (`inject`, below).
//
//   node serve.mjs SITE_DIR [PORT]   prints "http://127.0.0.1:PORT/"
import {createHash} from 'node:crypto';
import {createServer} from 'node:http';
import {readFile} from 'node:fs/promises';
import {dirname, extname, join, normalize} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// Scripts of the tests put into index.html ahead of the page's own, so that
// they run first in every engine, as a driver's "run before the page"
// would (WebDriver classic has none). They come from the page's own origin,
// which its Content-Security-Policy allows. `names` are files under
// tests/web/, each with an optional query the script reads from its own
// address ("inject/fast_clock.js?factor=5"); only those are served, under
// kInjectedPath.
const kTestsDir = dirname(fileURLToPath(import.meta.url));
const kInjectedPath = '/_tests/';
function injected(path, names) {
  if (path.endsWith('/') || path.endsWith('/index.html')) {
    const tags = names.map((n) => `<script src="${kInjectedPath}${n}"></script>`).join('\n');
    return {file: null, edit: (html) => html.replace(/<script\b|<\/head>/, (first) => `${tags}\n${first}`)};
  }
  const name = path.startsWith(kInjectedPath) && path.slice(kInjectedPath.length);
  if (!name || !names.some((n) => n.split('?')[0] === name)) return null;
  return {file: join(kTestsDir, name), edit: null};
}

// `inject`: the test scripts for index.html (above); `state.inject` may
// change it between pages.
export function serve(root, port = 0, {inject = []} = {}) {
  const state = {offline: false, requests: [], sentBytes: 0, inject};
  // Compressed once per file and contents, as servers keep them ready.
  const compressed = new Map();
  const gzipped = (tag, body) => {
    if (!compressed.has(tag)) compressed.set(tag, gzipSync(body, {level: 9}));
    return compressed.get(tag);
  };
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    state.requests.push(path);
    if (state.offline) {
      request.socket.destroy();
      return;
    }
    const test = state.inject.length > 0 ? injected(path, state.inject) : null;
    const file = (test && test.file) || normalize(join(root, path.endsWith('/') ? path + 'index.html' : path));
    if (!test?.file && !file.startsWith(normalize(root))) {
      response.writeHead(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
      if (test?.edit) body = Buffer.from(test.edit(body.toString('utf8')));
    } catch {
      response.writeHead(404).end();
      return;
    }
    // Like most servers: a tag of the contents, and "not modified" when
    // the browser already has them.
    const tag = `"${createHash('sha1').update(body).digest('hex')}"`;
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, {ETag: tag, 'Cache-Control': 'no-cache'}).end();
      return;
    }
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
    };
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      body = gzipped(tag, body);
      headers['Content-Encoding'] = 'gzip';
    }
    state.sentBytes += body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      state.url = `http://127.0.0.1:${server.address().port}/`;
      // Closing waits for every open connection to end; a browser keeps
      // its connections alive, so they are ended here rather than awaited.
      state.close = () =>
        new Promise((r) => {
          server.close(r);
          server.closeAllConnections && server.closeAllConnections();
        });
      server.closeAllConnections && (state.dropConnections = () => server.closeAllConnections());
      resolve(state);
    });
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const root = process.argv[2];
  if (!root) {
    console.error('usage: node serve.mjs SITE_DIR [PORT]');
    process.exit(2);
  }
  const state = await serve(root, Number(process.argv[3] || 0));
  console.log(state.url);
}
