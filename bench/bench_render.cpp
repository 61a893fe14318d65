// A frame of 5,000 sprites: culling, sorting, batching and, with a display, drawing.
// Nothing moves, so with a display every frame after the first is quiet (not drawn
// again); the drawn frames are measured by asking for a redraw each time, as an
// uncovered window does. In "SomeMoving" 40 of the sprites move every frame, so a
// window that keeps its picture draws the frame only where they were and are.
// Counters: the frame's draw calls and quads, and the shares of quiet frames and of
// frames drawn in part.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

using namespace vx;

namespace {

enum class Source { FourTextures, Atlas };

std::shared_ptr<Texture2D> texture(int w, int h, Color c) {
    auto t = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

// 5,000 sprites over the whole view, one material, the sprites taken in turn.
std::vector<Transform*> buildWorld(Engine& e, Source source) {
    e.loadSceneFromText(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
                            "components": [{"type": "Camera"}]}]})");
    std::vector<std::shared_ptr<Sprite>> sprites;
    if (source == Source::FourTextures) {
        for (int i = 0; i < 4; ++i)
            sprites.push_back(Sprite::Create(texture(32, 32, {0.25f * i, 1, 1, 1}), {0, 0, 32, 32}, {0.5f, 0.5f}, 64));
    } else {
        auto atlas = texture(128, 32, Color::white());
        for (int i = 0; i < 4; ++i) sprites.push_back(Sprite::Create(atlas, {32.f * i, 0, 32, 32}, {0.5f, 0.5f}, 64));
    }
    std::vector<Transform*> placed;
    for (int i = 0; i < 5000; ++i) {
        auto* g = GameObject::Create("S");
        g->transform.localPosition = {e.random.range(-8.5f, 8.5f), e.random.range(-4.8f, 4.8f), 0};
        g->transform.setEulerAngles({0, 0, e.random.range(0.f, 360.f)});
        g->AddComponent<SpriteRenderer>()->sprite = sprites[i % 4];
        placed.push_back(&g->transform);
    }
    return placed;
}

enum class Frames { Redrawn, Quiet, SomeMoving };

void run(benchmark::State& state, Engine& e, const std::vector<Transform*>& sprites, Frames frames) {
    auto* rs = e.system<RenderSystem>();
    long quiet = 0, inPart = 0, n = 0;
    for (auto _ : state) {
        if (frames == Frames::Redrawn) platform().requestRedraw();
        if (frames == Frames::SomeMoving)
            for (size_t i = 0; i < 40; ++i) sprites[i]->localPosition.x += (++n % 2 ? 0.05f : -0.05f);
        rs->render();
        platform().present();
        quiet += rs->stats().quiet;
        inPart += rs->stats().partial;
    }
    const double iterations = (double)std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["drawCalls"] = rs->stats().drawCalls();
    state.counters["quads"] = rs->stats().quads;
    state.counters["quiet"] = (double)quiet / iterations;
    state.counters["inPart"] = (double)inPart / iterations;
}

// The null renderer: everything but the GL calls.
void BM_Frame5000Sprites_Cpu(benchmark::State& state, Source source) {
    Log::setQuiet(true);
    Engine e;
    installBackends(e);
    run(state, e, buildWorld(e, source), Frames::Redrawn);
}

// Drawing into a hidden window; skipped without a display.
void BM_Frame5000Sprites_Gl(benchmark::State& state, Source source, Frames frames) {
    Log::setQuiet(true);
    SdlPlatformOptions o;
    o.hidden = true;
    auto window = SdlPlatform::open(o);
    if (!window) {
        state.SkipWithError("no display");
        return;
    }
    setPlatform(std::move(window));
    SDL_GL_SetSwapInterval(0);  // the frame, not the display's refresh
    {
        Engine e;
        installBackends(e);
        run(state, e, buildWorld(e, source), frames);
    }
    setPlatform(nullptr);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Frame5000Sprites_Cpu, FourTextures, Source::FourTextures)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame5000Sprites_Cpu, Atlas, Source::Atlas)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame5000Sprites_Gl, FourTextures, Source::FourTextures, Frames::Redrawn)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame5000Sprites_Gl, Atlas, Source::Atlas, Frames::Redrawn)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame5000Sprites_Gl, AtlasQuiet, Source::Atlas, Frames::Quiet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame5000Sprites_Gl, AtlasSomeMoving, Source::Atlas, Frames::SomeMoving)->Unit(benchmark::kMillisecond);
