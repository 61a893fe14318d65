// Frames drawn with OpenGL into a hidden window (under Xvfb in `make test`): the
// picture must show each kind of thing where the scene puts it, in the right colours.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/frame_stats.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "sdl_window.h"
#include "tests/engine/io/scratch_dir.h"

using namespace vx;

namespace {

struct Rgb {
    int r, g, b;
};

struct Frame {
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    // Screen pixels, origin at the bottom left.
    Rgb at(int x, int y) const {
        const uint8_t* p = &px[((size_t)(h - 1 - y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb at(Vec3 screen) const { return at((int)screen.x, (int)screen.y); }
};

bool close(Rgb a, Rgb b, int tol = 12) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
std::string str(Rgb c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); }

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.1, 0.1, 0.1, 1]},
                  {"type": "TwirlEffect", "angle": 160, "radius": [0.12, 0.12], "center": [0.725, 0.4]}]},
  {"name": "Theme block", "position": [-5, 1.5], "scale": 8,
   "components": [{"type": "SpriteRenderer", "sprite": "tests/render/theme_block", "materials": ["tests/render/Theme"]}]},
  {"name": "Quadrants", "position": [-1.5, 0.5], "scale": 2,
   "components": [{"type": "SpriteRenderer", "sprite": "tests/render/quadrants"}]},
  {"name": "Hello", "position": [4, 3.2],
   "components": [{"type": "TextMesh", "text": "Hello", "font": "Fonts/English", "fontSize": 48, "characterSize": 0.2}]},
  {"name": "Privet", "position": [4, 1.6],
   "components": [{"type": "TextMesh", "text": "Привет", "font": "Fonts/Russian", "fontSize": 48, "characterSize": 0.2,
                   "color": [0.3, 1, 0.3, 1]}]},
  {"name": "Line", "components": [{"type": "LineRenderer", "positions": [[-7, -3], [0, -3.5], [7, -3]],
                                   "startWidth": 0.25, "endWidth": 0.25,
                                   "startColor": [1, 1, 0, 1], "endColor": [1, 1, 0, 1]}]},
  {"name": "Sparks", "position": [4, -1], "rotation": [0, 0, 0],
   "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 60}], "rateOverTime": 0,
                   "startSpeed": 2, "shapeAngle": 180, "startSize": 0.3, "startLifetime": 100,
                   "startColor": [1, 0.1, 0.1, 1]}]}
]})";

struct GlFrame : ::testing::Test {
    test::HiddenWindow window;
    Engine e;
    LogCapture log;
    RenderSystem* rs = nullptr;
    void SetUp() override {
        if (!window.platform) GTEST_SKIP() << "no display";
        installBackends(e);
        rs = e.system<RenderSystem>();
        ASSERT_TRUE(rs && rs->drawing()) << (log.lines.empty() ? "" : log.lines.back());
        rs->setKeepFrames(true);
        auto theme = Material::Load("tests/render/Theme");
        ASSERT_TRUE(theme);
        theme->SetColor("_NewColor", {1, 0.5f, 0, 1});   // orange
        theme->SetColor("_NewColor2", {0, 0.25f, 1, 1});  // blue
        ASSERT_TRUE(e.loadSceneFromText(kScene)) << (log.lines.empty() ? "" : log.lines.back());
    }
    Frame frame() {
        Frame f;
        f.px = rs->readFrame(f.w, f.h);
        return f;
    }
    // Draws the interface too: a sliced panel and outlined Cyrillic text.
    void fillInterface() {
        static auto panel = Sprite::Load("tests/render/panel");
        UiDrawList& ui = rs->ui();
        ui.setSortOrder(10);
        ui.image({1040, 20, 220, 80}, *panel, {0.2f, 0.6f, 1, 1}, nullptr, SpriteDrawMode::Sliced);
        TextStyle st;
        st.font = Font::Load("Fonts/Russian");
        st.size = 36;
        st.alignment = TextAnchor::UpperLeft;
        ui.text({20, 600, 600, 100}, "Привет, мир", st, Color::white(), nullptr, Color::black(), 2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            fillInterface();
            e.frame(1.0 / 60);
        }
    }
};

}  // namespace

