// Cameras, culling, sorting, batching and the drawn components, on the null renderer.
#include "engine/core/settings.h"
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/io/register.h"
#include "engine/render/image_effects.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "render_world.h"

using namespace vx;
using vx::test::RenderWorld;

namespace {
// Keeps the calls in the order they arrive, so a test can check both their sequence and that none
// is repeated.
class VisibilityProbe : public Component {
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};
VX_COMPONENT(VisibilityProbe)

bool near(Vec3 a, Vec3 b, float eps = 1e-3f) { return glm::all(glm::lessThan(glm::abs(a - b), Vec3(eps))); }
}  // namespace

// The view is 10 units high, so it reaches 5 up and down and 5 x 1280 / 720, about 8.89, to each
// side. The z of a screen point is its distance in front of the camera, not a world z.
TEST_F(RenderWorld, OrthographicCameraMapsScreenAndWorldBothWays) {
    Camera* cam = camera(3, 1);
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);
    // The screen's centre is the camera's x and y at any depth; its corner is the view's edge.
    EXPECT_TRUE(near(cam->ScreenToWorldPoint({640, 360, 10}), {3, 1, 0}));
    EXPECT_TRUE(near(cam->ScreenToWorldPoint({0, 0, 10}), {3 - 5 * 1280.f / 720.f, -4, 0}));
    // Depth 4 from a camera at z = -10 lands at z = -6, while x and y stay those of the view's
    // corner: without perspective, depth does not widen the view.
    EXPECT_TRUE(near(cam->ScreenToWorldPoint({1280, 720, 4}), {3 + 5 * 1280.f / 720.f, 6, -6}));
    EXPECT_TRUE(near(cam->WorldToScreenPoint({3, 6, 0}), {640, 720, 10}));
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(-2.5f, 3, 5), Vec3(7, -3, 1)})
        EXPECT_TRUE(near(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p)) << p.x;
    Ray r = cam->ScreenPointToRay({100, 200});
    EXPECT_TRUE(near(r.direction, {0, 0, 1}));
    // The ray starts on the near plane, not at the camera, so the distance already covered is
    // taken off to reach depth 10.
    EXPECT_TRUE(near(r.GetPoint(10 - cam->nearClipPlane), cam->ScreenToWorldPoint({100, 200, 10})));
}

TEST_F(RenderWorld, PerspectiveCameraRoundTripsAndRaysLeaveTheEye) {
    Camera* cam = camera(0, 0);
    cam->orthographic = false;
    cam->fieldOfView = 60;
    // The field of view is the full vertical angle, so half of it, 30 degrees, gives the top edge
    // at depth 10: 10 x tan 30, about 5.77 units up.
    const float halfH = 10 * std::tan(glm::radians(30.f));
    EXPECT_TRUE(near(cam->ScreenToWorldPoint({640, 720, 10}), {0, halfH, 0}));
    for (Vec3 p : {Vec3(1, 2, 0), Vec3(-3, 0.5f, 15)})
        EXPECT_TRUE(near(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p, 1e-2f));
    Ray r = cam->ScreenPointToRay({640, 720});
    EXPECT_TRUE(near(glm::normalize(Vec3(0, halfH, 10)), r.direction));
    // Turning the camera turns what it sees: looking right, the screen centre is to the right.
    cam->transform().setEulerAngles({0, 90, 0});
    // A turn of 90 degrees about y makes the camera look along +x, so 10 units ahead of (0, 0,
    // -10) is (10, 0, -10).
    EXPECT_TRUE(near(cam->ScreenToWorldPoint({640, 360, 10}), {10, 0, -10}, 1e-3f));
}

// An enabled camera without the tag is not a substitute for a missing or disabled main one. Tag
// and enabled state are looked at when asked, so a camera tagged after its creation is found.
TEST_F(RenderWorld, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    auto* other = GameObject::Create("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = camera();
    EXPECT_EQ(Camera::main(), a);
    a->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->gameObject->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), other);
}

