// The colour theme: what a first launch shows, the two pickers by pointer, finger
// and keyboard, the readable-contrast guard, the equal-colour rule, the effect
// switches and the December snow.
#include <functional>
#include <map>

#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/image_effects.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/settings/color_loader.h"
#include "game/settings/color_saver.h"
#include "game/settings/cui_color_picker.h"
#include "game/settings/date_event.h"
#include "game/settings/material_color_updater.h"
#include "game/settings/prefs_x.h"
#include "game/settings/sett_save.h"
#include "game/settings/theme_colors.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;

namespace {

// Follows the two theme colours from the stored Col1 and Col2, through the pickers and loaders, to
// one shared material and from there to the camera, texts and outlines. Input is scripted: drag
// and key file actions under coming frame numbers, and the feeder set in the constructor plays
// each one when the engine reaches its frame. Tests store their colours before loading a scene,
// because components pick them up as they start. The last tests cover the effect switches and the
// snow, which depends on a replaceable clock.
constexpr float kTol = 0.01f;
// Compares within kTol, since picker colours come from pointer positions and are rarely exact.
// Alpha is not compared.
void expectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, kTol);
    EXPECT_NEAR(got.g, want.g, kTol);
    EXPECT_NEAR(got.b, want.b, kTol);
}

struct ThemeTest : test::GameTest {
    std::map<long, std::function<void(Input&)>> script;
    // Scenes that name this path get the same Material object, as the pointer checks on text
    // materials show. The constructor therefore sets both colours, so that each test starts from
    // white on black whatever ran before.
    std::shared_ptr<Material> theme = Material::Load("Materials/Theme");
    ThemeTest() {
        engine.inputFeeder = [this](Engine& en) {
            // Entries are matched by exact frame number, so an action filed under a frame that has
            // already passed would not run.
            auto it = script.find(en.time.frameCount);
            if (it != script.end()) it->second(en.input);
        };
        theme->SetColor(Theme::kProperty1, Color::white());
        theme->SetColor(Theme::kProperty2, Color::black());
    }
    // The clock is static and would otherwise carry a test's made-up date into the next test.
    ~ThemeTest() override { DateEvent::clock = nullptr; }
    GameObject* find(const std::string& path) { return test::findPath(engine, path); }
    // A point of an element, as fractions of its rectangle.
    Vec2 at(const std::string& path, float fx, float fy) {
        Rect r = find(path)->GetComponent<RectTransform>()->screenRect();
        // fy counts from the bottom up: 0.3 on a picker's square gives a value of 0.3.
        return {r.x + fx * r.width, r.y + fy * r.height};
    }
    // Presses at `from`, moves to `to` over a few frames, lets go.
    void drag(Vec2 from, Vec2 to, bool finger = false) {
        // The press falls on frame f + 1, the moves on f + 2 to f + 5 at a quarter, half, three
        // quarters and the whole way, and the release on f + 6. Eight frames cover them all.
        long f = engine.time.frameCount;
        // The mouse moves before its button goes down, so that the press lands on `from` and not
        // where the pointer was left.
        script[f + 1] = [=](Input& in) { finger ? in.touchDown(1, from) : (in.mouseMove(from), in.mouseButton(0, true)); };
        for (int i = 1; i <= 4; ++i) {
            Vec2 p = from + (to - from) * (float)i / 4.f;
            // p is captured by copy because the lambda runs inside runFrames, after the loop's
            // variable is gone.
            script[f + 1 + i] = [=](Input& in) { finger ? in.touchMove(1, p) : in.mouseMove(p); };
        }
        script[f + 6] = [=](Input& in) { finger ? in.touchUp(1, to) : in.mouseButton(0, false); };
        engine.runFrames(8);
    }
    void key(Key k) {
        // The key is down for one frame and released in the next; three frames cover both.
        long f = engine.time.frameCount;
        script[f + 1] = [k](Input& in) { in.keyEvent(k, true); };
        script[f + 2] = [k](Input& in) { in.keyEvent(k, false); };
        engine.runFrames(3);
    }
    // Two pickers over a camera and two outlined texts.
    void pickerScene() {
        auto picker = [&](const std::string& name, int x, const std::string& prop, const std::string& save) {
            // The square is 250 by 250 and the hue strip 96 by 250, centred on their anchors, and
            // the knob checks rely on these sizes. The knobs have raycastTarget off so that a
            // press on one reaches the area beneath it.
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) +
                   R"(, 0], "sizeDelta": [400, 260]}, {"type": "CUIColorPicker", "nameColor": ")" + prop +
                   R"(", "target": "Materials/Theme", "save": ")" + save + R"("}], "children": [
                {"name": "SaturationValue", "components": [{"type": "RectTransform", "anchoredPosition": [-60, 0], "sizeDelta": [250, 250]}, {"type": "RawImage"}],
                 "children": [{"name": "Knob", "components": [{"type": "Image", "raycastTarget": false}]}]},
                {"name": "Hue", "components": [{"type": "RectTransform", "anchoredPosition": [130, 0], "sizeDelta": [96, 250]}, {"type": "RawImage"}],
                 "children": [{"name": "Knob", "components": [{"type": "Image", "raycastTarget": false}]}]},
                {"name": "Result", "components": [{"type": "Image"}]}]})";
        };
        // T2 is inactive, which lets a test check that recolouring also reaches outlines that are
        // not on show.
        ASSERT_TRUE(load(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "C", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}, {"type": "GraphicRaycaster"}], "children": [
              {"name": "T1", "components": [{"type": "Text", "text": "a", "material": "Materials/Theme"}, {"type": "Outline"}]},
              {"name": "T2", "active": false, "components": [{"type": "Text", "text": "b", "material": "Materials/Theme"}, {"type": "Outline"}]},
              )" + picker("P1", -320, "_NewColor", "Col1") + "," + picker("P2", 320, "_NewColor2", "") + "]}]}"));
        engine.runFrames(1);
    }
    CUIColorPicker* picker(const std::string& path) { return find(path)->GetComponent<CUIColorPicker>(); }
};

