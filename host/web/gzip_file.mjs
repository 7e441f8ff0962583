// node gzip_file.mjs IN OUT: OUT is IN compressed with gzip at its best, for
// the page to inflate itself (DecompressionStream), so that the site travels
// small from a server that compresses nothing.
import {readFileSync, writeFileSync} from 'node:fs';
import {gzipSync} from 'node:zlib';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node gzip_file.mjs IN OUT');
  process.exit(2);
}
writeFileSync(output, gzipSync(readFileSync(input), {level: 9, memLevel: 9}));
