// The site is a folder of ES modules, which browsers load only from a web
// server: opened from disk (a file: address, a folder sent by mail or on a
// USB stick) the page would wait for ever. There it says so and points to
// the one-file game in the same folder (cuerpo.html, host/web/one_file.mjs),
// which plays from disk. A classic script, since modules are what cannot
// run there; the one-file game leaves it out (data-site-only).
if (location.protocol === 'file:') document.getElementById('from-disk').hidden = false;
