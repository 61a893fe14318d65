// Test programs under node read their settings (VX_ASSETS and the like) from the
// environment, as they do natively; emscripten starts with an environment of its own.
// (Plain old JavaScript: this emscripten's minifier misreads newer forms.)
Module.preRun = (Module.preRun || []).concat(function () {
  for (var k in process.env) ENV[k] = process.env[k];
});
