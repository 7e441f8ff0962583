// The adult page's section on the language the game is played in: its
// words, its lines and its voice. Kept as the setting "lengua"
// (settings.js); the game's page reads it as it opens (language.js), and a
// link's ?lengua= decides over it for that visit.
import {kLanguages} from './language.js';

export const id = 'lengua';
// The section's heading says "language" in every language, so that it is
// found whatever language the page is in.
export const kTitleWords = {es: 'Lengua', ca: 'Llengua', gl: 'Lingua', eu: 'Hizkuntza', en: 'Language'};
export const title = () => kLanguages.map((code) => kTitleWords[code]).join(' · ');

// Each language by its own name, as a family reads it.
export const kNames = {es: 'Español', ca: 'Català', gl: 'Galego', eu: 'Euskara', en: 'English'};

export function build(section, {settings, texts}) {
  const intro = document.createElement('p');
  intro.textContent = texts.languageIntro;
  section.append(intro);
  const chosen = settings.choice('lengua', kLanguages, null);
  const list = document.createElement('div');
  list.className = 'languages';
  for (const code of kLanguages) {
    const label = document.createElement('label');
    const input = document.createElement('input');
    input.type = 'radio';
    input.name = 'lengua';
    input.value = code;
    input.checked = code === chosen;
    input.addEventListener('change', () => settings.set('lengua', code));
    label.lang = code;
    label.append(input, ` ${kNames[code]}`);
    list.append(label);
  }
  section.append(list);
  if (settings.fromAddress('lengua')) {
    const note = document.createElement('p');
    note.textContent = texts.languageByAddress;
    section.append(note);
  }
}
