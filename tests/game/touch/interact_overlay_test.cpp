// Each level's overlay on a phone: which scenes get one, the E button by usable
// things, its pulse, its look while pressed, pausing, and the scenes with rules.
#include "game/touch/interact_button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "game/puzzles/another_door.h"
#include "game/touch/usable.h"
#include "tests/game/touch/touch_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

class Overlay : public test::TouchWorld {
protected:
    // A scene of the build's level range (the overlay's own test).
    void level(const std::string& json, const std::string& name = "Some Level", int buildIndex = 5) {
        ASSERT_TRUE(load(json, name, buildIndex));
        frames(1);
    }
    // A floor, the player on it at x = -3, and a door whose use zone begins at x = -1.
    void doorRoom(const std::string& name = "Some Level") {
        level(room({ground(0, -4.5f, 40), player(-3, -3.5f),
                    R"({"name": "door1", "position": [0, -3], "components": [
                        {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}, {"type": "AnotherDoor"}]})"}),
              name);
    }
    void walkIntoTheDoorsZone() {
        auto* door = the<AnotherDoor>("door1");
        touchDown(1, centre(manager()->buttonRight));
        framesUntil([&] { return door->InRange(); }, 120);
        touchUp(1, centre(manager()->buttonRight));
        frames(1);
        ASSERT_TRUE(door->InRange());
    }
    bool eShown() const { return eButton() && eButton()->activeInHierarchy(); }
    float eScale() const { return eButton()->transform.localScale.x; }
};

TEST_F(Overlay, OnlyLevelsGetOne) {
    struct Case {
        const char* scene;
        int buildIndex;
        bool overlay;
    } cases[] = {{"Preload", 0, false}, {"Menu", 1, false}, {"Loader", 2, false},
                 {"First Steps", 3, true}, {"Another door", 11, true}, {"Some Level", 40, true},
                 {"Comics", 123, false}, {"Loader2", 124, false}, {"Last", 125, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        level(room({}), c.scene, c.buildIndex);
        EXPECT_EQ(InteractButton::current() != nullptr, c.overlay);
        EXPECT_EQ(object("InteractButtonGO") != nullptr, c.overlay);
        EXPECT_EQ(object("EButton") != nullptr || object("EditButton") != nullptr, c.overlay);
    }
}

TEST_F(Overlay, TheEButtonAppearsByAUsableThingAndItsPulseIsSeenByThatFramesReadersOnly) {
    struct EReader : Component {
        std::vector<long> frames;
        void Update() override {
            if (InteractButton::SimulateE()) frames.push_back(Time::frameCount());
        }
    };
    doorRoom();
    auto* first = GameObject::Create("Reader 1")->AddComponent<EReader>();
    EXPECT_FALSE(eShown());
    walkIntoTheDoorsZone();
    ASSERT_TRUE(eShown());
    auto* second = GameObject::Create("Reader 2")->AddComponent<EReader>();
    frames(1);
    touchDown(2, centre(eButton()));
    frames(1);
    const long pressFrame = Time::frameCount();
    frames(20);  // the finger stays down
    EXPECT_EQ(first->frames, std::vector<long>{pressFrame});
    EXPECT_EQ(second->frames, std::vector<long>{pressFrame});
    EXPECT_FALSE(InteractButton::SimulateE());
    touchUp(2, centre(eButton()));
    frames(1);
    touchDown(2, centre(eButton()));  // a second tap is a second pulse
    frames(1);
    EXPECT_EQ(first->frames.size(), 2u);
}

// A usable thing the overlay has never heard of: it shows the button by being in
// range, hears the button's press, and hides the button again once out of range.
TEST_F(Overlay, AnyUsableThingShowsTheEButtonAndHearsIt) {
    struct Lever : Component, Usable {
        bool near = false;
        int uses = 0;
        bool InRange() const override { return near; }
        void Update() override { uses += near && UsePressed(); }
    };
    level(room({}));
    auto* lever = GameObject::Create("Lever")->AddComponent<Lever>();
    frames(1);
    EXPECT_FALSE(eShown());
    lever->near = true;
    frames(1);
    ASSERT_TRUE(eShown());
    touchDown(2, centre(eButton()));
    frames(2);
    EXPECT_EQ(lever->uses, 1);
    lever->gameObject->SetActive(false);  // an inactive one is out of the picture
    frames(1);
    EXPECT_FALSE(eShown());
    lever->gameObject->SetActive(true);
    lever->near = false;
    frames(1);
    EXPECT_FALSE(eShown());
}

TEST_F(Overlay, UsingTheDoorByTouchOpensTheOtherRoom) {
    level(room({ground(0, -4.5f, 40), player(-3, -3.5f), R"({"name": "Room 1", "children": [
                  {"name": "door1", "position": [0, -3], "components": [
                    {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]},
                    {"type": "AnotherDoor", "room1": "Room 1", "room2": "Room 2"}]}]})",
                R"({"name": "Room 2", "active": false})"}),
          "Another door", 11);
    walkIntoTheDoorsZone();
    touchDown(2, centre(eButton()));
    frames(2);
    EXPECT_FALSE(object("Room 1"));
    EXPECT_TRUE(object("Room 2"));
    EXPECT_FALSE(eShown());  // the door went with its room
}