TEST_F(GlFrame, TheTestSceneShowsEveryKindOfThingInItsColours) {
    frames(20);  // the sparks spread out
    Time::setTimeScale(0);
    frames(1);
    Frame f = frame();
    ASSERT_EQ(f.w, 1280);
    ASSERT_EQ(f.h, 720);
    Camera* cam = Camera::main();

    // The theme: white parts take the first colour, black parts the second.
    const Rgb orange{255, 128, 0}, blue{0, 64, 255};
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-5, 1.5f, 0})), blue)) << str(f.at(cam->WorldToScreenPoint({-5, 1.5f, 0})));
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-5 + 1.1f, 1.5f, 0})), orange));
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-5, 1.5f - 1.1f, 0})), orange));
    // Textures are the right way up: red top left, blue bottom left, white bottom right.
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-2, 2, 0})), {255, 0, 0}));
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-2, 1, 0})), {0, 0, 255}));
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-1, 1, 0})), {255, 255, 255}));
    // The line, the background.
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({0, -3.5f, 0})), {255, 255, 0}));
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({-7, 4, 0})), {26, 26, 26}));
    // The interface panel over the world.
    EXPECT_TRUE(close(f.at(1150, 60), {51, 153, 255}));

    auto countIn = [&](Vec2 lo, Vec2 hi, auto pred) {
        int n = 0;
        for (int y = (int)lo.y; y < (int)hi.y; ++y)
            for (int x = (int)lo.x; x < (int)hi.x; ++x) n += pred(f.at(x, y));
        return n;
    };
    auto world = [&](float x, float y) { return Vec2(cam->WorldToScreenPoint({x, y, 0})); };
    // Both texts: white "Hello" and green "Привет".
    EXPECT_GT(countIn(world(2.5f, 2.8f), world(5.5f, 3.7f), [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 300);
    EXPECT_GT(countIn(world(2.2f, 1.1f), world(5.8f, 2.1f), [](Rgb c) { return c.g > 200 && c.r < 120; }), 300);
    // The interface text: white letters with black outlines at the top left.
    EXPECT_GT(countIn({20, 640}, {320, 700}, [](Rgb c) { return c.r > 220 && c.g > 220; }), 200);
    EXPECT_GT(countIn({20, 640}, {320, 700}, [](Rgb c) { return c.r < 15 && c.g < 15 && c.b < 15; }), 200);
    // The sparks, turned about by the twirl.
    EXPECT_GT(countIn(world(2, -3), world(6, 1), [](Rgb c) { return c.r > 200 && c.g < 60; }), 200);

    std::set<int> colours;
    for (size_t i = 0; i < f.px.size(); i += 4 * 97) colours.insert(f.px[i] << 16 | f.px[i + 1] << 8 | f.px[i + 2]);
    EXPECT_GT(colours.size(), 20u);

    const auto dir = std::filesystem::temp_directory_path() / "vexmoor-render";
    std::filesystem::create_directories(dir);
    const std::string png = (dir / "test_scene.png").string();
    ASSERT_TRUE(saveScreenshot(png));
    int w, h, n;
    unsigned char* back = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(back[((size_t)(720 - 1 - 60) * 1280 + 1150) * 4 + 2], f.at(1150, 60).b);
    stbi_image_free(back);
    std::printf("test scene written to %s\n", png.c_str());
}

TEST_F(GlFrame, TheTwirlMovesOnlyWhatIsInsideItsRadius) {
    frames(20);
    Time::setTimeScale(0);
    frames(1);
    Frame with = frame();
    auto* twirl = Camera::main()->gameObject->GetComponent<TwirlEffect>();
    twirl->setEnabled(false);
    frames(1);
    Frame without = frame();
    ASSERT_EQ(rs->stats().effectPasses, 0);
    auto differs = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += !close(with.at(x, y), without.at(x, y), 2);
        return n;
    };
    // Centre (928, 288), radius 0.12 of the height (86 px) and of the width (154 px).
    EXPECT_GT(differs(860, 240, 1000, 340), 100);
    EXPECT_EQ(differs(0, 0, 700, 720), 0);
}

