// A busy level: every spawner of the props running at once over 500 live objects,
// on the headless engine with all its backends. CPU time per frame is the figure;
// and the load of a shipped level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/io/resources.h"

using namespace vx;

namespace {

std::string busyLevel() {
    std::string o = R"({"template": "templates/camera"},
        {"template": "templates/music_manager"},
        {"template": "templates/wall", "name": "Floor", "position": [0, -5], "components": [{"type": "BoxCollider2D", "size": [40, 2]}]},
        {"name": "Star", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/coin"},
            {"type": "Move"}, {"type": "DestroyTimer", "MinTime": 4, "MaxTime": 6}],
         "children": [{"name": "Sprite", "components": [{"type": "Rotate", "Speed": 1}]}]},
        {"name": "Falling Platform", "active": false, "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/platform"},
            {"type": "Rigidbody2D", "gravityScale": 0.2}, {"type": "BoxCollider2D", "size": [1, 0.5]},
            {"type": "DestroyTimer", "MinTime": 2, "MaxTime": 3}]},
        {"name": "Sky", "components": [{"type": "StarSpawner", "FallingStar": "Star"}]},
        {"name": "Platforms", "components": [{"type": "SpawnPlatfroms", "_platform": "Falling Platform", "minX": -9, "maxX": 9, "minY": 2, "maxY": 4}]},
        {"name": "Dust", "position": [0, 2], "components": [{"type": "AudioSource"}, {"type": "BoxCollider2D", "isTrigger": true}, {"type": "BrokenRoof", "Pref": "Star"}]},
        {"name": "Counter", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "RunningNums", "min": 0, "max": 99, "txt": "Counter"}]},
        {"name": "Vine", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/block", "drawMode": "Tiled"},
            {"type": "Tiling", "Speed": 0.01, "StartPosX": 1, "StartPosY": 1, "EndPosX": 4, "EndPosY": 4}]})";
    std::string rows, ends;
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        o += R"(, {"name": "Row )" + n + R"(", "position": [0, 9]}, {"name": "End )" + n + R"(", "position": [0, )" + n + "]}";
        rows += std::string(i ? ", " : "") + "\"Row " + n + "\"";
        ends += std::string(i ? ", " : "") + "\"End " + n + "\"";
    }
    o += R"(, {"name": "Dots", "components": [{"type": "FallDots", "raws": [)" + rows + "], \"ends\": [" + ends + "]}]}";
    // The standing crowd: blinking, drifting and spinning props, 480 of them.
    for (int i = 0; i < 480; ++i) {
        const std::string x = std::to_string(-9.5f + (i % 40) * 0.5f), y = std::to_string(-3.5f + (i / 40) * 0.6f);
        const char* kind = i % 3 == 0 ? R"({"type": "DrunkPlatform", "_time": 0.7})"
                         : i % 3 == 1 ? R"({"type": "Move", "SpeedX": 0.01})"
                                      : R"({"type": "Rotate", "Speed": 2})";
        o += R"(, {"name": "Prop", "position": [)" + x + ", " + y +
             R"(], "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/block"}, {"type": "BoxCollider2D"}, )" + kind + "]}";
    }
    return R"({"objects": [)" + o + "]}";
}

// The headless engine with all its backends, on the game's own assets and settings.
std::unique_ptr<Engine> shippedGame() {
    Log::setQuiet(true);
    if (const char* a = std::getenv("VX_ASSETS")) Resources::setRoot(a);
    else Resources::setRoot(VX_BENCH_ASSETS);
    auto e = std::make_unique<Engine>();
    installBackends(*e);
    ProjectSettings::get().load("project.json");
    return e;
}

void BM_BusyLevelFrame(benchmark::State& state) {
    auto game = shippedGame();
    Engine& e = *game;
    if (!e.loadSceneFromText(busyLevel(), "Busy")) {
        state.SkipWithError("the busy level did not load");
        return;
    }
    for (int i = 0; i < 600; ++i) e.frame(1.0 / 60);  // the spawners reach their steady crowd
    for (auto _ : state) e.frame(1.0 / 60);
    state.counters["objects"] = (double)e.allObjects().size();
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

// A shipped level loaded as the game loads it: from its file, by its build index,
// its templates read again, the one before it torn down.
void BM_LoadTwoWorlds(benchmark::State& state) {
    auto game = shippedGame();
    Engine& e = *game;
    e.loadBuildList("build.json");
    const int level = e.buildIndexOf("Two Worlds");
    if (!e.loadSceneNow(level)) {
        state.SkipWithError("\"Two Worlds\" did not load");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(e.loadSceneNow(level));
    state.counters["objects"] = (double)e.allObjects().size();
}
BENCHMARK(BM_LoadTwoWorlds)->Unit(benchmark::kMicrosecond);

}  // namespace
