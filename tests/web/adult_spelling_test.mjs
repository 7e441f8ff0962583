// Every text of the adult page, spelled as its language's hunspell
// dictionary has it: each language's table (adult_texts.js), the language
// section's words in each language (adult_language.js) and, given the
// site's voice_lines.js, the nine lines the page lists to record. Every
// language's table has every key of the Spanish one. Key names as a
// keyboard shows them, file names and units are no words.
//
//   node adult_spelling_test.mjs [SITE_DIR/voice_lines.js]
import {spawnSync} from 'node:child_process';
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {kNames, kTitleWords} from '../../host/web/page/adult_language.js';
import {kAdultTexts} from '../../host/web/page/adult_texts.js';

const kDictionaries = {es: 'es_ES', ca: 'ca', gl: 'gl_ES', eu: 'eu', en: 'en_GB'};
const kNotWords = new Set(['Esc', 'Intro', 'voz', 'zip', 'json', 'https', 'm', 's', 'ZIP', 'WAV', 'PCM', 'MB', 'Hz']);
// Right words a dictionary lacks (an imperative with its pronoun; the
// undoing of "konprimitu", which the Basque one has).
const kKnown = {es: ['grábela'], eu: ['deskonprimitu']};

const linesFile = process.argv[2];
const kVoiceLines = linesFile ? (await import(pathToFileURL(resolve(linesFile)).href)).kVoiceLines : [];
if (!linesFile) console.log('no voice_lines.js given: the nine lines are not checked');

// The texts of a table: its strings, its functions' with a number for
// each of their details, its lists' values.
function textsOf(table) {
  const texts = [];
  for (const value of Object.values(table)) {
    if (typeof value === 'string') texts.push(value);
    else if (typeof value === 'function') texts.push(value(3, 3, 3));
    else if (typeof value === 'object') texts.push(...Object.values(value));
  }
  return texts;
}

const wordsOf = (texts) => texts.join('\n').replace(/’/g, '\'').split(/[^\p{L}'·-]+/u)
                                 .filter((w) => /\p{L}/u.test(w) && !kNotWords.has(w));

let failed = false;
const spanishKeys = Object.keys(kAdultTexts.es);
for (const [code, table] of Object.entries(kAdultTexts)) {
  const lacking = spanishKeys.filter((k) => !(k in table));
  if (lacking.length) {
    console.error(`${code}: no text for ${lacking.join(', ')}`);
    failed = true;
  }
  const texts = [...textsOf(table), kTitleWords[code], kNames[code], ...kVoiceLines.map((line) => line.texts[code])];
  if (texts.some((text) => typeof text !== 'string' || /undefined/.test(text))) {
    console.error(`${code}: a text is missing: ${JSON.stringify(texts.filter((t) => typeof t !== 'string' || /undefined/.test(t)))}`);
    failed = true;
    continue;
  }
  const run = spawnSync('hunspell', ['-d', kDictionaries[code], '-l'], {input: wordsOf(texts).join('\n'), encoding: 'utf8'});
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