// A frame like the last is not drawn again, and the window keeps its picture; an
// uncovered window is drawn afresh, to the same picture.
TEST_F(GlFrame, AQuietFrameIsNotDrawnAndAnExposedWindowIsRedrawnTheSame) {
    Camera::main()->gameObject->GetComponent<TwirlEffect>()->setEnabled(false);
    Time::setTimeScale(0);  // the sparks stand still
    frames(2);
    const Frame drawn = frame();
    frames(1);
    ASSERT_TRUE(rs->stats().quiet);
    EXPECT_TRUE(window.platform->frameUnchanged);
    window.platform->requestRedraw();
    frames(1);
    EXPECT_FALSE(rs->stats().quiet);
    EXPECT_FALSE(window.platform->frameUnchanged);
    EXPECT_EQ(frame().px, drawn.px);
    frames(1);
    EXPECT_TRUE(rs->stats().quiet);
}

// Over a window that keeps its picture, a frame where only some quads changed is drawn
// only in the cells they were and are in. Here a sprite crosses the room off the pixel
// grid while the sparks fly: the last such frame must be the picture the whole frame
// would have been, to the bit (a cell the sprite left that was not drawn again would
// keep a trail of it).
TEST_F(GlFrame, AFrameDrawnInPartIsThePictureTheWholeFrameWouldBe) {
    if (!window.platform->keepsBackBuffer()) GTEST_SKIP() << "the window does not keep its picture";
    Camera::main()->gameObject->GetComponent<TwirlEffect>()->setEnabled(false);
    Transform& quadrants = GameObject::Find("Quadrants")->transform;
    frames(1);
    EXPECT_FALSE(rs->stats().partial);  // nothing to draw it over yet
    int inPart = 0;
    for (int i = 0; i < 12; ++i) {
        quadrants.localPosition += Vec3(0.37f, -0.11f, 0);
        frames(1);
        inPart += rs->stats().partial;
    }
    EXPECT_EQ(inPart, 12);
    Time::setTimeScale(0);
    frames(1);
    ASSERT_TRUE(rs->stats().quiet);
    const Frame part = frame();
    window.platform->requestRedraw();
    frames(1);
    ASSERT_FALSE(rs->stats().quiet || rs->stats().partial);
    const Frame whole = frame();
    ASSERT_EQ(part.px.size(), whole.px.size());
    size_t differing = 0;
    for (size_t i = 0; i < part.px.size(); i += 4)
        differing += part.px[i] != whole.px[i] || part.px[i + 1] != whole.px[i + 1] || part.px[i + 2] != whole.px[i + 2];
    EXPECT_EQ(differing, 0u);
    // And it is the scene: the sprite where it went.
    EXPECT_TRUE(close(whole.at(Camera::main()->WorldToScreenPoint(quadrants.position() + Vec3(-0.5f, 1.5f, 0))), {255, 0, 0}));
}

