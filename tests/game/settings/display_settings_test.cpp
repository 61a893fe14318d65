// The display settings: the resolution list as the display offers it, the render
// resolution slider, and the level camera that follows what was stored.
#include "engine/core/player_prefs.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/settings/change_resolution.h"
#include "game/settings/quality_get.h"
#include "game/settings/quality_set.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;

namespace {

// Sets the modes and window of the headless platform or the stored ResWidth and ResHeight, brings
// up a scene and checks what its components made of them. Most scenes are small inline JSON;
// LevelCameraTest loads a real level instead. Stored sizes link the two halves of the tests: the
// slider writes them through QualityGet, and the cameras turn them into the state of their
// LowResolutionEffect. Platform values and preferences are set before the load, except where a
// test is about following later changes.
struct DisplayTest : test::GameTest {
    HeadlessPlatform& screen() {
        auto* p = dynamic_cast<HeadlessPlatform*>(&platform());
        EXPECT_TRUE(p);
        return *p;
    }
    // Puts the mode list and window back to empty and 1280x720 windowed, so that a test's changes
    // to the platform do not reach the next one.
    ~DisplayTest() override {
        screen().modes.clear();
        screen().setResolution(1280, 720, FullScreenMode::Windowed);
    }
    // Set the modes and the window first, as callers check the list, the label and the arrows
    // right after this returns. Each call loads a new scene, so a pointer from an earlier call
    // must not be used again.
    ChangeResolution* resolutionSwitch() {
        EXPECT_TRUE(load(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
            {"name": "Txt", "components": [{"type": "Text"}]},
            {"name": "Next", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Prev", "components": [{"type": "Image"}, {"type": "Button"}]},
            {"name": "Switch", "components": [{"type": "ChangeResolution", "Txt": "C/Txt", "bNext": "C/Next", "bPrev": "C/Prev"}]}]}]})"));
        engine.runFrames(1);
        return FindObjectOfType<ChangeResolution>();
    }
    bool shown(const std::string& path) { return test::findPath(engine, path)->activeSelf(); }
};

// In the first case 1280x1024 goes because 1280 is already taken by 1280x720, and 1920x1080 at 144
// Hz goes because the 60 Hz mode came first. In the last case 1279 is one short of the limit, so
// nothing is left. The arrows show only when there are two entries to move between.
TEST_F(DisplayTest, TheListKeepsTheFirstModeOfEachWidthFrom1280Up) {
    struct Case {
        std::vector<DisplayMode> modes;
        std::vector<DisplayMode> list;
        bool arrows;
    };
    const std::vector<Case> cases = {
        {{{1280, 720, 60}, {1280, 1024, 60}, {1920, 1080, 60}, {1920, 1080, 144}}, {{1280, 720, 60}, {1920, 1080, 60}}, true},
        {{{1920, 1080, 60}}, {{1920, 1080, 60}}, false},  // a phone: one mode
        {{{800, 600, 60}, {1024, 768, 60}, {1279, 720, 60}}, {}, false},
    };
    for (const Case& c : cases) {
        // The mode counts 4, 1 and 3 differ, so they are enough to tell the cases apart.
        SCOPED_TRACE(c.modes.size());
        // Next and Prev at the end of a round can change the window, and the label check expects
        // 1280x720 in every round.
        screen().setResolution(1280, 720, FullScreenMode::Windowed);
        screen().modes = c.modes;
        ChangeResolution* r = resolutionSwitch();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ress, c.list);
        EXPECT_EQ(shown("C/Next"), c.arrows);
        EXPECT_EQ(shown("C/Prev"), c.arrows);
        // The label follows the window and not the list: in the second case the list holds only
        // 1920x1080.
        EXPECT_EQ(test::findPath(engine, "C/Txt")->GetComponent<Text>()->text, "1280x720");
        r->Next();  // an empty list is no error
        r->Prev();
    }
}

TEST_F(DisplayTest, TheArrowsWrapAndKeepTheFullScreenMode) {
    screen().modes = {{1280, 720, 60}, {1600, 900, 75}, {1920, 1080, 144}};
    screen().setResolution(1600, 900, FullScreenMode::FullScreenWindow);
    ChangeResolution* r = resolutionSwitch();
    // The window's 1600x900 is the middle entry. From there Next goes to 2, Next again wraps to 0,
    // and Prev wraps back to 2.
    EXPECT_EQ(r->indexResolution, 1);
    r->Next();
    EXPECT_EQ(screen().width(), 1920);
    EXPECT_EQ(screen().refreshRate(), 144);
    r->Next();
    EXPECT_EQ(screen().width(), 1280);
    r->Prev();
    EXPECT_EQ(screen().width(), 1920);
    EXPECT_EQ(screen().fullScreenMode(), FullScreenMode::FullScreenWindow);
    EXPECT_EQ(test::findPath(engine, "C/Txt")->GetComponent<Text>()->text, "1920x1080");
}

