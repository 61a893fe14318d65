// The few levels with buttons of their own on a phone, each tried on a stand-in
// scene named like its level: where every button sits, what a tap and a hold raise,
// the looks they borrow, and "Post Grid", whose T is found by a touch scan.
#include "game/touch/level_buttons.h"

#include <functional>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/levels/scroll_size.h"
#include "game/levels/simple_camera_follow.h"
#include "tests/game/touch/touch_world.h"

namespace vx {
namespace {

using test::room;

// The frames in which `seen` held, as the level's own scripts would have read it.
struct Reader : Component {
    std::function<bool()> seen;
    std::vector<long> frames;
    void Update() override {
        if (seen && seen()) frames.push_back(Time::frameCount());
    }
};

class LevelSet : public test::TouchWorld {
protected:
    Reader* watch(std::function<bool()> seen) {
        auto* r = GameObject::Create("Reader")->AddComponent<Reader>();
        r->seen = std::move(seen);
        return r;
    }
    GameObject* button(const std::string& name) const {
        GameObject* g = object(name);
        EXPECT_TRUE(g) << name;
        return g;
    }
    Image* imageOf(const std::string& name) const { return button(name)->GetComponent<Image>(); }
    float scaleOf(const std::string& name) const { return button(name)->transform.localScale.x; }
    // W is held for as long as a finger rests on the button, and no longer.
    void expectHoldsUpWhileDown(const std::string& name) {
        const Vec2 at = centre(button(name));
        touchDown(1, at);
        frames(3);
        EXPECT_TRUE(InteractButton::holdUp);
        touchUp(1, at);
        frames(1);
        EXPECT_FALSE(InteractButton::holdUp);
    }
    // A finger down on the button, resting there for `frames` frames, then lifted.
    void tap(const std::string& name, int held = 10) {
        const Vec2 at = centre(button(name));
        touchDown(1, at);
        frames(held);
        touchUp(1, at);
        frames(1);
    }
};

// What each direction key raises.
struct Field {
    Key key;
    const bool* pulse;
    const bool* hold;
};
const Field kFields[] = {{Key::W, &InteractButton::simulateUp, &InteractButton::holdUp},
                         {Key::S, &InteractButton::simulateDown, &InteractButton::holdDown},
                         {Key::A, &InteractButton::simulateLeft, &InteractButton::holdLeft},
                         {Key::D, &InteractButton::simulateRight, &InteractButton::holdRight}};

TEST_F(LevelSet, EachLevelGetsItsButtonsWhereItsLayoutPutsThem) {
    struct Case {
        const char* scene;
        const char* name;
        Vec2 centre;  // screen pixels from the bottom left of 1280 x 720
        float size;
    } cases[] = {
        {"Scroll", "ScrollInBtn", {1180, 440}, 80},   {"Scroll", "ScrollOutBtn", {1180, 280}, 80},
        {"Dance", "DanceUp", {340, 440}, 80},         {"Dance", "DanceDown", {340, 280}, 80},
        {"Dance", "DanceLeft", {240, 360}, 80},       {"Dance", "DanceRight", {440, 360}, 80},
        {"Maze", "MazeUp", {640, 480}, 80},           {"Maze", "MazeDown", {640, 240}, 80},
        {"Maze", "MazeLeft", {540, 360}, 80},         {"Maze", "MazeRight", {740, 360}, 80},
        {"Retrowave", "RetroUp", {640, 480}, 80},     {"Retrowave", "RetroLeft", {540, 360}, 80},
        {"Layers", "LayerUp", {220, 620}, 80},        {"Layers", "LayerDown", {350, 620}, 80},
        {"Post Grid", "TButton", {1050, 360}, 60},    {"Skip", "Num0", {280, 620}, 60},
        {"Skip", "Num7", {840, 620}, 60},             {"Skip", "Num9", {1000, 620}, 60},
        {"maze", "MazeDown", {640, 240}, 80},  // names match in any case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.name);
        level(room({}), c.scene);
        GameObject* g = button(c.name);
        if (!g) continue;
        EXPECT_EQ(g->transform.parent(), &InteractButton::current()->transform());
        const Rect r = g->GetComponent<RectTransform>()->screenRect();
        EXPECT_EQ(Vec2(r.x + r.width / 2, r.y + r.height / 2), c.centre);
        EXPECT_EQ(r.width, c.size);
        EXPECT_EQ(r.height, c.size);
    }
    // A level not in the table has only E and Edit.
    level(room({}), "Some Level");
    for (const char* name : {"ScrollInBtn", "DanceUp", "MazeUp", "RetroUp", "LayerUp", "TButton", "Num0"})
        EXPECT_FALSE(object(name)) << name;
    EXPECT_EQ(InteractButton::current()->transform().childCount(), 2);
}

TEST_F(LevelSet, DanceArrowsPulseOncePerTapAndShowTheirLitSpriteUntilTheFingerLifts) {
    const char* names[] = {"DanceUp", "DanceDown", "DanceLeft", "DanceRight"};
    const char* words[] = {"up", "down", "left", "right"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        level(room({}), "Dance");
        const Field& f = kFields[i];
        std::vector<Reader*> pulses;
        for (const Field& each : kFields) pulses.push_back(watch([p = each.pulse] { return *p; }));
        const auto normal = Sprite::Load(std::string("DanceSprites/dance_") + words[i]);
        const auto lit = Sprite::Load(std::string("DanceSprites/dance_good_") + words[i]);
        ASSERT_TRUE(normal && lit);
        EXPECT_EQ(imageOf(names[i])->sprite, normal);

        const Vec2 at = centre(button(names[i]));
        touchDown(1, at);
        frames(1);
        const long pressFrame = Time::frameCount();
        frames(15);
        EXPECT_EQ(imageOf(names[i])->sprite, lit);
        EXPECT_FLOAT_EQ(scaleOf(names[i]), 0.8f);
        EXPECT_TRUE(*f.hold);
        touchUp(1, at);
        frames(1);
        EXPECT_EQ(imageOf(names[i])->sprite, normal);
        EXPECT_FLOAT_EQ(scaleOf(names[i]), 1);
        EXPECT_FALSE(*f.hold);
        for (int j = 0; j < 4; ++j)  // one arrow judged, and only its own
            EXPECT_EQ(pulses[j]->frames, i == j ? std::vector<long>{pressFrame} : std::vector<long>{}) << j;
    }
}

TEST_F(LevelSet, TheCrossesHoldWhileTheFingerRestsAndStepOncePerTap) {
    struct Case {
        const char* scene;
        const char* prefix;
    } cases[] = {{"Maze", "Maze"}, {"Retrowave", "Retro"}};
    const char* ends[] = {"Up", "Down", "Left", "Right"};
    for (const Case& c : cases)
        for (int i = 0; i < 4; ++i) {
            const std::string name = std::string(c.prefix) + ends[i];
            SCOPED_TRACE(name);
            level(room({}), c.scene);
            const Field& f = kFields[i];
            Reader* held = watch([h = f.hold] { return *h; });
            Reader* steps = watch([p = f.pulse] { return *p; });
            const Vec2 at = centre(button(name));
            touchDown(1, at);
            frames(30);  // the maze cursor runs on for as long as this lasts
            EXPECT_EQ(held->frames.size(), 30u);
            EXPECT_EQ(steps->frames.size(), 1u);
            EXPECT_FLOAT_EQ(scaleOf(name), 0.8f);
            touchMove(1, {at.x, at.y + 300});  // sliding off lets go
            frames(1);
            EXPECT_FALSE(*f.hold);
            EXPECT_FLOAT_EQ(scaleOf(name), 1);
            touchUp(1, {at.x, at.y + 300});
            tap(name);
            tap(name);
            EXPECT_EQ(steps->frames.size(), 3u);  // one step for each tap
        }
}

TEST_F(LevelSet, TheLayerPairRaisesUpAndDown) {
    level(room({}), "Layers");
    Reader* ups = watch([] { return InteractButton::simulateUp; });
    Reader* downs = watch([] { return InteractButton::simulateDown; });
    expectHoldsUpWhileDown("LayerUp");
    tap("LayerDown");
    EXPECT_EQ(ups->frames.size(), 1u);
    EXPECT_EQ(downs->frames.size(), 1u);
}

TEST_F(LevelSet, TheZoomPairStepsOncePerTapWithTheELook) {
    level(room({R"({"name": "Stage", "components": [
                   {"type": "ScrollSize", "Min": 0.5, "Max": 3, "Sensitivity": 2, "stageSize": 0.1}]})"}),
          "Scroll");
    auto* stage = the<ScrollSize>("Stage");
    const auto& overlay = *InteractButton::current();
    EXPECT_EQ(imageOf("ScrollInBtn")->sprite, overlay.normalSprite);
    EXPECT_EQ(button("ScrollInBtn")->transform.Find("Label")->gameObject->GetComponent<Text>()->text, "+");
    EXPECT_EQ(button("ScrollOutBtn")->transform.Find("Label")->gameObject->GetComponent<Text>()->text, "-");

