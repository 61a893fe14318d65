#pragma once
// The browser's side of the platform, for the web build (emscripten): what a page
// offers in place of a desktop's files and browser.
#include <string>

namespace vx {

// The folder the page keeps in its IndexedDB: web/persist.js mounts it and reads
// it back before the game starts, so the preference store finds its file there.
inline constexpr const char* kWebDataDir = "/vexmoor";

#if defined(__EMSCRIPTEN__)
// Copies the kept folder to IndexedDB in the background (the page's storage is
// written only when asked); one copy at a time, a request during one is run after it.
void syncKeptFiles();
// Opens an https address in a new tab that cannot reach back into the game's page.
bool openInNewTab(const std::string& url);
#endif

}  // namespace vx
