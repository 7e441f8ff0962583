// The adult page's section on the voice: the nine lines the game says, in
// the language chosen for this device (adult_language.js), each with its
// picture; they follow a change of the language at once.
import {kLanguages} from './language.js';
import {kVoiceLines} from './voice_lines.js';

export const id = 'voz';
export const title = 'La voz';

export function build(section, {settings}) {
  const intro = document.createElement('p');
  intro.textContent = 'El juego dice estas nueve frases. Puede grabarlas con su voz para que el juego las diga así.';
  section.append(intro);
  const list = document.createElement('ul');
  list.className = 'lines';
  for (const line of kVoiceLines) {
    const item = document.createElement('li');
    item.dataset.line = line.id;
    const words = document.createElement('span');
    words.className = 'words';
    item.append(words);
    list.append(item);
  }
  section.append(list);
  const show = () => {
    const language = settings.choice('lengua', kLanguages, 'es');
    list.lang = language;
    for (const [i, line] of kVoiceLines.entries()) {
      list.children[i].querySelector('.words').textContent = line.texts[language];
    }
  };
  settings.watch((name) => {
    if (name === null || name === 'lengua') show();
  });
  show();
}