    const Vec2 in = centre(button("ScrollInBtn"));
    touchDown(1, in);
    frames(20);  // holding does not repeat
    EXPECT_FLOAT_EQ(stage->size, 1.2f);
    EXPECT_EQ(imageOf("ScrollInBtn")->sprite, overlay.pressedSprite);
    EXPECT_FLOAT_EQ(scaleOf("ScrollInBtn"), 0.8f);
    touchUp(1, in);
    frames(1);
    EXPECT_EQ(imageOf("ScrollInBtn")->sprite, overlay.normalSprite);
    EXPECT_FLOAT_EQ(scaleOf("ScrollInBtn"), 1);
    tap("ScrollInBtn");
    EXPECT_FLOAT_EQ(stage->size, 1.4f);
    for (int i = 0; i < 5; ++i) tap("ScrollOutBtn");
    EXPECT_FLOAT_EQ(stage->size, 0.5f);  // no smaller than its least
    EXPECT_EQ(stage->transform().localScale, Vec3(0.5f, 0.5f, 1));
}

TEST_F(LevelSet, TheZoomPairWithNothingToZoomOnlyLooksPressed) {
    level(room({}), "Scroll");
    tap("ScrollOutBtn");
    EXPECT_FLOAT_EQ(scaleOf("ScrollOutBtn"), 1);
}

TEST_F(LevelSet, ATapOnADigitTypesItOnceAndTheEditButtonCoversNone) {
    level(room({}), "Skip");
    std::vector<Reader*> digits;
    for (int d = 0; d < 10; ++d) digits.push_back(watch([d] { return InteractButton::SimulateNumber[d]; }));
    tap("Num7", 20);
    for (int d = 0; d < 10; ++d) EXPECT_EQ(digits[d]->frames.size(), d == 7 ? 1u : 0u) << d;

    const Rect edit = object("EditButton")->GetComponent<RectTransform>()->screenRect();
    for (int d = 0; d < 10; ++d) {
        SCOPED_TRACE(d);
        GameObject* g = button("Num" + std::to_string(d));
        const Rect r = g->GetComponent<RectTransform>()->screenRect();
        EXPECT_TRUE(r.y + r.height <= edit.y || r.x + r.width <= edit.x || r.x >= edit.x + edit.width);
        const Text* label = g->transform.Find("D")->gameObject->GetComponent<Text>();
        EXPECT_EQ(label->text, std::to_string(d));
        EXPECT_EQ(label->fontSize, 24);
        EXPECT_FALSE(label->raycastTarget);
        EXPECT_EQ(g->GetComponent<Image>()->color, Color(0.9f, 0.2f, 0.2f, 0.85f));
    }
    // The top edge of 4, right under Edit, types 4.
    const Rect four = button("Num4")->GetComponent<RectTransform>()->screenRect();
    const Vec2 top{four.x + four.width - 5, four.y + four.height - 3};
    touchDown(1, top);
    frames(2);
    touchUp(1, top);
    frames(1);
    EXPECT_EQ(digits[4]->frames.size(), 1u);
}

TEST_F(LevelSet, PostGridsTRisesOnceForAFingerThatLandsOnIt) {
    level(room({}), "Post Grid");
    EXPECT_EQ(InteractButton::current()->GetComponent<Canvas>()->sortingOrder, 9999);
    const Text* label = button("TButton")->transform.Find("Label")->gameObject->GetComponent<Text>();
    EXPECT_EQ(label->text, "T");
    EXPECT_EQ(label->fontSize, 22);
    Reader* hints = watch([] { return InteractButton::SimulateT(); });
    const Vec2 on = centre(button("TButton"));

    touchDown(1, on);
    frames(1);
    const long landed = Time::frameCount();
    frames(20);  // resting there raises nothing more
    EXPECT_EQ(hints->frames, std::vector<long>{landed + 1});  // seen by the next frame's readers
    EXPECT_FALSE(InteractButton::SimulateT());
    touchDown(2, {on.x + 300, on.y});  // another finger elsewhere
    frames(3);
    touchUp(1, on);
    frames(3);
    EXPECT_EQ(hints->frames.size(), 1u);
    touchDown(1, on);  // a second landing, with the other finger still down
    frames(3);
    EXPECT_EQ(hints->frames.size(), 2u);
}

TEST_F(LevelSet, TheMazeRetroAndLayerButtonsWearTheMovementButtonsLooks) {
    level(room({}), "Maze");
    EXPECT_EQ(imageOf("MazeUp")->sprite, manager()->buttonW->normalSprite);
    EXPECT_EQ(imageOf("MazeDown")->sprite, manager()->buttonS->normalSprite);
    EXPECT_EQ(imageOf("MazeLeft")->sprite, manager()->buttonLeft->normalSprite);
    EXPECT_EQ(imageOf("MazeRight")->sprite, manager()->buttonRight->normalSprite);
    EXPECT_EQ(imageOf("MazeUp")->color, Color(1, 1, 1, 0.7f));
    EXPECT_TRUE(imageOf("MazeUp")->preserveAspect);
    level(room({}), "Layers");
    EXPECT_EQ(imageOf("LayerDown")->sprite, manager()->buttonS->normalSprite);
    EXPECT_EQ(imageOf("LayerDown")->color, Color::white());
}

TEST_F(LevelSet, WithoutTheManagersSpriteAButtonShowsItsOwnColourAndStillWorks) {
    struct Case {
        const char* scene;
        const char* name;
        Color fallback;
    } cases[] = {{"Maze", "MazeUp", {0.3f, 0.3f, 0.3f, 0.5f}},
                 {"Retrowave", "RetroUp", {0.3f, 0.3f, 0.3f, 0.5f}},
                 {"Layers", "LayerUp", {0.9f, 0.9f, 0.9f, 0.9f}}};
    manager()->buttonW->normalSprite = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        level(room({}), c.scene);
        EXPECT_FALSE(imageOf(c.name)->sprite);
        EXPECT_EQ(imageOf(c.name)->color, c.fallback);
        expectHoldsUpWhileDown(c.name);
    }
    // With no manager at all, the same.
    Object::DestroyImmediate(manager()->gameObject);
    level(room({}), "Maze");
    EXPECT_FALSE(imageOf("MazeLeft")->sprite);
    EXPECT_EQ(imageOf("MazeLeft")->color, Color(0.3f, 0.3f, 0.3f, 0.5f));
}

TEST_F(LevelSet, JocksCameraFollowsThePlayerOnce) {
    level(room({}), "Jock");
    Camera* cam = Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->gameObject->GetComponents<SimpleCameraFollow>().size(), 1u);
    level(R"({"objects": [{"template": "templates/camera", "components": [{"type": "SimpleCameraFollow"}]}]})", "Jock");
    EXPECT_EQ(Camera::main()->gameObject->GetComponents<SimpleCameraFollow>().size(), 1u);
    level(room({}), "Some Level");
    EXPECT_FALSE(Camera::main()->GetComponent<SimpleCameraFollow>());
}

}  // namespace
}  // namespace vx
