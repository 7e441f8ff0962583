// node inline_scripts.mjs IN.html OUT.html
// The page with each <script src="NAME" data-inline></script> replaced by
// NAME's text inline (NAME beside IN.html), and the SHA-256 of every inline
// script added to its Content-Security-Policy's script-src, which allows no
// other inline script. An inline script is there with the page's first
// bytes: nothing more has to come for it to run.
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node inline_scripts.mjs IN.html OUT.html');
  process.exit(2);
}
let html = String(readFileSync(input));
html = html.replace(/<script src="([^"]+)" data-inline><\/script>/g, (tag, name) => {
  const code = String(readFileSync(join(dirname(input), name)));
  if (/<\/script/i.test(code)) throw new Error(`${name} holds "</script", which would end it in the page`);
  return `<script>${code}</script>`;
});
const hashes = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)]
  .map(([, code]) => `'sha256-${createHash('sha256').update(code).digest('base64')}'`);
const policy = /(<meta http-equiv="Content-Security-Policy" content="[^"]*script-src )/;
if (hashes.length > 0 && !policy.test(html)) throw new Error(`${input}: no script-src in its policy`);
html = html.replace(policy, (head) => `${head}${hashes.join(' ')} `);
writeFileSync(output, html);
