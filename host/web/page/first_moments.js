// The page's first moments, before its modules run (app.js): on a slow or
// failing connection the play button shows while they still come. Put
// inline into index.html by the build (inline_scripts.mjs), so that it is
// there as soon as the page's first bytes are, and before anything else:
//   - a tap on the start screen is kept for app.js, as the play button's
//     class "asked" (app.js starts the game as soon as it can);
//   - a part of the page that fails to come (its modules, its style) shows
//     the failure cover, whose "Reintentar" loads the page again: a module
//     that failed stays failed for this document;
//   - where the visit may not be Spanish, the start screen's caption waits
//     for its words in the page's language.
// Once app.js runs it marks the page (data-running on <html>) and does both
// itself.
(() => {
  const page = document.documentElement;
  const running = () => page.hasAttribute('data-running');
  let failed = false;

  // The start screen's caption waits for app.js's words (page_words.js)
  // where the visit may be in another language than Spanish, so that none
  // shows Spanish first: the first of the address's, the kept and the
  // browser's language names. Only a guess of Spanish: the choice itself is
  // language.js's.
  const kept = () => {
    try {
      return window.localStorage.getItem('cuerpo.lengua');
    } catch (e) {
      return null;
    }
  };
  const named = new URLSearchParams(location.search).get('lengua') ?? kept() ??
      (navigator.languages || [])[0] ?? navigator.language;
  if (!/^es([-_]|$)/i.test(String(named))) page.setAttribute('data-words-wait', '');

  const whenParsed = (what) => {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', what);
    } else {
      what();
    }
  };
  const showFailure = () => {
    page.removeAttribute('data-words-wait');
    document.getElementById('start').hidden = true;
    document.getElementById('load-failed').hidden = false;
    document.getElementById('retry').focus();
  };

  // The page loaded again. WebKit keeps a module or style that failed to
  // come as failed for the documents after (a reload asks for it no
  // more): each is first asked for again, past every cache.
  const loadAgain = () => {
    const parts = [...document.querySelectorAll('link[rel="modulepreload"], link[rel="stylesheet"], script[src]')]
      .map((e) => e.href || e.src);
    for (const entry of performance.getEntriesByType('resource')) parts.push(entry.name);
    const ours = [...new Set(parts)].filter((a) => a.startsWith(location.origin) && /\.(js|css)$/.test(new URL(a).pathname));
    Promise.all(ours.map((a) => fetch(a, {cache: 'reload'}).catch(() => null))).then(() => location.reload());
  };

  document.addEventListener('click', (event) => {
    if (running() && !failed) return;
    const target = event.target instanceof Element ? event.target : null;
    if (failed && target?.closest('#retry')) {
      loadAgain();
    } else if (!running() && target?.closest('#start')) {
      document.getElementById('play').classList.add('asked');
    }
  }, true);

  // A module script's graph or a style sheet that did not come: error
  // events do not bubble, but are seen on their way down.
  document.addEventListener('error', (event) => {
    const what = event.target;
    if (running() || !(what instanceof Element) ||
        !what.matches('script[type="module"], link[rel="stylesheet"]')) {
      return;
    }
    failed = true;
    whenParsed(showFailure);
  }, true);
})();