TEST_F(ThemeTest, AFirstLaunchShowsWhiteOnBlack) {
    // With Played set, the launch stays on the menu, where the test waits for it. No colour is
    // stored, so what shows is the default pair.
    PlayerPrefsX::SetBool("Played", true);
    ASSERT_TRUE(engine.loadSceneNow(0));
    ASSERT_TRUE(test::runUntil(engine, [&] { return test::activeIs(engine, "Menu"); }));
    engine.runFrames(2);
    expectColor(theme->GetColor(Theme::kProperty1), Color::white());
    expectColor(theme->GetColor(Theme::kProperty2), Color::black());
    expectColor(Camera::main()->backgroundColor, Color::black());
    // Passing true includes inactive texts, so pages that are not open are checked as well.
    for (Text* t : FindObjectsOfType<Text>(true)) {
        expectColor(t->color, Color::white());
        EXPECT_EQ(t->material.get(), theme.get()) << t->name();
    }
}

TEST_F(ThemeTest, TheSecondPickerRecoloursTheBackgroundAndEveryOutlineAtOnceAndStoresItsFourKeys) {
    pickerScene();
    EXPECT_EQ(picker("C/P2")->save, "Col2") << "the second colour's picker stores the second colour";
    // Fully saturated and bright, about a sixth up the strip: a clear yellow, readable on white.
    drag(at("C/P2/Hue", 0.5f, 0.5f), at("C/P2/Hue", 0.5f, 0.16f));
    // By finger this time, so both input paths are used. It ends at the right edge, 0.3 up, which
    // means saturation 1 and value 0.3.
    drag(at("C/P2/SaturationValue", 0.5f, 0.5f), at("C/P2/SaturationValue", 1.f, 0.3f), true);
    const Color c = picker("C/P2")->currentColor();
    EXPECT_NEAR(picker("C/P2")->saturation(), 1.f, kTol);
    EXPECT_NEAR(picker("C/P2")->value(), 0.3f, kTol);
    expectColor(Camera::main()->backgroundColor, c);
    for (const char* t : {"C/T1", "C/T2"}) expectColor(find(t)->GetComponent<Outline>()->effectColor, c);
    expectColor(theme->GetColor(Theme::kProperty2), c);
    expectColor(find("C/P2/Result")->GetComponent<Image>()->color, c);
    expectColor(PlayerPrefsX::GetColor("Col2"), c);
    // Besides the packed colour under Col2, each channel is stored as a float of its own; together
    // these are the four keys.
    expectColor({PlayerPrefs::GetFloat("Col2_R"), PlayerPrefs::GetFloat("Col2_G"), PlayerPrefs::GetFloat("Col2_B")}, c);
    // The knob sits where the finger let go.
    Vec2 knob = find("C/P2/SaturationValue/Knob")->GetComponent<RectTransform>()->anchoredPosition();
    // Measured from the centre of the 250-unit square: (1 - 0.5) * 250 = 125 across and (0.3 -
    // 0.5) * 250 = -50 up.
    EXPECT_NEAR(knob.x, 125.f, 1.f);
    EXPECT_NEAR(knob.y, -50.f, 1.f);
}

