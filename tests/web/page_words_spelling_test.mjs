// The game page's own words (page_words.js), spelled as each language's
// hunspell dictionary has it, and every language's table with every key of
// the Spanish one. A key's name ("V") is no word.
//
//   node page_words_spelling_test.mjs
import {kPageWords} from '../../host/web/page/page_words.js';

import {misspelt, reportSpelling} from './spelling.mjs';

const kNotWords = new Set(['V']);
// Right words a dictionary lacks (the Spanish page's "try again" button,
// as it has always said it).
const kKnown = {es: ['Reintentar']};

let failed = false;
const spanishKeys = Object.keys(kPageWords.es);
for (const [code, table] of Object.entries(kPageWords)) {
  const lacking = spanishKeys.filter((k) => typeof table[k] !== 'string' || table[k] === '');
  if (lacking.length) {
    console.error(`${code}: no text for ${lacking.join(', ')}`);
    failed = true;
  }
  const spelling = misspelt(code, Object.values(table), {notWords: kNotWords, known: kKnown[code]});
  if (reportSpelling(code, spelling)) failed = true;
}
process.exit(failed ? 1 : 0);