// A drawn frame that only moves things makes no allocation, drawn whole or in part
// (the count reads 0 under the address sanitiser, which keeps its own allocator).
// The sparks stand still and a sprite goes to and fro, so after the first round every
// store has all the room these frames need; the line is drawn in every frame too.
TEST_F(GlFrame, ASteadyDrawnFrameMakesNoAllocation) {
    Camera::main()->gameObject->GetComponent<TwirlEffect>()->setEnabled(false);
    Time::setTimeScale(0);
    rs->setKeepFrames(false);  // reading a frame back is a copy of its own
    // The themed block behind everything, as a room's walls are: drawing only what
    // moves then pays.
    Transform& block = GameObject::Find("Theme block")->transform;
    block.localPosition = {0, 0, 0};
    block.localScale = Vec3(40);
    Transform& quadrants = GameObject::Find("Quadrants")->transform;
    int whole = 0, inPart = 0;
    const auto step = [&](int i) {
        if (i % 2) window.platform->requestRedraw();
        quadrants.localPosition.x += i % 4 < 2 ? 0.3f : -0.3f;
        e.frame(1.0 / 60);
        ASSERT_FALSE(rs->stats().quiet);
        whole += !rs->stats().partial;
        inPart += rs->stats().partial;
    };
    for (int i = 0; i < 40; ++i) step(i);
    const uint64_t before = allocationCount();
    for (int i = 0; i < 40; ++i) step(i);
    EXPECT_EQ(allocationCount() - before, 0u);
    EXPECT_GT(whole, 20);
    if (window.platform->keepsBackBuffer()) {
        EXPECT_GT(inPart, 20);
    }
}

// A tiled sprite of a whole pixel-art texture is one quad the texture wraps around;
// it must come out exactly as the tiles drawn a quad each (here from half of an atlas
// that holds the same pixels twice), the tiles cut short at the edges too.
TEST_F(GlFrame, ATiledSpriteAsOneWrappedQuadDrawsWhatAQuadATileWould) {
    ASSERT_TRUE(e.loadSceneFromText(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5.625}]}]})"));
    auto tile = std::make_shared<Texture2D>(8, 8), atlas = std::make_shared<Texture2D>(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Color c{x < 4 ? 1.f : 0.f, y < 4 ? 1.f : 0.5f, (x + y) % 3 ? 1.f : 0.f, 1};
            tile->SetPixel(x, y, c);
            atlas->SetPixel(x, y, c);
            atlas->SetPixel(x + 8, y, c);
        }
    auto add = [&](std::shared_ptr<Texture2D> t, float x) {
        auto* r = GameObject::Create("Tiles")->AddComponent<SpriteRenderer>();
        r->transform().localPosition = {x, -1.5f, 0};
        r->sprite = Sprite::Create(t, {0, 0, 8, 8}, {0, 0}, 8);
        r->drawMode = SpriteDrawMode::Tiled;
        r->size = {3.4f, 2.7f};
    };
    add(tile, -6);
    add(atlas, 1);
    e.frame(1.0 / 60);  // no interface: this scene holds no font for its text
    const Frame f = frame();
    Camera* cam = Camera::main();
    QuadList world;
    std::vector<const Renderer*> meshes;
    rs->buildCamera(*cam, world, meshes);
    EXPECT_EQ(world.quadCount(), 1u + 4 * 3) << "one wrapped quad, twelve tiles";
    const IVec2 a(glm::round(Vec2(cam->WorldToScreenPoint({-6, -1.5f, 0})))),
        b(glm::round(Vec2(cam->WorldToScreenPoint({1, -1.5f, 0}))));
    int differing = 0, lit = 0;
    for (int y = -2; y < 2.7f * 64 + 2; ++y)
        for (int x = -2; x < 3.4f * 64 + 2; ++x) {
            const Rgb p = f.at(a.x + x, a.y + y), q = f.at(b.x + x, b.y + y);
            differing += p.r != q.r || p.g != q.g || p.b != q.b;
            lit += p.r + p.g + p.b > 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lit, 3 * 64 * 2 * 64);
}

