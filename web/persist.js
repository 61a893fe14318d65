// The game's data folder lives in the page's IndexedDB: mounted and read back
// before main starts, written back after each save of the preferences
// (syncKeptFiles in engine/platform/web.cpp).
Module.preRun = (Module.preRun || []).concat(() => {
  const dir = "/vexmoor";  // kWebDataDir
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency("vexmoor-kept-files");
  FS.syncfs(true, (err) => {
    if (err) console.error("Vexmoor: the saved preferences could not be read: " + err);
    removeRunDependency("vexmoor-kept-files");
  });
});
