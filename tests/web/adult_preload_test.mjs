// The adult page asks for every module it imports at once
// (`<link rel="modulepreload">` in adultos.html), rather than one level of
// imports after another, since it shows nothing until they have all run:
// the list holds each module of the page's import graph, and no other.
//
//   node adult_preload_test.mjs SITE_DIR
import {readFileSync} from 'node:fs';
import {join} from 'node:path';

const site = process.argv[2];
const html = readFileSync(join(site, 'adultos.html'), 'utf8');
const preloaded = [...html.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]);
const entry = /<script type="module" src="([^"]+)"><\/script>/.exec(html);
if (!entry) {
  console.error('adultos.html: no module script');
  process.exit(1);
}

// Every module reached from `entry` by its static and dynamic imports of
// the site's own files (minified or not).
const graph = new Set();
const visit = (name) => {
  if (graph.has(name)) return;
  graph.add(name);
  const source = readFileSync(join(site, name), 'utf8');
  for (const m of source.matchAll(/(?:\bfrom|\bimport)\s*\(?\s*["']\.\/([\w.-]+\.js)["']/g)) visit(m[1]);
};
visit(entry[1]);

const missing = [...graph].filter((name) => !preloaded.includes(name));
const extra = preloaded.filter((name) => !graph.has(name));
if (missing.length) console.error(`adultos.html preloads none of ${missing.join(', ')}`);
if (extra.length) console.error(`adultos.html preloads ${extra.join(', ')}, which the page does not import`);
console.log(`${graph.size} modules, ${preloaded.length} preloaded`);
process.exit(missing.length || extra.length ? 1 : 0);