// A sprite in white everywhere is drawn as its bare texture; a colour on its vertices
// or on its material still tints it, and the bare texture is the texels to the bit.
TEST_F(GlFrame, OnlyASpriteWhiteEverywhereIsDrawnAsItsBareTexture) {
    ASSERT_TRUE(e.loadSceneFromText(R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
        "components": [{"type": "Camera", "orthographicSize": 5.625, "backgroundColor": [0, 0, 0, 1]}]}]})"));
    auto texture = std::make_shared<Texture2D>(2, 1);
    texture->SetPixel(0, 0, {200 / 255.f, 100 / 255.f, 50 / 255.f, 1});
    texture->SetPixel(1, 0, {1, 1, 1, 1});
    auto tinted = std::make_shared<Material>();
    tinted->setColor({0.5f, 1, 1, 1});
    struct Case {
        const char* what;
        Color vertex;
        std::shared_ptr<Material> material;
        Rgb left, right;
    };
    const Case cases[] = {
        {"white", Color::white(), nullptr, {200, 100, 50}, {255, 255, 255}},
        {"a vertex colour", {1, 0.5f, 1, 1}, nullptr, {200, 50, 50}, {255, 128, 255}},
        {"a material colour", Color::white(), tinted, {100, 100, 50}, {128, 255, 255}},
    };
    float x = -6;
    for (const Case& c : cases) {
        auto* r = GameObject::Create(c.what)->AddComponent<SpriteRenderer>();
        r->transform().localPosition = {x, 0, 0};
        r->sprite = Sprite::Create(texture, {0, 0, 2, 1}, {0, 0}, 1);
        r->color = c.vertex;
        if (c.material) r->sharedMaterials = {c.material};
        x += 4;
    }
    e.frame(1.0 / 60);
    const Frame f = frame();
    Camera* cam = Camera::main();
    x = -6;
    for (const Case& c : cases) {
        const Rgb left = f.at(cam->WorldToScreenPoint({x + 0.5f, 0.5f, 0})), right = f.at(cam->WorldToScreenPoint({x + 1.5f, 0.5f, 0}));
        EXPECT_TRUE(close(left, c.left, 2) && close(right, c.right, 2)) << c.what << ": " << str(left) << " / " << str(right);
        x += 4;
    }
    const Rgb bare = f.at(cam->WorldToScreenPoint({-5.5f, 0.5f, 0}));
    EXPECT_TRUE(bare.r == 200 && bare.g == 100 && bare.b == 50) << str(bare);
}

// Without screen effects the frame goes straight into the window; a camera's own
// picture at the full size, copied over, must come out pixel for pixel the same.
TEST_F(GlFrame, TheDirectAndTheOffScreenPathDrawTheSamePicture) {
    Camera::main()->gameObject->GetComponent<TwirlEffect>()->setEnabled(false);
    frames(5);
    Time::setTimeScale(0);
    frames(1);
    const Frame direct = frame();
    auto* low = Camera::main()->gameObject->AddComponent<LowResolutionEffect>();
    low->setResolution(1280, 720);
    frames(1);
    const Frame offscreen = frame();
    ASSERT_EQ(direct.px.size(), offscreen.px.size());
    size_t differing = 0;
    for (size_t i = 0; i < direct.px.size(); i += 4)
        differing += direct.px[i] != offscreen.px[i] || direct.px[i + 1] != offscreen.px[i + 1] ||
                     direct.px[i + 2] != offscreen.px[i + 2];
    EXPECT_EQ(differing, 0u);
    // And the picture is the scene, not an empty screen.
    EXPECT_TRUE(close(direct.at(Camera::main()->WorldToScreenPoint({-2, 2, 0})), {255, 0, 0}));
}

TEST_F(GlFrame, LowResolutionDrawsBigSquarePixels) {
    auto* low = Camera::main()->gameObject->AddComponent<LowResolutionEffect>();
    low->setResolution(160, 90);
    Camera::main()->gameObject->GetComponent<TwirlEffect>()->setEnabled(false);
    e.frame(1.0 / 60);
    Frame f = frame();
    // Every 8 x 8 block is one colour.
    int mixed = 0;
    for (int by = 0; by < 90; by += 3)
        for (int bx = 0; bx < 160; bx += 3) {
            const Rgb c = f.at(bx * 8, by * 8);
            for (int k = 1; k < 8; ++k) mixed += !close(f.at(bx * 8 + k, by * 8 + 7 - k), c, 1);
        }
    EXPECT_EQ(mixed, 0);
    // Still the same picture: the theme block's core is blue.
    EXPECT_TRUE(close(f.at(Camera::main()->WorldToScreenPoint({-5, 1.5f, 0})), {0, 64, 255}));
}

