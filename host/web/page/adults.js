// The adult page ("Para adultos", adultos.html): the settings a family or a
// teacher chooses for this device, one section each (adult_sections.js),
// and one sentence when this browser keeps nothing on the device.
import {sections} from './adult_sections.js';
import {hasIndexedDb, openSettings} from './settings.js';

const settings = openSettings();
const kept = settings.kept && hasIndexedDb(window);
document.getElementById('not-kept').hidden = kept;

const place = document.getElementById('sections');
for (const s of sections) {
  const section = document.createElement('section');
  section.id = s.id;
  const heading = document.createElement('h2');
  heading.textContent = s.title;
  section.append(heading);
  place.append(section);
  s.build(section, {settings, kept});
}

// Back to the game with this page's address settings; where nothing is
// kept, with those chosen here too, so that they hold for this visit.
const back = document.getElementById('back');
function backAddress() {
  const search = new URLSearchParams(window.location.search);
  if (!settings.kept) {
    for (const [name, value] of settings.memory) search.set(name, value);
  }
  const query = search.toString();
  back.href = query ? `./?${query}` : './';
}
settings.watch(backAddress);
backAddress();
