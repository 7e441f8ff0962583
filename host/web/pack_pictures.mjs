// node pack_pictures.mjs OUT.pack FOLDER [BASE_FOLDER]: the site's one data
// file of the pictures (every .pcx file in FOLDER), each file's bytes kept
// exactly. With BASE_FOLDER (the game's pictures), a pack made on the game's
// pack of those pictures: a language's pictures with words (cuerpo-ca.pack)
// are the same doll as the Spanish ones but for their words, and take the
// pieces they share from the game's pack, which every visit fetches, so
// that a language's pack holds only what is its own.
//
// The 43 pictures are mostly the same doll, row for row. Each file is cut
// into pieces, its 128-byte header and then one piece per scan line (a PCX
// file's run-length code starts afresh on every line), and each different
// piece is kept once. Putting the pieces in the order of the line they come
// from puts a row of one picture beside the same row of the others, where
// deflate finds what they share: the pack compressed at build time
// (gzip_file.mjs) is two thirds of the files compressed one after another.
//
// Layout, little-endian:
//   "CUERPOP2", u32 file count, u32 piece count
//   per file: u8 name length, the name (ASCII), u32 its number of pieces
//   per piece: u16 its length
//   per file, per piece of it: u16 its number minus the one before (mod 2^16)
//   the pieces' bytes, in their numbers' order
// Made on the game's pack: "CUERPOD2", u32 the game pack's piece count,
// u32 its length in bytes, then as above, piece numbers below the game
// pack's count naming its pieces, the others this pack's from the count on.
// The page's pictures.js reads it back.
import {readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const kHeaderBytes = 128;
const kLongestPiece = 0xffff;

const [out, folder, baseFolder] = process.argv.slice(2);
if (!out || !folder) {
  console.error('usage: node pack_pictures.mjs OUT.pack FOLDER [BASE_FOLDER]');
  process.exit(2);
}
const picturesIn = (dir) => readdirSync(dir).filter((n) => n.endsWith('.pcx')).sort()
                                .map((name) => ({name, bytes: readFileSync(join(dir, name))}));
const base = baseFolder ? pack(picturesIn(baseFolder)) : null;
writeFileSync(out, pack(picturesIn(folder), base).bytes);

// The pack of `files`, made on the pack `base` ({bytes, pieces}) if given:
// {bytes, pieces (a Map of a piece's bytes as text to its number)}.
function pack(files, base = null) {
  const first = base ? base.pieces.size : 0;
  // Each piece once, with the line it first comes from (-1: a header).
  const pieces = new Map();  // bytes as text -> {bytes, line, first}
  for (const f of files) {
    f.pieces = cut(f.bytes).map(({bytes, line}) => {
      const key = bytes.toString('latin1');
      if (base && base.pieces.has(key)) return {number: base.pieces.get(key)};
      if (!pieces.has(key)) pieces.set(key, {bytes, line, first: pieces.size});
      return pieces.get(key);
    });
  }
  const ordered = [...pieces.values()].sort((a, b) => a.line - b.line || a.first - b.first);
  ordered.forEach((p, i) => (p.number = first + i));
  if (first + ordered.length > 0xffff) throw new Error(`${first + ordered.length} pieces: more than a pack can number`);

  const parts = [Buffer.from(base ? 'CUERPOD2' : 'CUERPOP2', 'ascii')];
  if (base) parts.push(u32(first), u32(base.bytes.length));
  parts.push(u32(files.length), u32(ordered.length));
  for (const f of files) {
    parts.push(Buffer.from([f.name.length]), Buffer.from(f.name, 'ascii'), u32(f.pieces.length));
  }
  parts.push(...ordered.map((p) => u16(p.bytes.length)));
  for (const f of files) {
    let before = 0;
    for (const p of f.pieces) {
      parts.push(u16((p.number - before) & 0xffff));
      before = p.number;
    }
  }
  parts.push(...ordered.map((p) => p.bytes));
  return {bytes: Buffer.concat(parts), pieces: new Map(ordered.map((p) => [p.bytes.toString('latin1'), p.number]))};
}

// A file's pieces: the header, then its scan lines as the run-length code
// lays them out; whatever does not read as PCX lines stays whole.
function cut(bytes) {
  if (bytes.length < kHeaderBytes || bytes[0] !== 10) return split(bytes, -1);
  const planes = bytes[65];
  const lineBytes = planes * bytes.readUInt16LE(66);
  const height = bytes.readUInt16LE(10) - bytes.readUInt16LE(6) + 1;
  const result = [{bytes: bytes.subarray(0, kHeaderBytes), line: -1}];
  let at = kHeaderBytes;
  for (let line = 0; line < height && at < bytes.length; ++line) {
    const start = at;
    for (let decoded = 0; decoded < lineBytes && at < bytes.length;) {
      const code = bytes[at++];
      if ((code & 0xc0) === 0xc0) {
        decoded += code & 0x3f;
        ++at;
      } else {
        ++decoded;
      }
    }
    at = Math.min(at, bytes.length);
    result.push(...split(bytes.subarray(start, at), line));
  }
  result.push(...split(bytes.subarray(at), height));
  return result.filter((p) => p.bytes.length > 0);
}

function split(bytes, line) {
  const result = [];
  for (let at = 0; at < bytes.length; at += kLongestPiece) {
    result.push({bytes: bytes.subarray(at, at + kLongestPiece), line});
  }
  return result;
}

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n);
  return b;
}

function u16(n) {
  const b = Buffer.alloc(2);
  b.writeUInt16LE(n);
  return b;
}
