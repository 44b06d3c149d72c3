// A program built for node sees only emscripten's own environment; the
// tests' settings (POTTERINKO_*) are handed on from the host's, as Wine
// and a native run hand them on.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (const name of Object.keys(process.env)) {
    if (name.startsWith('POTTERINKO_')) ENV[name] = process.env[name];
  }
});
