'use strict';
// The browser's languages as a family's browser gives them
// (navigator.languages, navigator.language), from this script's
// "?languages=es-ES,en" (Spanish when none): the page follows them at a
// first visit, and the engines here say English. Put into the page by the
// test server ahead of the page's scripts.
(() => {
  const script = document.currentScript;
  const asked = script ? new URL(script.src).searchParams.get('languages') : null;
  const languages = Object.freeze((asked || 'es-ES').split(',').filter((l) => l !== ''));
  Object.defineProperty(Navigator.prototype, 'languages', {get: () => languages, configurable: true});
  Object.defineProperty(Navigator.prototype, 'language', {get: () => languages[0], configurable: true});
})();
