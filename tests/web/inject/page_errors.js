'use strict';
// Keeps the page's uncaught errors and unhandled rejections for the tests,
// in engines whose driver does not report them (WebDriver classic): the
// client reads and empties `window.cuerpoTestErrors`. Put into the page by
// the test server ahead of the page's scripts.
(() => {
  const errors = [];
  window.cuerpoTestErrors = errors;
  window.addEventListener('error', (e) => {
    // A script or picture that fails to load tells its element, not the
    // window: every error here is an uncaught exception.
    errors.push(`${e.message || e.error} (${e.filename}:${e.lineno})`);
  });
  window.addEventListener('unhandledrejection', (e) => errors.push(`unhandled rejection: ${e.reason}`));
})();