TEST_F(RenderWorld, SpritesBatchByTextureAndAnAtlasIsOneDrawCall) {
    Camera* cam = camera();
    std::vector<std::shared_ptr<Sprite>> four = {solid(), solid(), solid(), solid()};
    std::vector<SpriteRenderer*> all;
    // The grid runs from -4 to 3.6 both ways, inside the view, so all 400 sprites count as
    // visible. Neighbours take different textures in turn.
    for (int i = 0; i < 400; ++i) all.push_back(sprite(four[i % 4], {(float)(i % 20) * 0.4f - 4, (float)(i / 20) * 0.4f - 4, 0}));
    engine.runFrames(1);
    // The sprites have equal layer, order and depth, so they may be grouped by texture. Drawn in
    // creation order they would change texture at every sprite and need 400 batches.
    EXPECT_EQ(rs->stats().batches, 4);
    EXPECT_EQ(rs->stats().quads, 400);
    EXPECT_EQ(rs->stats().visibleRenderers, 400);

    auto atlas = std::make_shared<Texture2D>(32, 8);
    // Four 8 px cells side by side, starting at x = 0, 8, 16 and 24, all on one texture. The
    // pictures stay separate but no texture change splits the batch.
    for (size_t i = 0; i < all.size(); ++i)
        all[i]->sprite = Sprite::Create(atlas, {(float)(i % 4) * 8, 0, 8, 8}, {0.5f, 0.5f}, 8);
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().batches, 1);
    (void)cam;
}

TEST_F(RenderWorld, SortingLayerAndOrderDecideWhatDrawsOnTop) {
    Camera* cam = camera();
    // The project settings are shared beyond this test, so the old layers are kept here and put
    // back at the end.
    auto saved = ProjectSettings::get().sortingLayers;
    ProjectSettings::get().sortingLayers = {"Background", "Default", "Front"};
    auto a = solid(), b = solid();
    // The red value encodes the expected place, 0.1 for the first drawn to 0.4 for the last. The
    // sprites are made in another order, so creation order cannot pass for sorting.
    auto make = [&](std::shared_ptr<Sprite> s, const char* layer, int order, float red) {
        SpriteRenderer* r = sprite(std::move(s));
        r->sortingLayerName = layer;
        r->sortingOrder = order;
        r->color = {red, 0, 0, 1};
        return r;
    };
    make(a, "Front", 0, 0.4f);
    make(b, "Default", 5, 0.3f);
    make(a, "Background", 100, 0.1f);
    SpriteRenderer* low = make(b, "Default", 0, 0.2f);
    QuadList q;
    std::vector<const Renderer*> meshes;
    // Each call fills the list afresh, so the tests can change something, call again with the same
    // list and compare exact counts without running a frame.
    rs->buildCamera(*cam, q, meshes);
    ASSERT_EQ(q.quadCount(), 4u);
    // A quad has four vertices, so i * 4 is its first. The textures come out as a, b, b, a: the
    // two a sprites cannot share a batch, because b must be drawn between them.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.vertices[i * 4].color, packColor({0.1f * (i + 1), 0, 0, 1})) << i;
    // Two neighbours in the order with the same texture and material are one batch.
    EXPECT_EQ(q.batches.size(), 3u);
    // Within one layer and order, the farther sprite draws first.
    low->sortingOrder = 5;
    low->transform().localPosition.z = 5;
    rs->buildCamera(*cam, q, meshes);
    // The sprite at z = 5 is 15 units from the camera, the other Default one 10. The Background
    // sprite still takes quad 0, so the farther one is quad 1, whose first vertex is 4.
    EXPECT_EQ(q.vertices[4].pos.z, 5.f);
    ProjectSettings::get().sortingLayers = saved;
}

TEST_F(RenderWorld, CullingLeavesOutWhatTheCameraCannotSee) {
    Camera* cam = camera();
    SpriteRenderer* inside = sprite(solid(), {0, 0, 0});
    sprite(solid(), {20, 0, 0});                 // beyond the right edge (8.9 units)
    sprite(solid(), {0, 0, -20});                // behind the camera
    SpriteRenderer* masked = sprite(solid(), {1, 1, 0});
    masked->gameObject->layer = 8;
    // Clears bit 8 alone, so the camera sees every layer but that one. The masked sprite stands at
    // (1, 1), well within the view, and only the mask can leave it out.
    cam->cullingMask.value = ~(1 << 8);
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().visibleRenderers, 1);
    EXPECT_TRUE(inside->isVisible());
    EXPECT_FALSE(masked->isVisible());
    inside->setEnabled(false);
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().visibleRenderers, 0);
}