TEST_F(ThemeTest, ThePickersNeverStoreAnUnreadablePair) {
    // Both colours are stored before the scene loads, so the first picker opens on white and is
    // judged against black.
    PlayerPrefsX::SetColor("Col1", Color::white());
    PlayerPrefsX::SetColor("Col2", Color::black());
    pickerScene();
    // Dragging the first colour down into black stops where it is still readable on black.
    drag(at("C/P1/SaturationValue", 0.01f, 0.98f), at("C/P1/SaturationValue", 0.01f, 0.f));
    const Color c1 = PlayerPrefsX::GetColor("Col1");
    EXPECT_GE(Theme::contrastRatio(c1, Color::black()), Theme::kReadableContrast);
    // The drag arrives in steps at heights of about 0.74, 0.49, 0.25 and 0. The upper bound asks
    // that the colour settles close to the limit, so ignoring the whole drag would not pass.
    EXPECT_LT(Theme::contrastRatio(c1, Color::black()), 3.5f) << "it went as far as it could";

    // A stored pair already too close may always move apart.
    PlayerPrefsX::SetColor("Col1", Color(0.1f, 0.1f, 0.1f));
    // Switching the object off and on makes the picker read Col1 again. Without it, the picker
    // would still hold the colour of the drag above.
    find("C/P1")->SetActive(false);
    find("C/P1")->SetActive(true);
    // The left edge is grey, so height alone sets the brightness. The press at 0.1 matches the
    // stored value, and the move to 0.05 would bring it nearer to black. The next drag goes up to
    // 0.9 and is accepted although it starts from an unreadable pair.
    drag(at("C/P1/SaturationValue", 0.f, 0.1f), at("C/P1/SaturationValue", 0.f, 0.05f));
    EXPECT_NEAR(picker("C/P1")->value(), 0.1f, kTol) << "closer still is refused";
    drag(at("C/P1/SaturationValue", 0.f, 0.1f), at("C/P1/SaturationValue", 0.f, 0.9f));
    EXPECT_NEAR(picker("C/P1")->value(), 0.9f, kTol);
}

