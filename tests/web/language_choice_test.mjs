// The page's choice of its language (host/web/page/language.js), under
// node: the address, the adult's kept choice, the browser's languages.
//   node language_choice_test.mjs
import {chooseLanguage, languageNamed, picturePackOf} from '../../host/web/page/language.js';

const cases = [
  {what: 'nothing chosen, a Spanish browser', given: {browser: ['es-ES', 'en']}, code: 'es'},
  {what: 'nothing chosen, no browser language', given: {}, code: 'es'},
  {what: 'a first visit follows the browser', given: {browser: ['ca-ES', 'es']}, code: 'ca'},
  {what: 'the browser\'s first of ours', given: {browser: ['fr-FR', 'eu', 'es']}, code: 'eu'},
  {what: 'a browser with none of ours', given: {browser: ['fr-FR', 'de']}, code: 'es'},
  {what: 'the kept choice over the browser', given: {stored: 'gl', browser: ['en-GB']}, code: 'gl'},
  {what: 'a kept value that is not a language', given: {stored: 'xx', browser: ['en-GB']}, code: 'en'},
  {what: 'the address over the kept choice', given: {search: '?lengua=en', stored: 'gl'}, code: 'en'},
  {what: 'the address among others', given: {search: '?pulsador=1&lengua=CA&ritmo=3'}, code: 'ca'},
  {what: 'a tag in the address', given: {search: '?lengua=ca-ES'}, code: 'ca'},
  {
    what: 'an unknown language asked for: Spanish, and a line',
    given: {search: '?lengua=fr', stored: 'ca', browser: ['ca']},
    code: 'es',
    complaint: true,
  },
  {what: 'an empty one asked for', given: {search: '?lengua=', browser: ['ca']}, code: 'es', complaint: true},
];
let failed = 0;
const fail = (text) => {
  ++failed;
  console.log(`FAIL  ${text}`);
};
for (const c of cases) {
  const got = chooseLanguage(c.given);
  if (got.code !== c.code) fail(`${c.what}: ${got.code}, want ${c.code}`);
  else if (!!got.complaint !== !!c.complaint) fail(`${c.what}: complaint ${got.complaint}`);
  else console.log(`ok    ${c.what}${got.complaint ? ` (${got.complaint})` : ''}`);
}
// A line quotes what was asked, cut short and harmless.
const long = chooseLanguage({search: `?lengua=${'x'.repeat(100)}%0A`});
if (long.complaint.length > 120 || long.complaint.includes('\n')) fail(`a long value's line: ${long.complaint}`);
for (const [tag, code] of [['es', 'es'], ['eu_ES', 'eu'], ['EN-us', 'en'], ['pt-PT', null], ['', null]]) {
  if (languageNamed(tag) !== code) fail(`languageNamed(${tag}) is ${languageNamed(tag)}`);
}
if (picturePackOf('es', true) !== null) fail('Spanish fetches a picture pack of its own');
if (picturePackOf('ca', true) !== 'cuerpo-ca.pack.gz' || picturePackOf('ca', false) !== 'cuerpo-ca.pack') {
  fail('the Catalan pack\'s name');
}
process.exit(failed ? 1 : 0);
