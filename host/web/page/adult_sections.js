// The adult page's sections, in the order they are shown. Each is a module
// that exports `id` (the section's element id), `title` (its heading, in
// Spanish) and `build(section, context)`, which fills the section element
// it is given; `context` holds `settings` (settings.js) and `kept`
// (whether this device keeps anything). A new section is one module and one
// line here.
import * as language from './adult_language.js';
import * as scanning from './adult_switch.js';
import * as voice from './adult_voice.js';

export const sections = [language, voice, scanning];
