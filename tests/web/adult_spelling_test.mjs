// Every text of the adult page (adult_texts.js), spelled as its language's
// hunspell dictionary has it, and every language's table has every key of
// the Spanish one. Key names as a keyboard shows them are no words.
import {spawnSync} from 'node:child_process';

import {kAdultTexts} from '../../host/web/page/adult_texts.js';

const kDictionaries = {es: 'es_ES', ca: 'ca', gl: 'gl_ES', eu: 'eu', en: 'en_GB'};
const kNotWords = new Set(['Esc', 'Intro', 'voz', 'zip', 'json', 'https', 'm', 's', 'ZIP', 'WAV', 'PCM', 'MB', 'Hz']);
// Right words a dictionary lacks (an imperative with its pronoun; the
// undoing of "konprimitu", which the Basque one has).
const kKnown = {es: ['grábela'], eu: ['deskonprimitu']};

// The words of a table: its strings, its functions' with a number for
// each of their details, its lists' values.
function wordsOf(table) {
  const texts = [];
  for (const value of Object.values(table)) {
    if (typeof value === 'string') texts.push(value);
    else if (typeof value === 'function') texts.push(value(3, 3, 3));
    else if (typeof value === 'object') texts.push(...Object.values(value));
  }
  return texts.join('\n').replace(/’/g, '\'').split(/[^\p{L}'·-]+/u).filter((w) => /\p{L}/u.test(w) && !kNotWords.has(w));
}

let failed = false;
const spanishKeys = Object.keys(kAdultTexts.es);
for (const [code, table] of Object.entries(kAdultTexts)) {
  const lacking = spanishKeys.filter((k) => !(k in table));
  if (lacking.length) {
    console.error(`${code}: no text for ${lacking.join(', ')}`);
    failed = true;
  }
  const run = spawnSync('hunspell', ['-d', kDictionaries[code], '-l'], {input: wordsOf(table).join('\n'), encoding: 'utf8'});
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
