// The adult page's sections, in the order they are shown. Each is a module
// that exports `id` (the section's element id), `title(texts)` (its heading in
// the page's language, adult_texts.js) and `build(section, context)`,
// which fills the section element it is given; `context` holds `settings`
// (settings.js), `kept` (whether this device keeps anything), `texts` and
// `language` (the page's language's code). A new choice of language builds
// every section again. A new section is one module and one
// line here.
import * as language from './adult_language.js';
import * as scanning from './adult_switch.js';
import * as voice from './adult_voice.js';

export const sections = [language, voice, scanning];
