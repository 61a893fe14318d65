// The engine's frame loop with a store that is written every frame, for
// tools/kill-survival: each frame writes ten keys, the tenth "frame" = its number,
// and once the frame has returned its number is printed. Whatever number was
// printed before a `kill -9` must be in the file afterwards.
#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/sqlite_prefs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kill_probe DATA_DIR\n");
        return 2;
    }
    vx::EngineOptions o;
    o.headless = o.fixedFrameTime = true;
    vx::Engine e(o);
    e.setPrefs(vx::openSqlitePrefs(std::string(argv[1]) + "/prefs.db"));
    for (long frame = 1;; ++frame) {
        for (int k = 0; k < 9; ++k) e.prefs().setInt("key" + std::to_string(k), int(frame));
        e.prefs().setInt("frame", int(frame));
        e.frame(1.0 / 60.0);
        std::printf("%ld\n", frame);
        std::fflush(stdout);
    }
}