TEST_F(GlFrame, EveryEffectBuildsAndChangesThePicture) {
    Camera::main()->gameObject->GetComponent<TwirlEffect>()->setEnabled(false);
    e.frame(1.0 / 60);
    const Frame plain = frame();
    auto* cam = Camera::main()->gameObject;
    std::vector<ImageEffect*> effects = {cam->AddComponent<BloomEffect>(),   cam->AddComponent<FisheyeEffect>(),
                                         cam->AddComponent<OldTvEffect>(),   cam->AddComponent<GlitchEffect>(),
                                         cam->AddComponent<BlurEffect>(),    cam->AddComponent<WaveEffect>(),
                                         cam->AddComponent<WiggleEffect>(),  cam->AddComponent<HeadacheEffect>()};
    static_cast<GlitchEffect*>(effects[3])->intensity = 1;
    for (ImageEffect* fx : effects) fx->setEnabled(false);
    for (ImageEffect* fx : effects) {
        fx->setEnabled(true);
        log.lines.clear();
        e.time.unscaledTime = 1.3;  // effects that move with time are away from their rest
        e.frame(1.0 / 60);
        fx->setEnabled(false);
        const Frame f = frame();
        EXPECT_TRUE(log.lines.empty()) << fx->typeName() << ": " << log.lines.front();
        int changed = 0;
        for (size_t i = 0; i < f.px.size(); i += 4 * 7) changed += std::abs(f.px[i] - plain.px[i]) > 8;
        EXPECT_GT(changed, 200) << fx->typeName();
    }
}

TEST_F(GlFrame, BoxesUnderAPerspectiveCameraTakeTheirSlotsMaterials) {
    ASSERT_TRUE(e.loadSceneFromText(R"({"objects": [
      {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -4],
       "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60, "backgroundColor": [0, 0, 0, 1]}]},
      {"name": "Box", "position": [-1, 0, 0], "rotation": [0, 30, 0],
       "components": [{"type": "MeshRenderer", "mesh": "Cube"}]},
      {"name": "Floor", "position": [0, -1, 0], "components": [{"type": "MeshRenderer", "mesh": "Plane"}]},
      {"name": "Label", "position": [1.5, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "tests/render/quadrants"}]}
    ]})"));
    auto* box = GameObject::Find("Box")->GetComponent<MeshRenderer>();
    std::vector<Color> faces = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 1, 1}};
    for (Color c : faces) {
        auto m = std::make_shared<Material>("Standard");
        m->setColor(c);
        box->sharedMaterials.push_back(m);
    }
    auto floor = std::make_shared<Material>("Standard");
    floor->mainTexture = Sprite::Load("tests/render/quadrants")->texture;
    GameObject::Find("Floor")->GetComponent<MeshRenderer>()->setSharedMaterial(floor);
    e.frame(1.0 / 60);
    const Frame f = frame();
    Camera* cam = Camera::main();
    // The face towards the camera is the -z one (slot 5, cyan), lit but not black.
    const Rgb front = f.at(cam->WorldToScreenPoint(box->transform().TransformPoint({0, 0, -0.5f})));
    EXPECT_TRUE(front.r < 30 && front.g > 100 && front.b > 100) << str(front);
    // Turned by 30 degrees, it shows its +x face (slot 0, red) on the right.
    const Rgb side = f.at(cam->WorldToScreenPoint(box->transform().TransformPoint({0.5f, 0, 0.2f})));
    EXPECT_TRUE(side.r > 100 && side.g < 30 && side.b < 30) << str(side);
    // The floor wears its texture with the image's top away from the camera.
    const Rgb farRight = f.at(cam->WorldToScreenPoint({0.5f, -1, 1}));
    EXPECT_TRUE(farRight.g > 150 && farRight.r < 30) << str(farRight);
    const Rgb nearLeft = f.at(cam->WorldToScreenPoint({-2, -1, -2}));
    EXPECT_TRUE(nearLeft.b > 150 && nearLeft.r < 30) << str(nearLeft);
    // The sprite is drawn among the meshes.
    EXPECT_TRUE(close(f.at(cam->WorldToScreenPoint({1.5f + 0.25f, 0.25f, 0})), {255, 255, 255}, 20));
}

