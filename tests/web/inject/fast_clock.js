'use strict';
// Runs the page's clocks `factor` times faster, the factor given in this
// script's own address ("fast_clock.js?factor=5"): the test's virtual
// time. The program's steady clock is performance.now and its rests are
// timers; put into the page by the test server ahead of the page's scripts.
(() => {
  const factor = Number(new URL(document.currentScript.src).searchParams.get('factor'));
  if (!(factor > 0)) throw new Error(`fast_clock.js: no factor in ${document.currentScript.src}`);
  const realNow = performance.now.bind(performance);
  const start = realNow();
  performance.now = () => start + (realNow() - start) * factor;
  const realSetTimeout = window.setTimeout.bind(window);
  window.setTimeout = (fn, ms = 0, ...rest) => realSetTimeout(fn, ms / factor, ...rest);
})();
