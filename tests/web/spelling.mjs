// Spelling of the page's texts by each language's hunspell dictionary, for
// the spelling tests of the game page and the adult page.
import {spawnSync} from 'node:child_process';

const kDictionaries = {es: 'es_ES', ca: 'ca', gl: 'gl_ES', eu: 'eu', en: 'en_GB'};

// The words of some texts: letters, apostrophes (’ as '), the Catalan
// middle dot and hyphens; `notWords` (key names, file names) left out.
function wordsOf(texts, notWords) {
  return texts.join('\n').replace(/’/g, '\'').split(/[^\p{L}'·-]+/u)
      .filter((w) => /\p{L}/u.test(w) && !notWords.has(w));
}

// The words of `texts` that language `code`'s dictionary does not have,
// but for `known` (right words it lacks), once each; or {error} when
// hunspell cannot be run.
export function misspelt(code, texts, {notWords = new Set(), known = []} = {}) {
  const dictionary = kDictionaries[code];
  const run = spawnSync('hunspell', ['-d', dictionary, '-l'],
                        {input: wordsOf(texts, notWords).join('\n'), encoding: 'utf8'});
  if (run.error || run.status !== 0) return {error: `hunspell -d ${dictionary}: ${run.error || run.stderr}`};
  return {wrong: [...new Set(run.stdout.split('\n').filter((w) => w && !known.includes(w)))]};
}

// Reports the result of misspelt() on standard error; true when it failed.
export function reportSpelling(code, {error, wrong}) {
  if (error) console.error(error);
  else if (wrong.length) console.error(`${code}: misspelt ${wrong.join(', ')}`);
  return Boolean(error || wrong.length);
}
