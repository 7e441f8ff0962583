'use strict';
// Tells the page that the device has no pointing device, where the engine
// cannot be set up without one (WebKitGTK's display always has a pointer):
// the media queries of pointers answer as on such a device. Put into the
// page by the test server ahead of the page's scripts.
(() => {
  const realMatchMedia = window.matchMedia.bind(window);
  const answers = {'any-pointer': 'none', pointer: 'none', 'any-hover': 'none', hover: 'none'};
  window.matchMedia = (query) => {
    const m = /^\s*\(\s*(any-pointer|pointer|any-hover|hover)\s*(?::\s*(\w+)\s*)?\)\s*$/.exec(query);
    if (!m) return realMatchMedia(query);
    const matches = m[2] === undefined ? answers[m[1]] !== 'none' : m[2] === answers[m[1]];
    // The same object as the engine's, with the answer of no pointer.
    const list = realMatchMedia(query);
    Object.defineProperty(list, 'matches', {get: () => matches});
    return list;
  };
})();
