// Every text of the adult page, spelled as its language's hunspell
// dictionary has it: each language's table (adult_texts.js), the language
// section's words in each language (adult_language.js) and, given the
// site's voice_lines.js, the nine lines the page lists to record. Every
// language's table has every key of the Spanish one. Key names as a
// keyboard shows them, file names and units are no words.
//
//   node adult_spelling_test.mjs [SITE_DIR/voice_lines.js]
import {resolve} from 'node:path';
import {pathToFileURL} from 'node:url';

import {kNames, kTitleWords} from '../../host/web/page/adult_language.js';
import {kAdultTexts} from '../../host/web/page/adult_texts.js';

import {misspelt, reportSpelling} from './spelling.mjs';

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
  if (reportSpelling(code, misspelt(code, texts, {notWords: kNotWords, known: kKnown[code]}))) failed = true;
}
process.exit(failed ? 1 : 0);