TEST_F(RenderWorld, BecameVisibleAndInvisibleArriveOncePerChange) {
    camera();
    SpriteRenderer* s = sprite(solid(), {0, 0, 0});
    auto* probe = s->gameObject->AddComponent<VisibilityProbe>();
    engine.runFrames(2);
    // Two frames in view bring one call, since only a change is reported, not the state of each
    // frame.
    EXPECT_EQ(probe->events, std::vector<std::string>{"visible"});
    s->transform().localPosition.x = 30;
    engine.runFrames(2);
    s->transform().localPosition.x = 0;
    engine.runFrames(1);
    // Disabling the renderer counts as going out of view, although the object itself has not
    // moved.
    s->setEnabled(false);
    engine.runFrames(1);
    EXPECT_EQ(probe->events, (std::vector<std::string>{"visible", "invisible", "visible", "invisible"}));
    // A disabled listener, or one on an inactive object, hears nothing.
    s->gameObject->SetActive(false);
    s->setEnabled(true);
    engine.runFrames(1);
    s->gameObject->SetActive(true);
    engine.runFrames(1);
    // Being enabled on an inactive object brought no call. The fifth event is the "visible" sent
    // once the object was active again.
    EXPECT_EQ(probe->events.size(), 5u);
    s->gameObject->SetActive(false);
    engine.runFrames(1);
    s->gameObject->SetActive(true);
    probe->setEnabled(false);
    engine.runFrames(1);
    // Two changes went unheard: the object vanished while inactive, which silences its own probe,
    // and came back while the probe was disabled. Neither is delivered later.
    EXPECT_EQ(probe->events.size(), 5u);
}

TEST_F(RenderWorld, SlicedAndTiledSpritesCoverTheirDrawnSize) {
    Camera* cam = camera();
    auto panel = Sprite::Load("tests/render/panel");  // 12 px, 4 px borders, 4 px per unit, pivot bottom left
    ASSERT_TRUE(panel);
    SpriteRenderer* s = sprite(panel);
    s->drawMode = SpriteDrawMode::Sliced;
    // At 4 px per unit the 4 px borders are 1 unit wide, so the corners stay 1 x 1 and the middle
    // stretches to 4 x 1.
    s->size = {6, 3};
    QuadList q;
    std::vector<const Renderer*> meshes;
    rs->buildCamera(*cam, q, meshes);
    EXPECT_EQ(q.quadCount(), 9u);
    Vec3 lo(1e9f), hi(-1e9f);
    // The box starts inside out, so the first vertex sets both ends. With the pivot at the bottom
    // left it must run from the object's position to the drawn size.
    for (auto& v : q.vertices) lo = glm::min(lo, v.pos), hi = glm::max(hi, v.pos);
    EXPECT_TRUE(near(lo, {0, 0, 0}));
    EXPECT_TRUE(near(hi, {6, 3, 0}));
    // Too small for both borders: they shrink to fit and the middle goes.
    s->size = {6, 1};
    rs->buildCamera(*cam, q, meshes);
    // Borders of 1 + 1 do not fit a height of 1, so each shrinks to 0.5 and the middle row has no
    // height: three columns by two rows remain.
    EXPECT_EQ(q.quadCount(), 6u);

    s->drawMode = SpriteDrawMode::Tiled;
    s->size = {7.5f, 3};  // tiles of 3 x 3 units: 3 across (the last cut to half), 1 up
    rs->buildCamera(*cam, q, meshes);
    // Pixel art: one quad over which the texture wraps two and a half times.
    EXPECT_EQ(q.quadCount(), 1u);
    // Vertex 2 is the top right corner: 7.5 units over tiles of 3 give u = 2.5.
    EXPECT_NEAR(q.vertices[2].uv.x, 2.5f, 1e-4f);
    EXPECT_TRUE(near(q.vertices[2].pos, {7.5f, 3, 0}));
    // Smoothed: a quad a tile.
    panel->texture->filterMode = FilterMode::Bilinear;
    rs->buildCamera(*cam, q, meshes);
    // The filter mode is read while the quads are built, so it can be set back before the checks.
    panel->texture->filterMode = FilterMode::Point;
    EXPECT_EQ(q.quadCount(), 3u);
    // The sum comes to the u of vertex 10, the top right of the third tile. That tile starts at 6
    // and has 1.5 of its 3 units left, so it shows half the picture.
    EXPECT_NEAR(q.vertices[9].uv.x + (q.vertices[9 + 1].uv.x - q.vertices[9].uv.x), 0.5f, 1e-4f);
    const Bounds b = s->bounds();
    EXPECT_TRUE(near(b.max, {7.5f, 3, 0}));
}

