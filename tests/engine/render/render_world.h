#pragma once
// A headless engine with the renderer installed (the null renderer: it culls, sorts
// and batches but draws nothing), an empty scene and the log captured.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/engine_fixture.h"

namespace vx::test {

struct RenderWorld : EngineFixture {
    RenderSystem* rs = nullptr;
    RenderWorld() {
        installBackends(engine);
        rs = engine.system<RenderSystem>();
        load(R"({"objects": []})");
    }
    // An orthographic main camera at (x, y, -10) showing 10 units of height.
    Camera* camera(float x = 0, float y = 0) {
        auto* g = GameObject::Create("Main Camera");
        g->tag = "MainCamera";
        g->transform.localPosition = {x, y, -10};
        return g->AddComponent<Camera>();
    }
    SpriteRenderer* sprite(std::shared_ptr<Sprite> s, Vec3 at = Vec3(0), const std::string& name = "Sprite") {
        auto* g = GameObject::Create(name);
        g->transform.localPosition = at;
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = std::move(s);
        return r;
    }
    static std::shared_ptr<Sprite> solid(int w = 8, int h = 8, float ppu = 8) {
        auto t = std::make_shared<Texture2D>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) t->SetPixel(x, y, Color::white());
        return Sprite::Create(t, {0, 0, (float)w, (float)h}, {0.5f, 0.5f}, ppu);
    }
};

}  // namespace vx::test
