// Steady frames of the game's kinds of scene on the null renderer, where the frame
// caches matter: a level floored with tiled sprites, a menu of sliced panels and
// text, and the seasonal snowfall drifting over a level. Counters: quads and heap allocations per frame (a steady frame has none).
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/frame_stats.h"
#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/render/render_system.h"

using namespace vx;

namespace {

const char* kCamera = R"({"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                          "components": [{"type": "Camera", "orthographicSize": 3.6}]})";

// Twenty tiled strips of ground, as the levels lay them, and a player-sized sprite.
std::string tiledLevel() {
    std::string objects = kCamera;
    for (int i = 0; i < 20; ++i)
        objects += R"(, {"name": "Ground", "position": [0, )" + std::to_string(-3.5 + i * 0.35) +
                   R"(], "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/ground",
                       "drawMode": "Tiled", "size": [11, 1], "sortingOrder": 1}]})";
    objects += R"(, {"name": "Player", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/ground"}]})";
    return R"({"objects": [)" + objects + "]}";
}

// A screen canvas with twelve buttons: a sliced panel and a label each.
std::string menu() {
    std::string buttons;
    for (int i = 0; i < 12; ++i) {
        if (i) buttons += ", ";
        buttons += R"({"name": "Button", "components": [
            {"type": "RectTransform", "anchoredPosition": [0, )" + std::to_string(300 - i * 50) + R"(], "sizeDelta": [320, 44]},
            {"type": "Image", "sprite": "Sprites/Tiles/ground", "imageType": "Sliced"}],
          "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "Level )" + std::to_string(i + 1) + R"( - the way out", "fontSize": 28,
             "alignment": "MiddleCenter"}]}]})";
    }
    return std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Canvas", "components": [
        {"type": "RectTransform"}, {"type": "Canvas"}], "children": [)" + buttons + "]}]}";
}

// The December snowfall as every level carries it: hundreds of flakes, most of them
// beyond the camera's view.
std::string snowfall() {
    return std::string(R"({"objects": [)") + kCamera + R"(, {"name": "Snow", "position": [0, 16, 10], "rotation": [0, 0, 180],
        "components": [{"type": "ParticleSystem", "startLifetime": 16, "startSpeed": 1.6, "startSize": 0.09,
                        "rateOverTime": 30, "shapeAngle": 38, "maxParticles": 600, "sortingOrder": 500}]}]})";
}

void steadyFrames(benchmark::State& state, const std::string& scene, int warmUp = 3) {
    Log::setQuiet(true);
    Resources::setRoot(VX_BENCH_ASSETS);
    Engine e;
    installBackends(e);
    if (!e.loadSceneFromText(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    e.runFrames(warmUp);
    const uint64_t allocs = allocationCount();
    for (auto _ : state) e.frame(1.0 / 60);
    state.counters["allocsPerFrame"] = benchmark::Counter((double)(allocationCount() - allocs) / (double)state.iterations());
    state.counters["quads"] = e.system<RenderSystem>()->stats().quads;
}

void BM_FrameTiledLevel(benchmark::State& state) { steadyFrames(state, tiledLevel()); }
BENCHMARK(BM_FrameTiledLevel)->Unit(benchmark::kMicrosecond);

void BM_FrameMenuWithText(benchmark::State& state) { steadyFrames(state, menu()); }
BENCHMARK(BM_FrameMenuWithText)->Unit(benchmark::kMicrosecond);

// After 20 s the snow has filled the air: as many flakes are born as melt.
void BM_FrameSnowfall(benchmark::State& state) { steadyFrames(state, snowfall(), 1200); }
BENCHMARK(BM_FrameSnowfall)->Unit(benchmark::kMicrosecond);

}  // namespace