TEST_F(RenderWorld, FlippingMirrorsAboutThePivot) {
    Camera* cam = camera();
    auto q16 = Sprite::Load("tests/render/quadrants");  // pivot at the bottom centre
    SpriteRenderer* s = sprite(q16, {2, 0, 0});
    QuadList q;
    std::vector<const Renderer*> meshes;
    rs->buildCamera(*cam, q, meshes);
    const float u0 = q.vertices[0].uv.x, x0 = q.vertices[0].pos.x;
    EXPECT_FLOAT_EQ(x0, 1.5f);
    s->flipX = true;
    rs->buildCamera(*cam, q, meshes);
    // The pivot is at x = 2 and the sprite is 1 unit wide, so the left corner at 1.5 moves to 2.5.
    // It keeps its u: flipping moves the corners and leaves the texture coordinates alone.
    EXPECT_FLOAT_EQ(q.vertices[0].pos.x, 2.5f);
    EXPECT_FLOAT_EQ(q.vertices[0].uv.x, u0);
    s->flipX = false;
    s->flipY = true;
    rs->buildCamera(*cam, q, meshes);
    EXPECT_FLOAT_EQ(q.vertices[0].pos.y, 0.f);
    // With the pivot on the bottom edge, that edge stays at 0 and the top swings down from 1 to
    // -1.
    EXPECT_FLOAT_EQ(q.vertices[2].pos.y, -1.f);
}

TEST_F(RenderWorld, LinesJoinTheirSegmentsAndSurviveRepeatedPoints) {
    Camera* cam = camera();
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->setWidth(0.5f);
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    QuadList q;
    std::vector<const Renderer*> meshes;
    rs->buildCamera(*cam, q, meshes);
    ASSERT_EQ(q.quadCount(), 2u);
    // The corner's two quads share their edge: no gap at the join.
    EXPECT_TRUE(near(q.vertices[1].pos, q.vertices[4].pos));
    EXPECT_TRUE(near(q.vertices[2].pos, q.vertices[7].pos));
    // The line goes right and then up with a half width of 0.25. The inner side of the bend at (2,
    // 0) is therefore 0.25 left and 0.25 up, where both quads meet.
    EXPECT_TRUE(near(q.vertices[2].pos, {1.75f, 0.25f, 0}));

    // A click without a drag: two equal points draw a dot, nothing is NaN.
    line->SetPositions({{1, 1, 0}, {1, 1, 0}});
    rs->buildCamera(*cam, q, meshes);
    ASSERT_EQ(q.quadCount(), 1u);
    for (auto& v : q.vertices) EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
    line->SetPositions({{0, 0, 0}, {0, 0, 0}, {3, 0, 0}});
    rs->buildCamera(*cam, q, meshes);
    // A segment of no length still gets its quad, so the count stays one less than the number of
    // points. It has no direction of its own, which is where a division by zero could creep in.
    EXPECT_EQ(q.quadCount(), 2u);
    for (auto& v : q.vertices) EXPECT_TRUE(std::isfinite(v.pos.x) && std::isfinite(v.pos.y));
    line->loop = true;
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {1, 2, 0}});
    rs->buildCamera(*cam, q, meshes);
    // A loop adds the segment from the last point back to the first, so three points make three
    // quads.
    EXPECT_EQ(q.quadCount(), 3u);
}

