// The site's picture packs (host/web/pack_pictures.mjs) read back by the
// page's pictures.js, under node: the game's pack gives every picture the
// generator drew, byte for byte, and each language's pack, made on it,
// gives that language's pictures with words; a language's pack read
// without the game's pack, or on another one, is refused.
//   node picture_pack_test.mjs SITE_DIR PICTURES_DIR
import {readFileSync, readdirSync} from 'node:fs';
import {join, resolve} from 'node:path';

const [site, pictures] = process.argv.slice(2).map((p) => resolve(p));
const {unpackPictures} = await import(join(site, 'pictures.js'));
const {kLanguages} = await import(join(site, 'language.js'));
let failed = 0;
function check(ok, what) {
  if (!ok) {
    console.log(`FAIL  ${what}`);
    ++failed;
  }
}
const bufferOf = (path) => {
  const b = readFileSync(path);
  return b.buffer.slice(b.byteOffset, b.byteOffset + b.length);
};
// Every picture in `folder` is in `files` with its bytes, and no other.
function checkSame(files, folder, what) {
  const drawn = readdirSync(folder).filter((n) => n.endsWith('.pcx')).sort();
  check(JSON.stringify([...files.keys()].sort()) === JSON.stringify(drawn),
        `${what}: holds ${[...files.keys()].join(' ')}, the generator drew ${drawn.join(' ')}`);
  for (const name of drawn) {
    const bytes = files.get(name);
    check(bytes && Buffer.from(bytes).equals(readFileSync(join(folder, name))), `${what}: ${name} differs`);
  }
}
function refused(read, what) {
  try {
    read();
  } catch (e) {
    return;
  }
  check(false, `${what}: read without a complaint`);
}

const game = bufferOf(join(site, 'cuerpo.pack'));
checkSame(unpackPictures(game), pictures, 'cuerpo.pack');
const others = kLanguages.filter((code) => code !== 'es');
check(others.length === 4, `the page's languages: ${kLanguages}`);
for (const code of others) {
  const pack = bufferOf(join(site, `cuerpo-${code}.pack`));
  checkSame(unpackPictures(pack, game), join(pictures, code), `cuerpo-${code}.pack`);
  // What it takes from the game's pack, it does not hold itself.
  const size = readdirSync(join(pictures, code)).reduce((n, f) => n + readFileSync(join(pictures, code, f)).length, 0);
  check(pack.byteLength < size * 0.75, `cuerpo-${code}.pack: ${pack.byteLength} bytes for ${size} of pictures`);
  refused(() => unpackPictures(pack), `cuerpo-${code}.pack without the game's pack`);
  refused(() => unpackPictures(pack, game.slice(0, game.byteLength - 1)), `cuerpo-${code}.pack on a cut game's pack`);
  refused(() => unpackPictures(pack, bufferOf(join(site, `cuerpo-${others.find((c) => c !== code)}.pack`))),
          `cuerpo-${code}.pack on another language's pack`);
  refused(() => unpackPictures(pack.slice(0, pack.byteLength - 1), game), `cuerpo-${code}.pack cut short`);
}
console.log(failed ? `${failed} checks failed` : `the game's pack and ${others.length} languages' packs read back whole`);
process.exit(failed ? 1 : 0);
