// Test programs under node read their settings (VX_ASSETS and the like) from the
// environment, as they do natively; emscripten starts with an environment of its own.
Module.preRun = (Module.preRun || []).concat(() => {
  for (const [k, v] of Object.entries(process.env)) ENV[k] = v;
});
