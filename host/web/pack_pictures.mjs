// node pack_pictures.mjs OUT.pack FOLDER: the site's one data file of the
// pictures (every .pcx file in FOLDER). Each file's bytes are kept exactly; they are laid out in
// interleaved slices (the first 2 KiB of every file, then the next 2 KiB of
// every file, ...), because the 43 pictures are mostly the same doll: a
// slice then follows its likes closely enough for the server's gzip to
// find them, and the site travels at half the size.
//
// Layout: "CUERPOPK", u32 slice size, u32 file count, per file a u8 name
// length, the name (ASCII) and a u32 size; then the slices. Little-endian.
// The page's app.js (unpackPictures) reads it back.
import {readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const kSlice = 2048;
const [out, folder] = process.argv.slice(2);
if (!out || !folder) {
  console.error('usage: node pack_pictures.mjs OUT.pack FOLDER');
  process.exit(2);
}
const files = readdirSync(folder).filter((n) => n.endsWith('.pcx')).sort()
                  .map((name) => ({name, bytes: readFileSync(join(folder, name))}));
const header = [Buffer.from('CUERPOPK', 'ascii'), u32(kSlice), u32(files.length)];
for (const f of files) {
  header.push(Buffer.from([f.name.length]), Buffer.from(f.name, 'ascii'), u32(f.bytes.length));
}
const slices = [];
const longest = Math.max(...files.map((f) => f.bytes.length));
for (let at = 0; at < longest; at += kSlice) {
  for (const f of files) slices.push(f.bytes.subarray(at, Math.min(at + kSlice, f.bytes.length)));
}
writeFileSync(out, Buffer.concat([...header, ...slices]));

function u32(n) {
  const b = Buffer.alloc(4);
  b.writeUInt32LE(n);
  return b;
}
