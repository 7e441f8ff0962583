// node one_file.mjs SITE_DIR OUT.html FILE...
//
// The one-file game: the built site (SITE_DIR, its files FILE...) made into
// one HTML page that plays opened from disk, where a browser loads no
// module and fetches no file beside the page. Everything comes from the
// site's own files, so a file added to the site comes along:
//   - the page's modules, from the page's module script on, bundled by
//     esbuild into one inline module, after embedded_files.js, minified
//     (the file is to travel small: by mail, on a stick);
//   - its style sheets inlined, their url()s as data: addresses;
//   - every other src/href naming a site file, as a data: address;
//   - every other file of the site the page may fetch (the program, its
//     pictures, anything added later), as a data block the page's fetches
//     are answered from (embedded_files.js);
//   - dropped: what serves only a site (module preloads, the manifest and
//     the icons only it names, the service worker, the compressed files'
//     plain copies, elements marked data-site-only).
// The Content-Security-Policy keeps the site's, with the inline script and
// style allowed by their SHA-256 instead of 'self', and data: pictures.
// The output depends on the files' contents only (no dates, a sorted
// order), so that two builds of the same tree give the same bytes.
import {execFileSync} from 'node:child_process';
import {createHash} from 'node:crypto';
import {readFileSync, writeFileSync} from 'node:fs';
import {dirname, extname, join, resolve} from 'node:path';
import {fileURLToPath} from 'node:url';

const kHere = dirname(fileURLToPath(import.meta.url));
const kTypes = {
  '.css': 'text/css',
  '.gz': 'application/gzip',
  '.js': 'text/javascript',
  '.json': 'application/json',
  '.ogg': 'audio/ogg',
  '.pack': 'application/octet-stream',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.wav': 'audio/wav',
  '.webmanifest': 'application/manifest+json',
  '.zip': 'application/zip',
};
const typeOf = (name) => kTypes[extname(name)] || 'application/octet-stream';

const [siteDir, output, ...files] = process.argv.slice(2);
if (!siteDir || !output || files.length === 0) {
  console.error('usage: node one_file.mjs SITE_DIR OUT.html FILE...');
  process.exit(2);
}
const site = resolve(siteDir);
const read = (name) => readFileSync(join(site, name));
const isSiteFile = (name) => files.includes(name);
const dataAddress = (name) => `data:${typeOf(name)};base64,${read(name).toString('base64')}`;
const sha256 = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;
const attribute = (tag, name) => tag.match(new RegExp(`\\b${name}="([^"]*)"`))?.[1];
const used = new Set(['index.html']);  // files put into the page one way or another

let html = String(read('index.html'));
html = html.replace(/<(\w+)\b[^>]*\bdata-site-only\b[^>]*>(?:[\s\S]*?<\/\1>)?\n?/g, '');

// What only a site's visitor's browser uses.
const manifestName = html.match(/<link\b[^>]*\brel="manifest"[^>]*>/)?.[0];
const manifestIcons = new Set();
if (manifestName) {
  const name = attribute(manifestName, 'href');
  for (const icon of JSON.parse(String(read(name))).icons || []) manifestIcons.add(icon.src);
  used.add(name);
}
html = html.replace(/<link\b[^>]*\brel="(manifest|modulepreload)"[^>]*>\n?/g, '');
html = html.replace(/<!--[\s\S]*?-->\n?/g, '');

// Every other address of a site file in the page's tags, as data.
html = html.replace(/<[^>]+>/g, (tag) => {
  if (/\brel="stylesheet"|\btype="module"/.test(tag)) return tag;
  return tag.replace(/\b(src|href)="([^"]+)"/g, (whole, what, name) => {
    if (!isSiteFile(name)) return whole;
    used.add(name);
    return `${what}="${dataAddress(name)}"`;
  });
});

// The style sheets, inline.
const styles = [];
html = html.replace(/<link\b[^>]*\brel="stylesheet"[^>]*>/g, (tag) => {
  const name = attribute(tag, 'href');
  used.add(name);
  const css = String(read(name)).replace(/url\(\s*["']?([^"')]+)["']?\s*\)/g, (whole, file) => {
    if (!isSiteFile(file)) return whole;
    used.add(file);
    return `url("${dataAddress(file)}")`;
  });
  styles.push(css);
  return `<style>${css}</style>`;
});

// The program: the page's module script and all it imports, one module.
const scripts = [];
html = html.replace(/<script\b[^>]*\btype="module"[^>]*\bsrc="([^"]+)"[^>]*><\/script>/, (tag, name) => {
  const entry = `import ${JSON.stringify(join(kHere, 'page/embedded_files.js'))};\n` +
                `import ${JSON.stringify(join(site, name))};\n`;
  let code = execFileSync(process.env.CUERPO_ESBUILD || 'esbuild', ['--bundle', '--format=esm', '--charset=utf8', '--log-level=error',
                                      '--legal-comments=none', '--minify'],
                          {input: entry, cwd: site, maxBuffer: 1 << 26});
  code = String(code).replace(/<\/script/gi, '<\\/script');
  scripts.push(code);
  return `<script type="module">${code}</script>`;
});
if (scripts.length === 0) throw new Error('index.html has no module script to bundle');

// The files the page fetches, as data blocks, in name order.
const plainCopy = (name) => isSiteFile(`${name}.gz`);
const carried = files.filter((name) => !used.has(name) && !manifestIcons.has(name) && !plainCopy(name) &&
                                       !['.js', '.css', '.html'].includes(extname(name)))
                    .sort();
const blocks = carried.map((name) =>
  `<script type="${typeOf(name)}" data-file="${name}">\n${read(name).toString('base64').replace(/.{1,100}/g, '$&\n')}</script>`);
html = html.replace(/<\/body>/, `${blocks.join('\n')}\n</body>`);

// The policy: the site's, for the inline script and style and data: pictures.
html = html.replace(/(<meta http-equiv="Content-Security-Policy" content=")([^"]*)"/, (whole, head, policy) => {
  const directives = new Map(policy.split(';').map((d) => d.trim().split(/\s+/)).filter((d) => d[0])
                                 .map(([name, ...values]) => [name, values]));
  const fallback = directives.get('default-src') || [];
  const allow = (name, hashes) => {
    const values = (directives.get(name) || fallback).filter((v) => v !== '\'self\'');
    directives.set(name, [...hashes, ...values]);
  };
  allow('script-src', scripts.map(sha256));
  allow('style-src', styles.map(sha256));
  directives.set('img-src', [...new Set([...(directives.get('img-src') || fallback), 'data:'])]);
  directives.delete('manifest-src');
  directives.delete('worker-src');
  return `${head}${[...directives].map(([name, values]) => [name, ...values].join(' ')).join('; ')}"`;
});

// The game's version (the top CMakeLists.txt's), for whoever keeps the file.
if (process.env.CUERPO_VERSION) {
  html = html.replace(/<meta charset="utf-8">\n/, (charset) => `${charset}<meta name="version" content="${process.env.CUERPO_VERSION}">\n`);
}

writeFileSync(output, html);
console.log(`${output}: ${Buffer.byteLength(html)} bytes; carried ${carried.join(', ') || 'nothing'}`);
