// Writes the page's copy of the nine lines (voice_lines.js, an ES module)
// from the one table the game's hosts use, host/common/voice_lines.h, so
// that the two never differ.
//   node voice_lines_js.mjs VOICE_LINES_H OUT_JS
import {readFileSync, writeFileSync} from 'node:fs';

const [header, out] = process.argv.slice(2);
const text = readFileSync(header, 'utf8');
const table = /kVoiceLines\{\{([\s\S]*?)\}\};/.exec(text);
if (!table) throw new Error(`${header}: no kVoiceLines table`);
const lines = [...table[1].matchAll(/\{"([a-z]+)",\s*"([^"\\]*)"\}/g)].map((m) => ({id: m[1], spanish: m[2]}));
const declared = /std::array<VoiceLine,\s*(\d+)>/.exec(text);
if (!declared || lines.length !== Number(declared[1])) {
  throw new Error(`${header}: read ${lines.length} lines of the table, it declares ${declared && declared[1]}`);
}
writeFileSync(out, `// Made by the build from host/common/voice_lines.h (voice_lines_js.mjs).
// The nine lines the game says: each line's identifier (a voice pack's
// key) and its Spanish text, as the game sends it.
export const kVoiceLines = Object.freeze(${JSON.stringify(lines, null, 2)}.map(Object.freeze));

// The line the game said as \`spanish\`, or null.
export function voiceLineSaid(spanish) {
  return kVoiceLines.find((line) => line.spanish === spanish) || null;
}
`);