// Linked programs are kept in the data folder, so a second start builds none. Taken
// back, they draw what freshly compiled ones draw; a kept file that is spoilt, cut
// short or made from other sources is compiled again and written anew.
TEST(GlPrograms, ProgramsKeptBetweenRunsDrawWhatCompiledOnesDraw) {
    test::HiddenWindow window;
    if (!window.platform) GTEST_SKIP() << "no display";
    test::ScratchDir data;
    const std::filesystem::path kept = data.path / "shaders";
    auto draw = [&] {
        Engine e;
        e.setDataDir(data.path.string());
        installBackends(e);
        auto* rs = e.system<RenderSystem>();
        EXPECT_TRUE(rs && rs->drawing());
        rs->setKeepFrames(true);
        auto theme = Material::Load("tests/render/Theme");
        theme->SetColor("_NewColor", {1, 0.5f, 0, 1});
        theme->SetColor("_NewColor2", {0, 0.25f, 1, 1});
        EXPECT_TRUE(e.loadSceneFromText(R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": [0.1, 0.1, 0.1, 1]}]},
  {"name": "Theme block", "position": [-4, 0], "scale": 6,
   "components": [{"type": "SpriteRenderer", "sprite": "tests/render/theme_block", "materials": ["tests/render/Theme"]}]},
  {"name": "Quadrants", "position": [3, 0], "scale": 3,
   "components": [{"type": "SpriteRenderer", "sprite": "tests/render/quadrants"}]}]})"));
        e.frame(1.0 / 60);
        Frame f;
        f.px = rs->readFrame(f.w, f.h);
        return f.px;
    };
    auto files = [&] {
        std::map<std::string, std::string> out;
        for (auto& entry : std::filesystem::directory_iterator(kept)) {
            std::ifstream in(entry.path(), std::ios::binary);
            out[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return out;
    };
    const auto compiled = draw();
    ASSERT_FALSE(compiled.empty());
    ASSERT_TRUE(std::filesystem::is_directory(kept));
    const auto written = files();
    ASSERT_EQ(written.size(), 3u) << "the default program, built at the start, and the two drawn with (the theme's and "
                                     "the bare texture's), and no others";
    // Dated far back: a file written again would carry today's time.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 365);
    for (auto& [name, _] : written) std::filesystem::last_write_time(kept / name, longAgo);
    EXPECT_EQ(draw(), compiled) << "taken back from the files";
    EXPECT_EQ(files(), written);
    for (auto& [name, _] : written)
        EXPECT_EQ(std::filesystem::last_write_time(kept / name), longAgo) << name << " was written again";

    struct Spoil {
        const char* what;
        std::function<std::string(std::string)> change;
    };
    for (const Spoil& s : {Spoil{"the driver's binary spoilt", [](std::string b) { b[b.size() / 2 + 40] ^= 0x5a; b[b.size() - 8] ^= 0x5a; return b; }},
                           Spoil{"cut short", [](std::string b) { return b.substr(0, b.size() / 2); }},
                           Spoil{"nothing in it", [](std::string) { return std::string(); }},
                           Spoil{"made from other sources", [](std::string b) { b[8] ^= 1; return b; }}}) {
        SCOPED_TRACE(s.what);
        for (auto& [name, bytes] : written) {
            std::ofstream out(kept / name, std::ios::binary | std::ios::trunc);
            out << s.change(bytes);
        }
        EXPECT_EQ(draw(), compiled);
        EXPECT_EQ(files(), written) << "compiled again and kept anew";
    }
}