TEST_F(RenderWorld, ParticlesBurstLiveFallAndDie) {
    camera();
    auto* g = GameObject::Create("Sparks");
    // The system starts when its object becomes active. Keeping the object inactive until all
    // fields are set makes the burst at time 0 use them, and the 12 particles exist before any
    // frame has run.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->bursts = {{0, 12}, {0.5f, 3}};
    ps->loop = false;
    ps->duration = 1;
    ps->startLifetime = 0.4f;
    ps->startSpeed = 0;
    ps->startSize = 0.1f;
    ps->gravityModifier = 1;
    ps->startColor = {1, 0, 0, 1};
    g->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12);
    ps->Simulate(0.2f);
    // The particles start without speed, so only gravity moves them. The box's top is below 0 only
    // once they have fallen by more than their half size, 0.05.
    EXPECT_LT(ps->bounds().max.y, 0.f);  // fallen
    ps->Simulate(0.25f);
    // At 0.45 s the first burst has outlived its 0.4 s and the second is not yet due. The next
    // step reaches 0.55 s.
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Simulate(0.1f);
    EXPECT_EQ(ps->particleCount(), 3);  // the burst at 0.5 s
    ps->maxParticles = 5;
    ps->Emit(10);
    // Three are alive and the limit is 5, so only two of the ten asked for are added.
    EXPECT_EQ(ps->particleCount(), 5);
    ps->Simulate(1);
    // A system is alive while it has particles or may still emit. By now the duration of 1 s is
    // over, it does not loop, and the last lifetimes have run out.
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(RenderWorld, ParticlesBeyondTheViewAreLeftOutAndTheNullRendererCountsWhatItWouldDraw) {
    Camera* cam = camera();  // 10 units high, about 17.8 wide
    auto* g = GameObject::Create("Snow");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    ps->startColor = {1, 0, 0, 1};
    struct At {
        Vec3 p;
        bool seen;
    };
    // Inside, overlapping an edge by a little, wholly outside on each side, and behind the camera.
    const At at[] = {{{1, 2, 0}, true},   {{9.0f, 0, 0}, true}, {{9.5f, 0, 0}, false}, {{-9.5f, 0, 0}, false},
                     {{0, 5.3f, 0}, false}, {{0, -5.3f, 0}, false}, {{0, 0, -20}, false}};
    for (const At& a : at) {
        // Particles stay in the world where they were emitted, so moving the object between calls
        // spreads them out without dragging the earlier ones along.
        g->transform.localPosition = a.p;
        ps->Emit(1);
    }
    QuadList q;
    std::vector<const Renderer*> meshes;
    rs->buildCamera(*cam, q, meshes);
    // The view ends at about 8.89 across and 5 up, and a flake reaches 0.25 from its centre. At
    // 9.0 its edge is at 8.75, still inside; at 9.5 it is at 9.25 and at 5.3 it is at 5.05, both
    // outside.
    ASSERT_EQ(q.quadCount(), 2u);
    ASSERT_EQ(q.batches.size(), 1u);
    EXPECT_EQ(q.batches[0].quadCount, 2u);
    // The first flake's corners, counter-clockwise from the bottom left, in its colour.
    const Vec3 corners[4] = {{0.75f, 1.75f, 0}, {1.25f, 1.75f, 0}, {1.25f, 2.25f, 0}, {0.75f, 2.25f, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q.vertices[(size_t)i].pos, corners[i]) << i;
        EXPECT_EQ(q.vertices[(size_t)i].color, packColor({1, 0, 0, 1}));
    }
    EXPECT_EQ(q.vertices[4].pos, Vec3(8.75f, -0.25f, 0));
    // Nothing is drawn headless, but the frame's figures are those of a drawn frame.
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().quads, 2);
    EXPECT_EQ(rs->stats().batches, 1);
    // Flakes on either side: the system's box spans the view, none of them is in it.
    // No quads then, and no empty batch (a draw call of nothing).
    ps->Clear();
    // Culling by the system's box alone would let these through, so each flake has to be tested by
    // itself.
    for (float x : {-30.f, 30.f}) {
        g->transform.localPosition = {x, 0, 0};
        ps->Emit(1);
    }
    rs->buildCamera(*cam, q, meshes);
    EXPECT_EQ(q.quadCount(), 0u);
    EXPECT_TRUE(q.batches.empty());
}

