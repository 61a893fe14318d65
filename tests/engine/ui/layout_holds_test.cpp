// The interface is laid out in the pointer phase and laid out again for drawing only
// when the frame's steps changed something it depends on: after every kind of change
// made between the two, what is drawn is where a fresh layout puts it, and the pointer
// hits it there.
#include <functional>

#include "engine/io/register.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "ui_world.h"

namespace vx::test {

// Notes where on the screen, and in which frame, it was last drawn.
class DrawnBox : public Graphic {
public:
    // Maps the four corners of the rectangle to the screen and keeps the box that bounds them, so
    // a turned element is noted by its upright bounds: 200 by 100 turned a quarter is noted as 100
    // wide and 200 high.
    void draw(UiDrawList&, Rect r, const Mat4& toScreen) const override {
        Vec2 lo(INFINITY), hi(-INFINITY);
        for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height)}) {
            // The fourth component is 1 so that the matrix's translation applies to the corner.
            const Vec2 s(toScreen * Vec4(c, 0, 1));
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
        }
        drawn = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        drawnFrame = Engine::current().time.frameCount;
    }
    // Mutable because draw is const, yet has to leave its result for the test to read.
    mutable Rect drawn;
    // Starts below any real frame number, so an element that was never drawn cannot pass for one
    // drawn this frame.
    mutable long drawnFrame = -1;
};

// Runs the change it is given in its next per-frame step: after the pointer phase.
class ChangeInUpdate : public Component {
public:
    std::function<void()> change;
    void Update() override {
        if (change) change();
        // Cleared after it has run, so the change happens in one frame only and the frame after it
        // runs with nothing new.
        change = nullptr;
    }
};

// The scene text below names both types, so they must be registered before it can be loaded.
VX_COMPONENT(DrawnBox)
VX_COMPONENT(ChangeInUpdate)

}  // namespace vx::test

using namespace vx;
using namespace vx::test;

namespace {

// Panel hangs from the screen's top-right corner; Box sits in it, Cover over Box.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "CanvasScaler"},
                                    {"type": "ChangeInUpdate"}],
   "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "anchoredPosition": [-100, -100], "sizeDelta": [600, 400]}],
     "children": [
      {"name": "Box", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "anchoredPosition": [50, 50], "sizeDelta": [200, 100]}, {"type": "DrawnBox"}]},
      {"name": "Cover", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                        "anchoredPosition": [50, 50], "sizeDelta": [200, 100]}, {"type": "DrawnBox"}]}]},
    {"name": "Other", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                      "anchoredPosition": [20, 20], "sizeDelta": [300, 300]}]}]}]})";

// On a 1280 by 720 screen at scale 1, Panel's top-right corner is at (1180, 620) and its
// bottom-left at (580, 220). Box and Cover both start at (630, 270), 200 by 100, and Cover is on
// top as the later sibling.
struct LayoutHolds : UiWorld {
    LayoutHolds() {
        load(kScene);
        frame();
    }
    // The screen size belongs to the platform and outlives the fixture, so a test that changed it
    // must not hand it on to the next.
    ~LayoutHolds() override { platform().setResolution(1280, 720, FullScreenMode::Windowed); }
    GameObject* obj(const char* name) { return GameObject::Find(name); }
    // The name must be one that Find returns: the result is used without a check, here and in box.
    RectTransform* rt(const char* name) { return obj(name)->GetComponent<RectTransform>(); }
    DrawnBox* box(const char* name) { return obj(name)->GetComponent<DrawnBox>(); }
    // The topmost element under the point, as the pointer finds it.
    GameObject* hit(Vec2 p) {
        auto hits = engine.system<UISystem>()->raycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject.get();
    }
};