// The height is the width times 9/16. 1000 gives 562.5, which goes down to the even 562, and 1016
// gives 571.5, which goes up to the even 572. Rounding halves up would fail the first, and cutting
// off the fraction would fail the second.
TEST_F(DisplayTest, TheSliderStoresTheWidthAndItsHeightRoundedHalfToEven) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "S", "components": [{"type": "Image"},
          {"type": "Slider", "minValue": 144, "maxValue": 1920, "wholeNumbers": true,
           "onValueChanged": [{"target": "C/S", "component": "QualityGet", "method": "Save"}]},
          {"type": "QualityGet"}]}]}]})"));
    engine.runFrames(1);
    // Save hangs on onValueChanged, so a key here would mean that setting up the slider had raised
    // that event.
    EXPECT_FALSE(PlayerPrefs::HasKey("ResWidth")) << "showing the stored width writes nothing";
    auto* slider = test::findPath(engine, "C/S")->GetComponent<Slider>();
    for (auto [value, w, h] : {std::tuple{960, 960, 540}, {1000, 1000, 562}, {1016, 1016, 572}, {1920, 1920, 1080}}) {
        slider->setValue((float)value);
        EXPECT_EQ(PlayerPrefs::GetInt("ResWidth"), w);
        EXPECT_EQ(PlayerPrefs::GetInt("ResHeight"), h);
    }
}

// The first level, with its camera from the template.
struct LevelCameraTest : DisplayTest {
    // Null when there is no main camera or it has no such effect. playFirstLevel turns that into a
    // failure, so tests may use the result freely after asserting it.
    LowResolutionEffect* effect() {
        Camera* cam = Camera::main();
        return cam ? cam->GetComponent<LowResolutionEffect>() : nullptr;
    }
    bool playFirstLevel() {
        if (!engine.loadSceneNow(3)) return false;
        engine.runFrames(2);
        return effect() != nullptr;
    }
};

TEST_F(LevelCameraTest, AbsentOrUnusableWidthsBecomeFullSizeAndLeaveTheEffectAsTheSceneSetIt) {
    struct Case { const char* what; std::optional<int> width; bool logs; };
    for (const Case& c : {Case{"absent", std::nullopt, false}, Case{"negative", -5, true}, Case{"absurd", 99999, true}}) {
        SCOPED_TRACE(c.what);
        // Without these two lines the 1920x1080 written back in one round would still be stored in
        // the next, and the log line for -5 would satisfy the check for 99999.
        prefs().deleteAll();
        log.lines.clear();
        if (c.width) PlayerPrefs::SetInt("ResWidth", *c.width);
        ASSERT_TRUE(playFirstLevel());
        EXPECT_EQ(PlayerPrefs::GetInt("ResWidth"), 1920);
        EXPECT_EQ(PlayerPrefs::GetInt("ResHeight"), 1080);
        EXPECT_FALSE(effect()->enabled()) << "the template leaves it off";
        EXPECT_EQ(log.contains("is not a render width"), c.logs);
    }
}

TEST_F(LevelCameraTest, AStoredWidthBelowFullDrawsAtThatSize) {
    PlayerPrefs::SetInt("ResWidth", 960);
    PlayerPrefs::SetInt("ResHeight", 540);
    ASSERT_TRUE(playFirstLevel());
    EXPECT_TRUE(effect()->enabled());
    EXPECT_EQ(effect()->width, 960);
    EXPECT_EQ(effect()->height, 540);
}

TEST_F(DisplayTest, TheMenuCameraFollowsTheSliderAndNeverDrawsAZeroSizedPicture) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "LowResolutionEffect", "enabled": false}, {"type": "QualitySet", "Realtime": true}]}]})"));
    auto* fx = Camera::main()->GetComponent<LowResolutionEffect>();
    // The rows build on each other in one scene. Only 640 is taken over, with height 360; 0 and
    // 2560 switch the effect off and leave its width alone, so it reads 320 before the 640 and
    // stays at 640 after it.
    for (auto [stored, on, w] : {std::tuple{0, false, 320}, {640, true, 640}, {2560, false, 640}, {0, false, 640}}) {
        PlayerPrefs::SetInt("ResWidth", stored);
        PlayerPrefs::SetInt("ResHeight", stored * 9 / 16);
        engine.runFrames(1);
        EXPECT_EQ(fx->enabled(), on) << stored;
        EXPECT_EQ(fx->width, w) << stored;
        EXPECT_GE(fx->height, 9);
    }
}

}  // namespace