TEST_F(RenderWorld, AFinishedEffectCanDestroyItsObject) {
    camera();
    auto* g = GameObject::Create("Puff");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    ps->startLifetime = 0.1f;
    ps->stopAction = ParticleStopAction::Destroy;
    // The Ref turns false once its object is destroyed; the plain pointers g and ps must not be
    // used after the frames have run.
    Ref<GameObject> ref(g);
    engine.runFrames(30);
    EXPECT_FALSE(ref);
}

TEST_F(RenderWorld, LowResolutionIsClampedBetweenOnePixelAndTheScreen) {
    LowResolutionEffect fx;
    struct Row {
        int w, h, outW, outH;
    };
    // Each side is clamped by itself, without keeping the aspect: -20 x 90 becomes 1 x 90. The
    // upper limit is the screen size passed to targetSize.
    for (Row r : {Row{144, 81, 144, 81}, Row{0, 0, 1, 1}, Row{-20, 90, 1, 90}, Row{100000, 50000, 1280, 720}}) {
        fx.setResolution(r.w, r.h);
        int w, h;
        fx.targetSize(1280, 720, w, h);
        EXPECT_EQ(w, r.outW) << r.w;
        EXPECT_EQ(h, r.outH) << r.h;
    }
}

TEST_F(RenderWorld, EachEnabledEffectIsOnePass) {
    Camera* cam = camera();
    auto* twirl = cam->gameObject->AddComponent<TwirlEffect>();
    auto* blur = cam->gameObject->AddComponent<BlurEffect>();
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().effectPasses, 2);
    twirl->setEnabled(false);
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().effectPasses, 1);
    blur->setEnabled(false);
    engine.runFrames(1);
    EXPECT_EQ(rs->stats().effectPasses, 0);
}

TEST_F(RenderWorld, MeshesDrawOncePerMaterialSlot) {
    Camera* cam = camera();
    cam->orthographic = false;
    auto* box = GameObject::Create("Box")->AddComponent<MeshRenderer>();
    box->mesh = Mesh::Load("Cube");
    ASSERT_TRUE(box->mesh);
    EXPECT_EQ(box->mesh->submeshes.size(), 6u);
    engine.runFrames(1);
    // The cube has six submeshes and was given no materials, so a slot without one is still drawn.
    EXPECT_EQ(rs->stats().meshDraws, 6);
    auto* plane = GameObject::Create("Floor")->AddComponent<MeshRenderer>();
    plane->mesh = Mesh::Load("Plane");
    auto red = std::make_shared<Material>("Standard");
    plane->sharedMaterials = {red, red};  // one more than its slot: the slot draws twice
    plane->transform().localPosition = {0, -1, 0};
    engine.runFrames(1);
    // The cube's six draws plus two for the plane. Both of its materials are the same object, yet
    // the draws are not merged.
    EXPECT_EQ(rs->stats().meshDraws, 8);
    EXPECT_FALSE(Mesh::Load("Teapot"));
}

TEST_F(RenderWorld, WorldTextIsSizedByFontSizeAndCharacterSize) {
    camera();
    auto* t = GameObject::Create("Label")->AddComponent<TextMesh>();
    t->font = Font::Load("Fonts/Russian");
    t->text = "НЕТ";
    t->fontSize = 20;
    t->characterSize = 0.5f;
    const Bounds b = t->bounds();
    // An em of 20 x 0.5 / 10 = 1 unit: capitals are about 0.73 of it.
    EXPECT_NEAR(b.size().y, 0.73f, 0.1f);
    EXPECT_NEAR(b.center().x, 0, 0.05f);  // centred on the object by default
    t->alignment = TextAnchor::MiddleLeft;
    // With a left alignment the text starts at the object instead of being centred on it, so the
    // box's left edge moves to 0.
    EXPECT_NEAR(t->bounds().min.x, 0, 0.1f);
    engine.runFrames(1);
    // One quad a letter, as no outline is set.
    EXPECT_EQ(rs->stats().quads, 3);
}

