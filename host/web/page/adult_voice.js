// The adult page's section on the voice: the nine lines the game says,
// each with its picture.
import {kVoiceLines} from './voice_lines.js';

export const id = 'voz';
export const title = 'La voz';

export function build(section, {kept}) {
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
    words.textContent = line.spanish;
    item.append(words);
    list.append(item);
  }
  section.append(list);
}
