#include "engine/platform/web.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include "engine/core/log.h"

namespace vx {

void syncKeptFiles() {
    // clang-format off
    EM_ASM({
        const kept = Module.vxKept || (Module.vxKept = {busy: false, again: false});
        const run = () => {
            kept.busy = true;
            FS.syncfs(false, (err) => {
                if (err) console.error("Vexmoor: saving the preferences to the browser failed: " + err);
                kept.busy = false;
                if (kept.again) { kept.again = false; run(); }
            });
        };
        if (kept.busy) kept.again = true; else run();
    });
    // clang-format on
}

bool openInNewTab(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Log::warning("not opening \"" + url + "\": the web edition opens https addresses only");
        return false;
    }
    // noopener: the new page gets no handle on this one (and window.open then
    // answers null whether or not a tab opened, so there is nothing to check).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
}

}  // namespace vx
#endif