TEST_F(RenderWorld, ComponentsLoadFromSceneFiles) {
    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 4, "backgroundColor": "#102030", "clearFlags": "SolidColor"},
                      {"type": "TwirlEffect", "angle": 90, "center": [0.25, 0.75]},
                      {"type": "LowResolutionEffect", "width": 144, "height": 81}]},
      {"name": "Wall", "components": [{"type": "SpriteRenderer", "sprite": "tests/render/panel",
         "materials": ["Materials/Theme"], "drawMode": "Tiled", "size": [6, 3], "color": [1, 1, 1, 0.5],
         "sortingOrder": 3, "flipX": true}]},
      {"name": "Hello", "components": [{"type": "TextMesh", "text": "Привет", "font": "Fonts/Russian",
         "alignment": "UpperLeft", "outlineColor": [0, 0, 0, 1]}]},
      {"name": "Trail", "components": [{"type": "LineRenderer", "positions": [[0, 0], [1, 1, 0]], "startWidth": 0.2}]},
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "bursts": [{"time": 0, "count": 4}],
         "rateOverTime": 0, "stopAction": "Destroy"}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "Cube", "materials": ["Materials/Theme", null]}]}
    ]})"));
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->orthographicSize, 4);
    // A colour string holds two hexadecimal digits per channel, so #102030 is 16, 32 and 48 out of
    // 255, with alpha 1 when none is given.
    EXPECT_EQ(cam->backgroundColor, Color(0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1));
    EXPECT_EQ(cam->gameObject->GetComponent<TwirlEffect>()->center, Vec2(0.25f, 0.75f));
    auto* wall = GameObject::Find("Wall")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(wall->drawMode, SpriteDrawMode::Tiled);
    // Loading the same name again returns the same material, so a change made through one user
    // shows on the others.
    EXPECT_EQ(wall->sharedMaterial(), Material::Load("Materials/Theme").get());
    EXPECT_TRUE(wall->flipX);
    EXPECT_EQ(GameObject::Find("Hello")->GetComponent<TextMesh>()->alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(GameObject::Find("Trail")->GetComponent<LineRenderer>()->positionCount(), 2);
    // The burst at time 0 has already happened when loading returns, before the first frame.
    EXPECT_EQ(GameObject::Find("Sparks")->GetComponent<ParticleSystem>()->particleCount(), 4);
    engine.runFrames(1);
    // The camera carries two effects but one pass is counted: the twirl. The low resolution effect
    // does not add to this figure.
    EXPECT_EQ(rs->stats().effectPasses, 1);

    // A bad value fails the whole load and is named in the log; it is not replaced by a default. A
    // missing asset below is treated alike.
    EXPECT_FALSE(engine.loadSceneFromText(R"({"objects": [{"name": "W", "components": [
      {"type": "SpriteRenderer", "drawMode": "Stretched"}]}]})"));
    EXPECT_TRUE(log.contains("unknown value \"Stretched\""));
    EXPECT_FALSE(engine.loadSceneFromText(R"({"objects": [{"name": "W", "components": [
      {"type": "SpriteRenderer", "sprite": "tests/render/none"}]}]})"));
    EXPECT_TRUE(log.contains("missing asset \"tests/render/none\""));
}

TEST_F(RenderWorld, TheNullRendererHasNoScreenshotToWrite) {
    camera();
    engine.runFrames(1);
    EXPECT_FALSE(rs->drawing());
    // Without a drawn picture the call must fail, say why in the log and leave no file behind.
    EXPECT_FALSE(saveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(log.contains("nothing has been drawn"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.png"));
}

TEST_F(RenderWorld, AnAbsurdTiledSizeIsReportedNotDrawn) {
    Camera* cam = camera();
    SpriteRenderer* s = sprite(solid(8, 8, 80));  // tiles of 0.1 units
    s->drawMode = SpriteDrawMode::Tiled;
    s->size = {1000, 1000};
    QuadList q;
    std::vector<const Renderer*> meshes;
    rs->buildCamera(*cam, q, meshes);
    // 1000 units over tiles of 0.1 make 10000 a side, and 10000 x 10000 is the number in the
    // message. The sprite is dropped whole, not filled up to some limit.
    EXPECT_EQ(q.quadCount(), 0u);
    EXPECT_TRUE(log.contains("would need 100000000 tiles"));
}