TEST_F(ThemeTest, TheKeyboardEditsAPickerAfterReturnAndGivesTheArrowsBackAfterEscape) {
    pickerScene();
    // Selecting is not yet editing: Return switches editing on, and until Escape the arrows change
    // the colour instead of moving the selection.
    picker("C/P1")->Select();
    engine.runFrames(1);
    key(Key::Return);
    ASSERT_TRUE(picker("C/P1")->editing());
    // Taken once editing is on, so the comparisons below measure the two arrow keys alone.
    const float v = picker("C/P1")->value(), s = picker("C/P1")->saturation();
    key(Key::DownArrow);
    key(Key::RightArrow);
    EXPECT_LT(picker("C/P1")->value(), v);
    EXPECT_GE(picker("C/P1")->saturation(), s);
    expectColor(PlayerPrefsX::GetColor("Col1"), picker("C/P1")->currentColor());
    key(Key::Escape);
    EXPECT_FALSE(picker("C/P1")->editing());
}

TEST_F(ThemeTest, StoredColoursThatAreNotColoursFallBackWithALogLine) {
    // The first case cannot be decoded at all. The second is a well-formed colour that decodes
    // without complaint and needs a check of its own for the NaN in its red channel. Both read as
    // white, the default for Col1.
    struct Case { const char* what; std::function<void()> store; const char* line; };
    const std::vector<Case> cases = {
        {"not Base64", [] { PlayerPrefs::SetString("Col1", "%%%not base64%%%"); }, "Corrupt preference file for Col1"},
        {"NaN", [] { PlayerPrefsX::SetColor("Col1", Color(NAN, 0, 0, 1)); }, "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        c.store();
        expectColor(Theme::saved("Col1"), Color::white());
        EXPECT_TRUE(log.contains(c.line));
    }
}

TEST_F(ThemeTest, EqualColoursShowWhiteOnBlack) {
    struct Case { Color c1, c2, show1, show2; };
    const Color grey{0.5f, 0.5f, 0.5f}, nearGrey{0.501f, 0.5f, 0.5f}, red{1, 0, 0};
    // nearGrey differs from grey by 0.001 in one channel and still counts as equal. The third pair
    // shows that colours further apart go to the material unchanged.
    for (const Case& c : {Case{grey, grey, Color::white(), Color::black()}, Case{grey, nearGrey, Color::white(), Color::black()},
                          Case{red, grey, red, grey}}) {
        PlayerPrefsX::SetColor("Col1", c.c1);
        PlayerPrefsX::SetColor("Col2", c.c2);
        ASSERT_TRUE(load(R"({"objects": [{"name": "S", "components": [{"type": "ColorSaver", "shdr": "Materials/Theme"}]}]})"));
        engine.runFrames(1);
        expectColor(theme->GetColor(Theme::kProperty1), c.show1);
        expectColor(theme->GetColor(Theme::kProperty2), c.show2);
    }
}

TEST_F(ThemeTest, WithNoColourSavedTheCameraKeepsTheMaterialsColours) {
    const Color c1{0.9f, 0.8f, 0.2f}, c2{0.1f, 0.1f, 0.3f};
    // No colour is stored here, so these values, unlike the defaults, can only have come from the
    // material itself.
    theme->SetColor(Theme::kProperty1, c1);
    theme->SetColor(Theme::kProperty2, c2);
    // T starts out red and names no material. White and the shared material below are therefore
    // the work of the loader: the text's own colour becomes neutral and the theme material
    // supplies the visible one.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera"}, {"type": "ColorLoader", "target": "Materials/Theme"}]},
        {"name": "C", "components": [{"type": "Canvas"}], "children": [{"name": "T", "components": [{"type": "Text", "color": [1, 0, 0, 1]}, {"type": "Outline"}]}]}]})"));
    expectColor(theme->GetColor(Theme::kProperty1), c1);
    expectColor(Camera::main()->backgroundColor, c2);
    Text* t = find("C/T")->GetComponent<Text>();
    expectColor(t->color, Color::white());
    EXPECT_EQ(t->material.get(), theme.get());
    expectColor(find("C/T")->GetComponent<Outline>()->effectColor, c2);
}