TEST_F(Overlay, PausedTheButtonHidesEvenByTheDoorAndComesBackAtOnce) {
    doorRoom();
    walkIntoTheDoorsZone();
    touchDown(2, centre(eButton()));
    frames(10);
    ASSERT_LT(eScale(), 0.75f);
    Time::setTimeScale(0);
    frames(1);
    EXPECT_FALSE(eShown());
    touchUp(2, {0, 0});  // lifted while hidden
    frames(3);
    Time::setTimeScale(1);
    frames(1);
    EXPECT_TRUE(eShown());
    EXPECT_FALSE(InteractButton::current()->pressing);  // it does not come back held
    frames(30);
    EXPECT_NEAR(eScale(), 1, 0.01f);
}

TEST_F(Overlay, AHeldEShrinksToSevenTenthsAndEasesBackOnRelease) {
    level(room({}), "Piano");
    touchDown(1, centre(eButton()));
    frames(4);  // a sixteenth of a second down: half way
    EXPECT_NEAR(eScale(), 0.85f, 0.03f);
    frames(5);  // past an eighth of a second
    EXPECT_FLOAT_EQ(eScale(), 0.7f);
    frames(20);
    EXPECT_FLOAT_EQ(eScale(), 0.7f);
    EXPECT_EQ(eButton()->transform.localScale.z, 1);
    touchUp(1, centre(eButton()));
    frames(2);
    const float easing = eScale();
    EXPECT_GT(easing, 0.7f);
    EXPECT_LT(easing, 1);
    frames(60);
    EXPECT_NEAR(eScale(), 1, 1e-3f);
}

TEST_F(Overlay, SomeScenesShowEWhereverThePlayerStands) {
    for (const char* scene : {"Piano", "Algorithm", "Symmetry", "piano"}) {
        SCOPED_TRACE(scene);
        level(room({}), scene);
        EXPECT_TRUE(eShown());
        Time::setTimeScale(0.5f);  // slowed counts as paused
        frames(1);
        EXPECT_FALSE(eShown());
        Time::setTimeScale(1);
    }
    level(room({}), "Some Level");
    EXPECT_FALSE(eShown());
}

TEST_F(Overlay, EveryLevelButMicroHasAnEditButtonAtTheTop) {
    level(room({}));
    GameObject* edit = object("EditButton");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->transform.Find("EditLabel")->gameObject->GetComponent<Text>()->text, "Edit");
    const Rect r = edit->GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(r.width, 80);
    EXPECT_EQ(r.height, 40);
    EXPECT_EQ(r.y + r.height, 720 - 20);  // centred 40 below the top edge
    level(room({}), "Micro");
    EXPECT_FALSE(object("EditButton"));
}

