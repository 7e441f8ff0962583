// Offline play and new versions, through the service worker (sw.js): it
// keeps one whole version of the game, installs a new one only whole and
// checked, and then takes over the open pages. A page learns it then and
// plays the new version from its next start: at once while its start
// screen waits untouched, otherwise at "Jugar otra vez".
export class Updates {
  // `changed()` is called when a new version has taken over this page.
  constructor(changed) {
    this.worker = 'serviceWorker' in navigator ? navigator.serviceWorker : null;
    this.registration = null;
    this.newVersion = false;
    if (!this.worker) return;
    let controlled = !!this.worker.controller;
    this.worker.addEventListener('controllerchange', () => {
      // The first install takes over the page it was installed from: that
      // is the version it plays already.
      if (controlled) {
        this.newVersion = true;
        changed();
      }
      controlled = true;
    });
  }

  // After the game's files have come, so that the worker's install finds
  // them in the browser's cache instead of fetching them a second time.
  register() {
    if (!this.worker) return;
    this.worker.register('sw.js').then((r) => {
      this.registration = r;
    }, (e) => console.warn('service worker:', e));
  }

  // Tells the worker which of the language's files this page fetched (its
  // pictures with words, the game's own voice in it), for it to keep them:
  // on a first visit the page fetched them before the worker served it,
  // and without this they would play offline only after a second visit.
  keep(names) {
    if (!this.worker || names.length === 0) return;
    this.worker.ready.then((r) => r.active && r.active.postMessage({keep: names}), () => {});
  }

  // Asks the server for a new version (its sw.js), in the background.
  check() {
    if (this.registration) this.registration.update().catch(() => {});
  }
}
