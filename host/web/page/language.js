// The language played, the adult's choice ("lengua" in settings.js): the
// address's (?lengua=ca, a class's link), else the adult page's, else the
// browser's if ours; else, or for an unknown name (one line), Spanish.
export const kLanguages = ['es', 'ca', 'gl', 'eu', 'en'];
export const kVoiceTags = {es: 'es-ES', ca: 'ca-ES', gl: 'gl-ES', eu: 'eu-ES', en: 'en-GB'};

// The language of a tag ("ca", "ca-ES", "ca_ES"), or null.
export function languageNamed(tag) {
  const first = String(tag || '').split(/[-_.@]/)[0].toLowerCase();
  return kLanguages.includes(first) ? first : null;
}

// {code, complaint} from the address's query, the kept choice, the browser's.
export function chooseLanguage({search = '', stored = null, browser = []}) {
  const asked = new URLSearchParams(search).get('lengua');
  if (asked !== null && !languageNamed(asked)) {
    return {code: 'es', complaint: `lengua=${JSON.stringify(asked.slice(0, 40))} is not es, ca, gl, eu or en`};
  }
  return {code: [asked, stored, ...browser].map(languageNamed).find((c) => c) || 'es', complaint: null};
}

export function pageLanguage(settings) {
  const address = settings.fromAddress('lengua');
  return chooseLanguage({search: address ? location.search : '', stored: address ? null : settings.get('lengua'),
    browser: navigator.languages || [navigator.language]});
}

// The pictures with words of a language but Spanish.
export const picturePackOf = (code, gz) => (code === 'es' ? null : `cuerpo-${code}.pack${gz ? '.gz' : ''}`);