TEST_F(Overlay, PostGridTakesNoPointersAndKeepsTheMovementButtonsHidden) {
    level(room({}), "Post Grid");
    EXPECT_FALSE(InteractButton::current()->GetComponent<GraphicRaycaster>());
    EXPECT_FALSE(manager()->gameObject->activeSelf());
    manager()->gameObject->SetActive(true);
    frames(1);
    EXPECT_FALSE(manager()->gameObject->activeSelf());
    level(room({}), "Some Level");
    EXPECT_TRUE(InteractButton::current()->GetComponent<GraphicRaycaster>());
}

TEST_F(Overlay, ReloadingALevelGivesItANewOverlay) {
    level(room({}));
    Ref<InteractButton> old = InteractButton::current();
    level(room({}));
    EXPECT_FALSE(old);
    ASSERT_TRUE(InteractButton::current());
    EXPECT_EQ(FindObjectsOfType<InteractButton>().size(), 1u);
    EXPECT_EQ(InteractButton::current()->gameObject->scene(), object("InteractButtonGO")->scene());
    EXPECT_EQ(InteractButton::current()->GetComponent<Canvas>()->sortingOrder, 1000);
}

TEST_F(Overlay, TheEButtonSitsAtTheRightEdgeWithItsLabel) {
    level(room({}), "Piano");
    const Rect r = eButton()->GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(r.x + r.width / 2, 1280 - 100);
    EXPECT_EQ(r.y + r.height / 2, 360);
    EXPECT_EQ(r.width, 80);
    auto* label = eButton()->transform.Find("Label")->gameObject->GetComponent<Text>();
    EXPECT_EQ(label->text, "E");
    EXPECT_EQ(label->fontSize, 32);
    EXPECT_EQ(label->fontStyle, FontStyle::Bold);
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->font, Font::Load("fonts/font"));
    EXPECT_EQ(label->GetComponent<RectTransform>()->screenRect(), r);
}

TEST(ESprite, APixelDiscWithADarkerRim) {
    Engine e;
    const Color fill{0.1f, 0.2f, 0.5f, 0.9f};
    auto s = InteractButton::CreateESprite(18, fill, 2);
    ASSERT_TRUE(s && s->texture);
    EXPECT_EQ(s->texture->width(), 18);
    EXPECT_EQ(s->texture->filterMode, FilterMode::Point);
    EXPECT_EQ(s->pivot, Vec2(0.5f));
    EXPECT_EQ(s->pixelsPerUnit, 100);
    const Color rim{0.04f, 0.08f, 0.2f, 0.9f};
    struct Case {
        int x, y;
        Color expected;
    } cases[] = {{9, 9, fill}, {3, 9, fill}, {2, 9, rim}, {1, 9, rim}, {0, 9, Color::clear()},
                 {0, 0, Color::clear()}, {9, 16, rim}, {9, 17, Color::clear()}, {16, 9, rim}};
    for (const Case& c : cases) {
        const Color got = s->texture->GetPixel(c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, 1 / 255.f) << c.x << "," << c.y;
        EXPECT_NEAR(got.a, c.expected.a, 1 / 255.f) << c.x << "," << c.y;
    }
    auto plain = InteractButton::CreateESprite(18, fill, 0);
    EXPECT_NEAR(plain->texture->GetPixel(1, 9).r, fill.r, 1 / 255.f);
}

// ---- on a desktop ----

class DesktopOverlay : public test::TouchWorld {
    bool phone() const override { return false; }
};

TEST_F(DesktopOverlay, TheKeyboardNeedsNoOverlayAndAPlacedOneHasNoEditButton) {
    ASSERT_TRUE(engine.loadSceneFromText(room({}), "Some Level", 5));
    EXPECT_FALSE(InteractButton::current());
    ASSERT_TRUE(load(R"({"objects": [{"name": "Overlay", "components": [{"type": "InteractButton"}]}]})"));
    EXPECT_TRUE(GameObject::Find("Overlay")->transform.Find("EButton"));
    EXPECT_FALSE(GameObject::Find("Overlay")->transform.Find("EditButton"));
}

}  // namespace
}  // namespace vx
