// The page's choice of a voice (host/web/page/speech.js), under node: the
// lists browsers give, as seen here and as devices give them, for each
// language; and the start screen's silent line, which WebKitGTK's process
// does not survive at volume 0.
//   node speech_voice_test.mjs
import {PageVoice, chooseVoice} from '../../host/web/page/speech.js';

const v = (name, lang, localService) => ({name, lang, localService});
const cases = [
  {
    what: 'a device voice of Spain before a server\'s and before other Spanish',
    voices: [v('Server Spain', 'es-ES', false), v('Device English', 'en-US', true),
             v('Device Mexico', 'es-MX', true), v('Device Spain', 'es-ES', true)],
    chosen: 'Device Spain',
  },
  {
    what: 'a device voice of Mexico before a server\'s of Spain: it speaks offline',
    voices: [v('Google español', 'es-ES', false), v('Paulina', 'es-MX', true)],
    chosen: 'Paulina',
  },
  {
    what: 'speech-dispatcher with espeak-ng (Chromium): plain "es" before "es-419"',
    voices: [v('Afrikaans espeak-ng', 'af', true), v('Spanish (Latin America) espeak-ng', 'es-419', true),
             v('Spanish (Spain) espeak-ng', 'es', true), v('Spanish (Spain)+Adam espeak-ng', 'es', true)],
    chosen: 'Spanish (Spain) espeak-ng',
  },
  {
    what: 'speech-dispatcher as Firefox lists it: every voice a server\'s',
    voices: [v('Spanish (Latin America)+Jacky', 'es-419', false), v('Spanish (Spain)+klatt3', 'es', false),
             v('Spanish (Spain)', 'es', false), v('Spanish (Spain)+Adam', 'es', false)],
    chosen: 'Spanish (Spain)',
  },
  {
    what: 'equal voices: the browser\'s order',
    voices: [v('Microsoft Laura - Spanish (Spain)', 'es-ES', true),
             v('Microsoft Pablo - Spanish (Spain)', 'es-ES', true)],
    chosen: 'Microsoft Laura - Spanish (Spain)',
  },
  {what: 'an underscore in the language', voices: [v('Android', 'es_US', true)], chosen: 'Android'},
  {
    what: 'no Spanish voice: none ("est" is Estonian)',
    voices: [v('Estonian', 'et-EE', true), v('Esperanto', 'eo', true), v('Fake', 'est', true)],
    chosen: null,
  },
  {what: 'no voices listed', voices: [], chosen: null},
  // Another language: only its own voices, never a Spanish one.
  {
    what: 'Catalan: a device voice of ca-ES, not the Spanish ones beside it',
    language: 'ca',
    voices: [v('Monica', 'es-ES', true), v('Montse', 'ca-ES', true), v('Google català', 'ca-ES', false)],
    chosen: 'Montse',
  },
  {
    what: 'Catalan without a Catalan voice: none, though Spanish ones are there',
    language: 'ca',
    voices: [v('Monica', 'es-ES', true), v('Spanish (Spain) espeak-ng', 'es', true)],
    chosen: null,
  },
  {
    what: 'Galician: gl-ES, never Portuguese',
    language: 'gl',
    voices: [v('Joana', 'pt-PT', true), v('Carmela', 'gl_ES', true)],
    chosen: 'Carmela',
  },
  {what: 'Galician with only Portuguese: none', language: 'gl', voices: [v('Joana', 'pt-PT', true)], chosen: null},
  {
    what: 'Basque: espeak-ng\'s plain "eu"',
    language: 'eu',
    voices: [v('Spanish (Spain) espeak-ng', 'es', true), v('Basque espeak-ng', 'eu', true)],
    chosen: 'Basque espeak-ng',
  },
  {
    what: 'English: Britain\'s before America\'s, a device\'s before a server\'s',
    language: 'en',
    voices: [v('Google UK English', 'en-GB', false), v('Samantha', 'en-US', true),
             v('Daniel', 'en-GB', true)],
    chosen: 'Daniel',
  },
  {
    what: 'English: America\'s where it is the only one',
    language: 'en',
    voices: [v('Samantha', 'en-US', true), v('Estonian', 'et-EE', true)],
    chosen: 'Samantha',
  },
];
let failed = 0;
for (const c of cases) {
  const got = chooseVoice(c.voices, c.language || 'es');
  const name = got ? got.name : null;
  if (name !== c.chosen) {
    ++failed;
    console.log(`FAIL  ${c.what}: chose ${name}, want ${c.chosen}`);
  } else {
    console.log(`ok    ${c.what}`);
  }
}

// The tap's silent line: something to say (not an empty line), at a volume
// above 0, in a voice that speaks.
const spoken = [];
const synthesis = {getVoices: () => [v('kal', 'en-US', false)], speak: (u) => spoken.push(u), cancel: () => {}};
class Utterance {
  constructor(text) {
    this.text = text;
    this.volume = 1;
  }
}
new PageVoice({synthesis, Utterance, settings: {flag: () => true}, language: 'en'}).unlock();
const silence = spoken[0];
if (spoken.length !== 1 || silence.text.length === 0 || !(silence.volume > 0 && silence.volume <= 0.05)) {
  ++failed;
  console.log(`FAIL  the start screen's silent line: ${JSON.stringify(spoken)}`);
} else {
  console.log(`ok    the start screen's silent line: ${JSON.stringify(silence.text)} at volume ${silence.volume}`);
}
process.exit(failed ? 1 : 0);
