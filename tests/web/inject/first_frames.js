'use strict';
// What each of a page's first frames shows, from before its own scripts
// run: at every animation frame (the step just before a frame is painted)
// the text a reader sees in it (innerText, which leaves out what is hidden)
// and the page's language. The tests read window.cuerpoTestFrames:
// [{at (page ms), text, lang}], the first 600 frames. Put into the page by
// the test server ahead of the page's scripts.
(() => {
  const frames = [];
  window.cuerpoTestFrames = frames;
  const record = () => {
    const body = document.body;
    frames.push({at: Math.round(performance.now()), text: body ? body.innerText : '', lang: document.documentElement.lang});
    if (frames.length < 600) requestAnimationFrame(record);
  };
  requestAnimationFrame(record);
})();
