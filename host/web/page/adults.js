// The adult page ("Para adultos", adultos.html): the settings a family or a
// teacher chooses for this device, one section each (adult_sections.js),
// and one sentence when this browser keeps nothing on the device.
// Every text is in the language the game is played in (adult_texts.js);
// a new choice of it shows the page again in that language.
import {sections} from './adult_sections.js';
import {adultTexts} from './adult_texts.js';
import {pageLanguage} from './language.js';
import {hasIndexedDb, openSettings} from './settings.js';

const settings = openSettings();
const kept = settings.kept && hasIndexedDb(window);
const back = document.getElementById('back');
const place = document.getElementById('sections');

function showPage(language) {
  try {
    fillPage(language);
  } finally {
    // Shown from now on (adults.css): the texts are this language's.
    document.body.dataset.shown = language;
  }
}

function fillPage(language) {
  const texts = adultTexts(language);
  document.documentElement.lang = language;
  document.title = texts.pageTitle;
  back.textContent = texts.back;
  document.querySelector('h1').textContent = texts.heading;
  const notKept = document.getElementById('not-kept');
  notKept.textContent = texts.notKept;
  notKept.hidden = kept;
  place.replaceChildren();
  for (const s of sections) {
    const section = document.createElement('section');
    section.id = s.id;
    const heading = document.createElement('h2');
    heading.textContent = s.title(texts);
    section.append(heading);
    place.append(section);
    s.build(section, {settings, kept, texts, language});
  }
}

let shown = pageLanguage(settings).code;
showPage(shown);
settings.watch((name) => {
  if (name !== 'lengua' && name !== null) return;
  const now = pageLanguage(settings).code;
  if (now === shown) return;
  shown = now;
  showPage(shown);
});

// Back to the game with this page's address settings; where nothing is
// kept, with those chosen here too, so that they hold for this visit.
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