// The middle of the upright bounds is also the middle of a turned rectangle, so the point is
// inside the element at any angle.
Vec2 centre(Rect r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

struct Change {
    const char* what;
    // Makes the change (in a per-frame step) and names the element that must show.
    std::function<const char*(LayoutHolds&)> apply;
};

TEST_F(LayoutHolds, WhatIsDrawnAfterAChangeInTheFrameIsWhereTheLayoutPutsItAndThePointerHitsIt) {
    // The screen resize stands last because loading the scene in each round is not what brings the
    // size back; the destructor does that.
    const Change changes[] = {
        {"moved by its Transform", [](LayoutHolds& f) { f.rt("Box")->transform().localPosition.x += 300; return "Box"; }},
        {"anchored position", [](LayoutHolds& f) { f.rt("Box")->setAnchoredPosition({10, 200}); return "Box"; }},
        {"size", [](LayoutHolds& f) { f.rt("Box")->sizeDelta = {40, 250}; return "Box"; }},
        {"anchors", [](LayoutHolds& f) { f.rt("Box")->anchorMin = f.rt("Box")->anchorMax = Vec2(0.5f); return "Box"; }},
        {"pivot", [](LayoutHolds& f) { f.rt("Box")->pivot = {1, 1}; return "Box"; }},
        {"scale", [](LayoutHolds& f) { f.rt("Box")->transform().localScale = Vec3(2); return "Box"; }},
        {"rotation", [](LayoutHolds& f) { f.rt("Box")->transform().setLocalEulerAngles({0, 0, 90}); return "Box"; }},
        {"parent moved", [](LayoutHolds& f) { f.rt("Panel")->transform().localPosition.y -= 250; return "Cover"; }},
        {"parent resized", [](LayoutHolds& f) { f.rt("Panel")->sizeDelta = {900, 600}; return "Cover"; }},
        {"re-parented", [](LayoutHolds& f) { f.obj("Box")->transform.SetParent(f.obj("Other"), false); return "Box"; }},
        {"raised over its sibling", [](LayoutHolds& f) { f.obj("Box")->transform.SetAsLastSibling(); return "Box"; }},
        {"cover deactivated", [](LayoutHolds& f) { f.obj("Cover")->SetActive(false); return "Box"; }},
        {"cover's graphic disabled", [](LayoutHolds& f) { f.box("Cover")->setEnabled(false); return "Box"; }},
        {"cover destroyed", [](LayoutHolds& f) { Object::Destroy(f.obj("Cover")); return "Box"; }},
        {"made", [](LayoutHolds& f) {
             // This element did not exist in the pointer phase, so it can only be drawn in place
             // if it is laid out after the step that made it.
             GameObject* g = GameObject::Create("Made", f.obj("Other"));
             auto* r = g->AddComponent<RectTransform>();
             r->sizeDelta = {60, 60};
             g->AddComponent<DrawnBox>();
             return "Made";
         }},
        {"scale factor", [](LayoutHolds& f) { f.obj("Canvas")->GetComponent<CanvasScaler>()->scaleFactor = 0.5f; return "Cover"; }},
        {"screen resized", [](LayoutHolds&) { platform().setResolution(900, 500, FullScreenMode::Windowed); return "Cover"; }},
    };
    for (const Change& c : changes) {
        // Each round starts from a new scene, so changes do not add up.
        load(kScene);
        // Draws everything once unchanged, which gives the change something to differ from.
        frame();
        DrawnBox* cover = box("Cover");
        const Rect before = cover->drawn;
        // Stays null if the step never runs, which the assertion after the frame reports.
        const char* shown = nullptr;
        // The captured references hold because the next frame runs the change, within this round.
        obj("Canvas")->GetComponent<ChangeInUpdate>()->change = [&] { shown = c.apply(*this); };
        frame();
        ASSERT_TRUE(shown) << c.what;
        // Looked up after the change, since the element to show may have just been made.
        DrawnBox* b = box(shown);
        ASSERT_TRUE(b) << c.what;
        // A drawing left over from the first frame would have an older number and fail here.
        EXPECT_EQ(b->drawnFrame, engine.time.frameCount) << c.what;
        // Worked out from the state after the change. With Panel resized to 900 by 600, its
        // top-right corner stays, its bottom-left goes to (280, 20) and Cover to (330, 70). With
        // scale factor 0.5, Cover is at (955, 495), 100 by 50.
        const Rect fresh = b->rectTransform()->screenRect();
        EXPECT_NEAR(b->drawn.x, fresh.x, 0.01f) << c.what;
        EXPECT_NEAR(b->drawn.y, fresh.y, 0.01f) << c.what;
        EXPECT_NEAR(b->drawn.width, fresh.width, 0.01f) << c.what;
        EXPECT_NEAR(b->drawn.height, fresh.height, 0.01f) << c.what;
        // Every change here moves, resizes or uncovers what it shows.
        if (b == cover) {
            // Guards against a change with no effect, where old and fresh places would agree
            // anyway. Box is left out, as it may keep its place and merely be uncovered.
            EXPECT_FALSE(b->drawn == before) << c.what;
        }
        // Where Box still shares Cover's rectangle, this holds only if Box was raised or Cover is
        // gone.
        EXPECT_EQ(hit(centre(fresh)), b->gameObject) << c.what;
        frame();
        // Nothing changes in this second frame, so the pointer must find the same element at the
        // same point.
        EXPECT_EQ(hit(centre(fresh)), b->gameObject) << c.what << " (next frame)";
    }
}

TEST_F(LayoutHolds, AHiddenElementIsNeitherDrawnNorHitInTheFrameItIsHidden) {
    const Change changes[] = {
        {"deactivated", [](LayoutHolds& f) { f.obj("Cover")->SetActive(false); return "Cover"; }},
        {"graphic disabled", [](LayoutHolds& f) { f.box("Cover")->setEnabled(false); return "Cover"; }},
        {"destroyed", [](LayoutHolds& f) { Object::Destroy(f.obj("Cover")); return "Cover"; }},
        {"parent deactivated", [](LayoutHolds& f) { f.obj("Panel")->SetActive(false); return "Cover"; }},
    };
    for (const Change& c : changes) {
        load(kScene);
        frame();
        DrawnBox* cover = box("Cover");
        // The point is (730, 320), the middle of Box as well, so Box may take the hit once Cover
        // is hidden.
        const Vec2 at = centre(cover->drawn);
        // Tells after the frame whether the object still exists; the plain pointer must not be
        // followed once it is destroyed.
        Ref<GameObject> ref(cover->gameObject);
        // Without this first hit, the check at the end would pass for an element that could never
        // be hit.
        ASSERT_EQ(hit(at), cover->gameObject) << c.what;
        obj("Canvas")->GetComponent<ChangeInUpdate>()->change = [&] { c.apply(*this); };
        frame();
        if (ref) {
            // The last drawing must be from an earlier frame. A destroyed object has nothing left
            // to ask, so it is checked by the pointer alone.
            EXPECT_LT(ref->GetComponent<DrawnBox>()->drawnFrame, engine.time.frameCount) << c.what;
        }
        GameObject* now = hit(at);
        // Compared by name because Cover may no longer exist. No hit at all is accepted too, since
        // hiding Panel takes Box away with it.
        EXPECT_TRUE(!now || now->name != "Cover") << c.what;
    }
}

}  // namespace
