// Writes the page's copy of the nine lines (voice_lines.js, an ES module)
// from the one table the game's hosts use, host/common/voice_lines.h, so
// that the two never differ.
// With them, the rows of each part's band in the palette picture, from
// play/palette.cpp, for the adult page's pictures of the lines; and the
// languages the game's own voice speaks (OWN_VOICES, "es,ca,..."), whose
// site packs the page may fetch.
//   node voice_lines_js.mjs VOICE_LINES_H PALETTE_CPP OUT_JS [OWN_VOICES]
import {readFileSync, writeFileSync} from 'node:fs';

const [header, paletteSource, out, ownVoices = ''] = process.argv.slice(2);
const text = readFileSync(header, 'utf8');
// The struct's text fields in their order ("id", "spanish", "catalan"
// ...), then each row of the table as its strings.
const struct = /struct VoiceLine \{([\s\S]*?)\n\};/.exec(text);
const table = /kVoiceLines\{\{([\s\S]*?)\}\};/.exec(text);
if (!struct || !table) throw new Error(`${header}: no VoiceLine struct or kVoiceLines table`);
const fields = [...struct[1].matchAll(/^\s*std::string_view (\w+);/gm)].map((m) => m[1]);
const rows = [...table[1].matchAll(/\{((?:\s*"[^"\\]*",?)+)\s*\}/g)].map((m) => [...m[1].matchAll(/"([^"\\]*)"/g)].map((s) => s[1]));
const declared = /std::array<VoiceLine,\s*(\d+)>/.exec(text);
if (!declared || rows.length !== Number(declared[1]) || rows.some((r) => r.length !== fields.length)) {
  throw new Error(`${header}: read ${rows.length} rows of ${fields.length} fields, the table declares ${declared && declared[1]}`);
}
// Each language's code, by the field that holds its text.
const kCodes = {spanish: 'es', catalan: 'ca', galician: 'gl', basque: 'eu', english: 'en'};
const lines = rows.map((row) => {
  const line = {id: row[0], spanish: row[1], texts: {}};
  fields.forEach((field, i) => {
    if (kCodes[field]) line.texts[kCodes[field]] = row[i];
  });
  return line;
});
// {'1', BodyPart::Legs, "piernas", 3, 97}: the word and the rows.
const bands = Object.fromEntries([...readFileSync(paletteSource, 'utf8').matchAll(
    /\{'\d', BodyPart::\w+, "([a-z]+)", (\d+), (\d+)\}/g)].map((m) => [m[1], [Number(m[2]), Number(m[3])]]));
if (Object.keys(bands).length !== 6) throw new Error(`${paletteSource}: read ${Object.keys(bands).length} bands, not 6`);
const ownVoiceLanguages = ownVoices.split(',').filter((code) => code !== '');
const unknown = ownVoiceLanguages.filter((code) => !Object.values(kCodes).includes(code));
if (unknown.length > 0) throw new Error(`the game's own voice in ${unknown.join(', ')}: no lines in that language`);

writeFileSync(out, `// Made by the build from host/common/voice_lines.h (voice_lines_js.mjs).
// The nine lines the game says: each line's identifier (a voice pack's
// key), its Spanish text as the game sends it, and its text in each
// language by the language's code.
export const kVoiceLines = Object.freeze(${JSON.stringify(lines, null, 2)}.map(Object.freeze));

// Each part's band in the palette picture (partes.pcx): its first and last
// rows, by the part's line identifier.
export const kPaletteBands = Object.freeze(${JSON.stringify(bands)});

// The languages the game's own voice speaks: each has its site pack,
// voz-propia-CODE-web.zip.
export const kOwnVoiceLanguages = Object.freeze(${JSON.stringify(ownVoiceLanguages)});

// The line said as \`text\` in any of the languages, or null.
export function voiceLineSaid(text) {
  return kVoiceLines.find((line) => Object.values(line.texts).includes(text)) || null;
}
`);
