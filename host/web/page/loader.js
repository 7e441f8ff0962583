// Fetches what every run needs, once, at the page's opening: the program
// (cuerpo.js and its compiled cuerpo.wasm) and its pictures (cuerpo.pack),
// and another language's pictures with words (cuerpo-ca.pack, made on the
// game's pack: pictures.js), which take the Spanish ones' names.
// The large files come compressed at build time, since many servers
// compress nothing, and are inflated here where the browser can
// (DecompressionStream); elsewhere their plain copies are fetched. What
// came is told as it comes, for the play button's progress ring.
import {picturePackOf} from './language.js';
import {unpackPictures} from './pictures.js';

export const kInflates = typeof DecompressionStream === 'function';
const kGzipMagic = [0x1f, 0x8b];

// Loads everything; `progress(fraction)` is told how much of the large
// files has come (null while their sizes are unknown). Rejects when any
// part fails; a later call (`attempt` 1, 2, ...) tries again from the
// start, the program's code under a name of its own, since a browser
// remembers a module that failed to load.
export async function loadGame(progress, attempt = 0, language = 'es') {
  const ownPack = picturePackOf(language, kInflates);
  const counter = new ProgressCounter(progress, ownPack ? 3 : 2);
  const [cuerpo, wasm, pack, own] = await Promise.all([
    import(attempt > 0 ? `./cuerpo.js?attempt=${attempt}` : './cuerpo.js'),
    fetchBytes(kInflates ? 'cuerpo.wasm.gz' : 'cuerpo.wasm', counter).then((b) => WebAssembly.compile(b)),
    fetchBytes(kInflates ? 'cuerpo.pack.gz' : 'cuerpo.pack', counter),
    ownPack ? fetchBytes(ownPack, counter) : null,
  ]);
  const pictures = unpackPictures(pack);
  if (own) for (const [name, bytes] of unpackPictures(own, pack)) pictures.set(name, bytes);
  return {createCuerpo: cuerpo.default, wasm, pictures};
}

// A file's bytes, inflated if they are compressed. The browser asks the
// server whether its cached copy is still current ("no-cache"), so a new
// build's files come as soon as they are put up.
async function fetchBytes(name, counter) {
  const response = await fetch(name, {cache: 'no-cache'});
  if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
  const part = counter.part(response);
  const chunks = [];
  const reader = response.body.getReader();
  for (;;) {
    const {done, value} = await reader.read();
    if (done) break;
    chunks.push(value);
    part.came(value.length);
  }
  const bytes = await new Blob(chunks).arrayBuffer();
  const head = new Uint8Array(bytes, 0, Math.min(2, bytes.byteLength));
  // A server or a proxy may have inflated it already on the way.
  if (head[0] !== kGzipMagic[0] || head[1] !== kGzipMagic[1]) return bytes;
  if (!kInflates) throw new Error(`${name}: compressed, and this browser cannot inflate it`);
  return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'))).arrayBuffer();
}

// How much of the files has come, of their sizes as the server gave them.
class ProgressCounter {
  constructor(progress, files) {
    this.progress = progress;
    this.files = files;
    this.parts = [];
  }

  part(response) {
    // A size given for compressed content is not what the body reads.
    const encoded = response.headers.get('Content-Encoding');
    const size = encoded ? NaN : Number(response.headers.get('Content-Length') || NaN);
    const part = {size, got: 0, came: (n) => {
      part.got += n;
      this.tell();
    }};
    this.parts.push(part);
    return part;
  }

  tell() {
    const size = this.parts.reduce((sum, p) => sum + p.size, 0);
    const got = this.parts.reduce((sum, p) => sum + p.got, 0);
    this.progress(this.parts.length === this.files && size > 0 ? Math.min(1, got / size) : null);
  }
}
