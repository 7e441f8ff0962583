// The one-file game (cuerpo.html, host/web/one_file.mjs) carries the files
// the page fetches inside itself, each as a data block
// (<script type="application/octet-stream" data-file="NAME">BASE64</script>),
// since a page opened from disk may fetch nothing. This module, first in
// the one file's script, answers the page's fetches of those names with
// their bytes, so that the page's modules fetch by name as on the site;
// any other address goes to the browser as usual. The site has no such
// blocks and never loads this module.
const blocks = new Map();
for (const block of document.querySelectorAll('script[data-file]')) {
  blocks.set(new URL(block.dataset.file, document.baseURI).href, block);
}

function bytesOf(block) {
  const text = atob(block.textContent.trim());
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

if (blocks.size > 0) {
  const browserFetch = window.fetch.bind(window);
  window.fetch = (input, init) => {
    const address = new URL(input instanceof Request ? input.url : String(input), document.baseURI);
    address.search = '';
    address.hash = '';
    const block = blocks.get(address.href);
    if (!block) return browserFetch(input, init);
    const bytes = bytesOf(block);
    return Promise.resolve(new Response(bytes, {
      headers: {'Content-Type': block.type, 'Content-Length': String(bytes.length)},
    }));
  };
}
