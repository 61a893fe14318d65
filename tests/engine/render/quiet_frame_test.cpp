// Quiet frames: a frame that would show just what the last one drawn showed is not
// drawn again. Every change a player could see must make the next frame drawn, and
// the frame after it quiet again; a screen effect keeps every frame drawn.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/platform.h"
#include "engine/render/image_effects.h"
#include "engine/render/particle_system.h"
#include "render_world.h"

using namespace vx;
using vx::test::RenderWorld;

namespace {

struct QuietFrames : RenderWorld {
    Camera* cam = nullptr;
    SpriteRenderer *back = nullptr, *front = nullptr;
    std::shared_ptr<Sprite> panel = solid(4, 4, 4);
    std::shared_ptr<Material> tinted = std::make_shared<Material>("Custom/Theme");
    Rect panelRect{10, 10, 200, 60};
    Color panelColor = Color::white();

    QuietFrames() {
        rs->setFindQuietFrames(true);
        build();
    }
    // A camera, two overlapping sprites (the front one themed) and, each frame, a panel.
    void build() {
        cam = camera();
        back = sprite(solid(), {0, 0, 0}, "Back");
        front = sprite(solid(), {0.5f, 0, 0}, "Front");
        front->sortingOrder = 1;
        front->setSharedMaterial(tinted);
    }
    // The interface is given again every frame, as the interface system does.
    bool quietFrame() {
        rs->ui().image(panelRect, *panel, panelColor);
        frames(1);
        return rs->stats().quiet;
    }
};

TEST_F(QuietFrames, AFrameLikeTheLastIsQuietAndEveryVisibleChangeIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(QuietFrames&)> change;
    };
    const Case cases[] = {
        {"a sprite moved", [](QuietFrames& t) { t.back->transform().localPosition.x += 0.01f; }},
        {"a sprite's colour", [](QuietFrames& t) { t.back->color = {1, 0, 0, 1}; }},
        {"a sprite hidden", [](QuietFrames& t) { t.back->setEnabled(false); }},
        {"the drawing order swapped", [](QuietFrames& t) { t.back->sortingOrder = 2; }},
        {"a material colour", [](QuietFrames& t) { t.tinted->SetColor("_NewColor", {0, 1, 0, 1}); }},
        {"a material's shader", [](QuietFrames& t) { t.tinted->setShader("Sprites/Default"); }},
        {"a texture's pixels", [](QuietFrames& t) {
             t.back->sprite->texture->SetPixel(0, 0, Color::black());
             t.back->sprite->texture->Apply();
         }},
        {"a texture's filtering", [](QuietFrames& t) { t.back->sprite->texture->filterMode = FilterMode::Bilinear; }},
        // A new texture may take the freed one's place in memory.
        {"a new texture in the old one's place", [](QuietFrames& t) { t.back->sprite = solid(); }},
        {"the camera moved", [](QuietFrames& t) { t.cam->transform().localPosition.y += 0.01f; }},
        {"the camera zoomed", [](QuietFrames& t) { t.cam->orthographicSize *= 1.01f; }},
        {"the background colour", [](QuietFrames& t) { t.cam->backgroundColor = {0, 0, 0.1f, 1}; }},
        {"the interface moved", [](QuietFrames& t) { t.panelRect.x += 1; }},
        {"the interface's colour", [](QuietFrames& t) { t.panelColor = {1, 1, 1, 0.5f}; }},
        {"the screen resized", [](QuietFrames&) { platform().setResolution(1024, 768, FullScreenMode::Windowed); }},
        {"the window asked for a redraw", [](QuietFrames&) { platform().requestRedraw(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same scene, built anew.
        platform().setResolution(1280, 720, FullScreenMode::Windowed);
        load(R"({"objects": []})");
        tinted = std::make_shared<Material>("Custom/Theme");
        panelRect = {10, 10, 200, 60};
        panelColor = Color::white();
        build();
        EXPECT_FALSE(quietFrame()) << "a new scene";
        EXPECT_TRUE(quietFrame()) << "nothing changed";
        c.change(*this);
        EXPECT_FALSE(quietFrame()) << "changed";
        EXPECT_TRUE(quietFrame()) << "nothing changed since";
    }
}

TEST_F(QuietFrames, ScreenEffectsAndMovingParticlesKeepEveryFrameDrawn) {
    quietFrame();
    ASSERT_TRUE(quietFrame());
    auto* twirl = cam->gameObject->AddComponent<TwirlEffect>();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(quietFrame()) << "with the twirl, frame " << i;
    // The frame after the effect is turned off differs from the last one drawn.
    twirl->setEnabled(false);
    EXPECT_FALSE(quietFrame());
    EXPECT_TRUE(quietFrame());

    auto* snow = GameObject::Create("Snow")->AddComponent<ParticleSystem>();
    snow->rateOverTime = 30;
    snow->startSpeed = 1;
    frames(10);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(quietFrame()) << "with falling snow, frame " << i;
    EXPECT_GT(rs->stats().quads, 3);
}

// The frame read-out counts a quiet frame's draws as none, and the statistics still
// tell what the frame shows.
TEST_F(QuietFrames, AQuietFrameDrawsNothingButShowsTheSame) {
    quietFrame();
    const RenderStats drawn = rs->stats();
    ASSERT_TRUE(quietFrame());
    EXPECT_EQ(rs->stats().quads, drawn.quads);
    EXPECT_EQ(rs->stats().batches, drawn.batches);
    EXPECT_EQ(engine.drawn.drawCalls, 0);
    EXPECT_TRUE(engine.drawn.quiet);
    // Only the drawing renderer leaves frames out; the null one draws none anyway.
    rs->setFindQuietFrames(false);
    EXPECT_FALSE(quietFrame());
    EXPECT_EQ(engine.drawn.drawCalls, drawn.drawCalls());
}

}  // namespace
