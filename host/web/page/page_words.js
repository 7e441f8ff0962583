// The game page's own words (its captions, its buttons' labels and titles,
// its title) in each language of the game, so that a family reads them in
// the language it chose (language.js). Spanish is what index.html holds, so
// that a Spanish visit shows its words with the page's first bytes; app.js
// puts another language's in before anything shows them (first_moments.js
// holds the words back until then where the visit may not be Spanish).
const es = {
  title: 'Las partes del cuerpo',
  play: 'Empezar',
  start: 'Toca para empezar',
  failed: 'No se ha podido cargar el juego. Comprueba la conexión a internet.',
  retry: 'Reintentar',
  again: 'Jugar otra vez',
  noPointer: 'Este juego se juega con el ratón o tocando la pantalla, y este aparato no tiene ninguno de los dos.',
  fullScreen: 'Pantalla completa',
  voice: 'Voz',
  voiceTitle: 'Voz (tecla V)',
  adults: 'Para adultos',
  adultsTitle: 'Para adultos: mantener pulsado dos segundos',
};
const ca = {
  title: 'Les parts del cos',
  play: 'Comença',
  start: 'Toca per començar',
  failed: 'No s’ha pogut carregar el joc. Comprova la connexió a internet.',
  retry: 'Torna-ho a provar',
  again: 'Torna a jugar',
  noPointer: 'Aquest joc es juga amb el ratolí o tocant la pantalla, i aquest aparell no té ni l’un ni l’altre.',
  fullScreen: 'Pantalla completa',
  voice: 'Veu',
  voiceTitle: 'Veu (tecla V)',
  adults: 'Per a adults',
  adultsTitle: 'Per a adults: mantenir premut dos segons',
};
const gl = {
  title: 'As partes do corpo',
  play: 'Comezar',
  start: 'Toca para comezar',
  failed: 'Non se puido cargar o xogo. Comproba a conexión a internet.',
  retry: 'Tentar de novo',
  again: 'Xogar outra vez',
  noPointer: 'Este xogo xógase co rato ou tocando a pantalla, e este aparello non ten ningún dos dous.',
  fullScreen: 'Pantalla completa',
  voice: 'Voz',
  voiceTitle: 'Voz (tecla V)',
  adults: 'Para adultos',
  adultsTitle: 'Para adultos: manter premido dous segundos',
};
const eu = {
  title: 'Gorputzaren atalak',
  play: 'Hasi',
  start: 'Ukitu hasteko',
  failed: 'Ezin izan da jokoa kargatu. Egiaztatu interneteko konexioa.',
  retry: 'Saiatu berriro',
  again: 'Jokatu berriro',
  noPointer: 'Joko hau saguarekin edo pantaila ukituz jokatzen da, eta gailu honek ez du bietako bat ere.',
  fullScreen: 'Pantaila osoa',
  voice: 'Ahotsa',
  voiceTitle: 'Ahotsa (V tekla)',
  adults: 'Helduentzat',
  adultsTitle: 'Helduentzat: bi segundoz sakatuta eduki',
};
const en = {
  title: 'The parts of the body',
  play: 'Start',
  start: 'Tap to start',
  failed: 'The game could not be loaded. Check the internet connection.',
  retry: 'Try again',
  again: 'Play again',
  noPointer: 'This game is played with a mouse or by touching the screen, and this device has neither.',
  fullScreen: 'Full screen',
  voice: 'Voice',
  voiceTitle: 'Voice (key V)',
  adults: 'For adults',
  adultsTitle: 'For adults: hold down for two seconds',
};
export const kPageWords = {es, ca, gl, eu, en};

// Where each word goes: a selector, and the attribute that holds it (none:
// the element's text).
const kPlaces = [
  ['title', null, 'title'],
  ['#play', 'aria-label', 'play'],
  ['#start .caption', null, 'start'],
  ['#load-failed .caption', null, 'failed'],
  ['#retry', null, 'retry'],
  ['#again', 'aria-label', 'again'],
  ['#end .caption', null, 'again'],
  ['#no-pointer .caption', null, 'noPointer'],
  ['#full-screen', 'aria-label', 'fullScreen'],
  ['#full-screen', 'title', 'fullScreen'],
  ['#speech', 'aria-label', 'voice'],
  ['#speech', 'title', 'voiceTitle'],
  ['#adults', null, 'adults'],
  ['#adults', 'title', 'adultsTitle'],
];

// The page's words in the language `code` (Spanish for one it lacks).
export function showPageWords(doc, code) {
  const words = kPageWords[code] || es;
  doc.documentElement.lang = kPageWords[code] ? code : 'es';
  for (const [selector, attribute, key] of kPlaces) {
    const element = doc.querySelector(selector);
    if (attribute) element.setAttribute(attribute, words[key]);
    else element.textContent = words[key];
  }
  // Shown from now on (style.css): the words are this language's.
  doc.documentElement.removeAttribute('data-words-wait');
}