TEST_F(ThemeTest, AMissingMaterialOrPropertyIsAWarningAndChangesNothing) {
    // This shader has no _NewColor property, so the second call gets past the null check and fails
    // on the property name.
    Material plain("Sprites/Default");
    plain.name = "Plain";
    MaterialColorUpdater::SetMaterialColor(nullptr, "_NewColor", Color::white());
    MaterialColorUpdater::SetMaterialColor(&plain, "_NewColor", Color::white());
    // Asserted, not just expected, because the next lines index into the log. Its order follows
    // the two calls.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("MaterialColorUpdater: Target material is null!"), std::string::npos);
    EXPECT_NE(log.lines[1].find("MaterialColorUpdater: Property _NewColor not found on material Plain!"), std::string::npos);
}

TEST_F(ThemeTest, TheEffectSwitchesStoreTheirFlagsAndShowTheLooksAtOnce) {
    // Both effects start disabled in the scene, so finding them enabled later proves that the
    // switches reached the camera. No frame is run in between, which is the "at once" of the
    // test's name.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera"}, {"type": "BloomEffect", "enabled": false}, {"type": "OldTvEffect", "enabled": false}]},
        {"name": "On"}, {"name": "Off"}, {"name": "Fx", "components": [{"type": "SettSave", "On": "On", "Off": "Off", "cam": "Cam"}]}]})"));
    auto* sw = find("Fx")->GetComponent<SettSave>();
    EXPECT_FALSE(find("On")->activeSelf());
    sw->Bloomed();
    sw->Arcade();
    // Storing this flag as 0 leaves the other two effects running, as the checks below confirm.
    sw->ImgFx(false);
    EXPECT_EQ(PlayerPrefs::GetInt("Bloom"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Arcade"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ImgFx"), 0);
    EXPECT_TRUE(find("On")->activeSelf());
    EXPECT_FALSE(find("Off")->activeSelf());
    EXPECT_TRUE(find("Cam")->GetComponent<BloomEffect>()->enabled());
    EXPECT_TRUE(find("Cam")->GetComponent<OldTvEffect>()->enabled());
    sw->BloomOff();
    sw->UnArcade();
    EXPECT_FALSE(find("Cam")->GetComponent<BloomEffect>()->enabled());
    EXPECT_FALSE(find("Cam")->GetComponent<OldTvEffect>()->enabled());
    EXPECT_TRUE(find("Off")->activeSelf());
}

TEST_F(ThemeTest, SnowFallsFromDecember21To31) {
    struct Case { int month, day; bool snow; };
    // Both ends of the range count as snow days. December 20 and January 1 are the nearest days
    // outside it.
    for (const Case& c : {Case{12, 21, true}, Case{12, 31, true}, Case{12, 20, false}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        // Set before the load, because the snow object is already on or off when the load returns.
        // The case is copied into the lambda, which the static clock keeps after this round.
        DateEvent::clock = [c] { return DateEvent::Day{c.month, c.day}; };
        ASSERT_TRUE(load(R"({"objects": [{"template": "templates/camera"}]})"));
        GameObject* snow = find("Main Camera/Snow");
        ASSERT_TRUE(snow);
        EXPECT_EQ(snow->activeSelf(), c.snow);
    }
}

TEST_F(ThemeTest, APersistentSnowfallIsKeptOnce) {
    DateEvent::clock = [] { return DateEvent::Day{12, 24}; };
    const char* scene = R"({"objects": [{"name": "Snowfall", "components": [{"type": "ParticleSystem"}, {"type": "DateEvent", "DontDestroy": true}]}]})";
    // Each visit brings another Snowfall while the first survives the load, so three would pile up
    // if the newcomers were not removed. The frame after each load gives that removal time to
    // finish.
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(load(scene));
        engine.runFrames(1);
    }
    // Inactive objects are counted too, so a duplicate that was merely hidden would fail.
    EXPECT_EQ(FindObjectsOfType<DateEvent>(true).size(), 1u);
}

}  // namespace
