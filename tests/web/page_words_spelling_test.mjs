// The game page's own words (page_words.js), spelled as each language's
// hunspell dictionary has it, and every language's table with every key of
// the Spanish one. A key's name ("V") is no word.
//
//   node page_words_spelling_test.mjs
import {spawnSync} from 'node:child_process';

import {kPageWords} from '../../host/web/page/page_words.js';

const kDictionaries = {es: 'es_ES', ca: 'ca', gl: 'gl_ES', eu: 'eu', en: 'en_GB'};
const kNotWords = new Set(['V']);
// Right words a dictionary lacks (the Spanish page's "try again" button,
// as it has always said it).
const kKnown = {es: ['Reintentar']};

const wordsOf = (texts) => texts.join('\n').replace(/’/g, '\'').split(/[^\p{L}'·-]+/u)
                                 .filter((w) => /\p{L}/u.test(w) && !kNotWords.has(w));

let failed = false;
const spanishKeys = Object.keys(kPageWords.es);
for (const [code, table] of Object.entries(kPageWords)) {
  const lacking = spanishKeys.filter((k) => typeof table[k] !== 'string' || table[k] === '');
  if (lacking.length) {
    console.error(`${code}: no text for ${lacking.join(', ')}`);
    failed = true;
  }
  const run = spawnSync('hunspell', ['-d', kDictionaries[code], '-l'],
                        {input: wordsOf(Object.values(table)).join('\n'), encoding: 'utf8'});
  if (run.error || run.status !== 0) {
    console.error(`hunspell -d ${kDictionaries[code]}: ${run.error || run.stderr}`);
    failed = true;
    continue;
  }
  const wrong = [...new Set(run.stdout.split('\n').filter((w) => w && !(kKnown[code] || []).includes(w)))];
  if (wrong.length) {
    console.error(`${code}: misspelt ${wrong.join(', ')}`);
    failed = true;
  }
}
process.exit(failed ? 1 : 0);
