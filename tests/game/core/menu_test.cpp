// The menu as the player uses it: its pages, the numbered level buttons with
// their locks and loading bar, and the language switch.
#include <functional>
#include <map>

#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/render/font.h"
#include "game/localization/change_language.h"
#include "game/localization/localization_manager.h"
#include "game/levels/level_button.h"
#include "game/levels/loader.h"
#include "game/settings/prefs_x.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::activeIs;
using vx::test::GameTest;
using vx::test::runUntil;

namespace {

// Drives the real menu scene through scripted mouse input and reads the results from the scene,
// the log and the preferences. A click writes mouse actions into a table keyed by frame number,
// and the engine's input hook plays the entry of the frame being run, so clicks reach the buttons
// by screen position as a player's would. Tests of whole pages begin with openMenu, while tests of
// a single component load a small scene of their own. The preferences are set before a scene
// loads, because start-up and the buttons read them then.
struct MenuTest : GameTest {
    std::map<long, std::function<void(Input&)>> script;
    MenuTest() {
        // Without this the first visit to the menu would go on to the comic, and the pages would
        // be gone.
        PlayerPrefsX::SetBool("Played", true);
        prefs().setString("Language", "English");
        engine.inputFeeder = [this](Engine& en) {
            // A lookup with find leaves the table alone on frames without an entry; indexing would
            // insert an empty function, and calling that throws.
            auto it = script.find(en.time.frameCount);
            if (it != script.end()) it->second(en.input);
        };
    }
    bool openMenu() {
        if (!engine.loadSceneNow(0)) return false;
        // Scene 0 is the start-up scene, which opens the menu by itself once the language is
        // ready.
        return runUntil(engine, [&] { return activeIs(engine, "Menu"); });
    }
    // Clicks the middle of the named element over the next frames.
    void click(const std::string& path) {
        GameObject* g = find(path);
        // A failed assertion here leaves only click; the calling test carries on with its next
        // line.
        ASSERT_TRUE(g) << path;
        Rect r = g->GetComponent<RectTransform>()->screenRect();
        // With x = 100 and width = 40 the pointer goes to 120, well inside the element's edges.
        Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
        // From frame 10 the pointer moves at 11, the button goes down at 12 and up at 13. Each
        // step has its own frame, so the press finds the pointer already in place.
        long f = engine.time.frameCount;
        // The position is captured by value because the entry stays in the table after click
        // returns.
        script[f + 1] = [at](Input& in) { in.mouseMove(at); };
        script[f + 2] = [](Input& in) { in.mouseButton(0, true); };
        script[f + 3] = [](Input& in) { in.mouseButton(0, false); };
        engine.runFrames(4);
    }
    GameObject* find(const std::string& path) { return vx::test::findPath(engine, path); }
    bool shown(const std::string& path) {
        GameObject* g = find(path);
        // A hidden parent makes the element count as not shown, even if its own switch is on. A
        // path that leads nowhere gives false as well.
        return g && g->activeInHierarchy();
    }
};

TEST_F(MenuTest, ButtonsOpenThePages) {
    ASSERT_TRUE(openMenu());
    EXPECT_TRUE(shown("Menu/Main"));
    click("Menu/Main/Settings");
    EXPECT_TRUE(shown("Menu/Settings/General"));
    EXPECT_FALSE(shown("Menu/Main"));
    click("Menu/Settings/Back");
    EXPECT_TRUE(shown("Menu/Main"));
    click("Menu/Main/Play");
    EXPECT_TRUE(shown("Color Canvas/Levels/Buttons"));
    click("Color Canvas/Levels/Extra");
    EXPECT_TRUE(shown("Color Canvas/Extra Levels/Buttons"));
    click("Color Canvas/Extra Levels/Back");
    click("Color Canvas/Levels/Secret");
    EXPECT_TRUE(shown("Color Canvas/Secret Levels/Buttons"));
    click("Color Canvas/Secret Levels/Back");
    click("Color Canvas/Levels/Back");
    EXPECT_TRUE(shown("Menu/Main"));
#if defined(__EMSCRIPTEN__)
    EXPECT_FALSE(shown("Menu/Main/Exit"));  // a page is not a program to quit
#else
    // Exit comes last because the quit request stays set for the rest of the run.
    click("Menu/Main/Exit");
    EXPECT_TRUE(engine.quitRequested());
#endif
}

TEST_F(MenuTest, ALevelButtonOpensItsLevelBehindTheLoadingBarOnce) {
    prefs().setInt("lvl", 2);
    ASSERT_TRUE(openMenu());
    click("Menu/Main/Play");
    // Kept from before the click, since the page is hidden once the bar runs and the second press
    // has to be made directly.
    GameObject* second = find("Color Canvas/Levels/Buttons/Level (2)");
    click("Color Canvas/Levels/Buttons/Level (1)");
    // The stored value is the build index of the scene to open, not the number on the button:
    // Level (1) gives 3, the index checked at the end.
    EXPECT_EQ(prefs().getInt("loadlvl"), 3);
    ASSERT_TRUE(shown("Loading Canvas/Bar"));
    EXPECT_FALSE(shown("Color Canvas"));
    // Another press while the bar runs (a direct call, as a fast second tap) opens nothing else.
    second->GetComponent<LevelButton>()->Load();
    EXPECT_EQ(prefs().getInt("loadlvl"), 3);
    // Sixty frames of 1/60 s allow the bar one second of game time.
    ASSERT_TRUE(runUntil(engine, [&] { return !activeIs(engine, "Menu"); }, 60));
    EXPECT_TRUE(activeIs(engine, "Loader"));
    EXPECT_TRUE(log.contains("100%"));
    // The Loader scene needs some frames of its own before it hands over to the level stored in
    // "loadlvl".
    engine.runFrames(10);
    EXPECT_EQ(engine.activeScene().buildIndex, 3);
}

TEST_F(MenuTest, TheLanguageSwitchRestartsTheGameInTheChosenLanguage) {
    ASSERT_TRUE(openMenu());
    click("Menu/Main/Settings");
    Text* name = find("Menu/Settings/General/Language Switch/Name")->GetComponent<Text>();
    EXPECT_EQ(name->text, "English");
    click("Menu/Settings/General/Language Switch/Next");
    // Next changes only what the switch displays; the preference and the other texts follow with
    // Apply.
    EXPECT_EQ(name->text, "Русский");
    click("Menu/Settings/General/Apply");
    EXPECT_EQ(prefs().getString("Language"), "Russian");
    ASSERT_TRUE(runUntil(engine, [&] { return activeIs(engine, "Menu"); }));
    // The restart builds the menu anew, so its objects are looked up again instead of reusing
    // pointers from before.
    Text* play = find("Menu/Main/Play/Text")->GetComponent<Text>();
    EXPECT_EQ(play->text, "Играть");
    EXPECT_EQ(play->font, Font::Load("Fonts/Russian"));
    // Start-up has now run twice, and the second pass must not leave another manager beside the
    // first.
    EXPECT_EQ(FindObjectsOfType<LocalizationManager>(true).size(), 1u);
    // The switch opens on the language in use.
    click("Menu/Main/Settings");
    EXPECT_EQ(find("Menu/Settings/General/Language Switch/Name")->GetComponent<Text>()->text, "Русский");
}

TEST_F(MenuTest, ResetClearsProgressAndStartsAgain) {
    // All three values differ from a fresh install, so it shows which ones the reset touches:
    // level and secrets go back, the death count stays.
    prefs().setInt("lvl", 30);
    prefs().setString("secret", "1010000000");
    prefs().setInt("deaths", 4);
    ASSERT_TRUE(openMenu());
    click("Menu/Main/Settings");
    click("Menu/Settings/General/Reset");
    EXPECT_EQ(prefs().getInt("lvl"), 1);
    EXPECT_EQ(prefs().getString("secret"), "0000000000");
    EXPECT_EQ(prefs().getInt("deaths"), 4);
    EXPECT_TRUE(runUntil(engine, [&] { return activeIs(engine, "Comics"); }));  // "Played" is cleared too
}

// A numbered button outside the menu's own page, as the level select builds them.
TEST_F(MenuTest, AButtonNumberedTwelveLocksAboveElevenUnlessItIsInButtonsAll) {
    // One below the button's number, so level 12 is the first one not yet reached.
    prefs().setInt("lvl", 11);
    auto scene = [](const char* parent) {
        // The second literal needs the json delimiter because its text contains a bracket followed
        // by a quote, in "LevelNumber (12)", which would end a plain raw string.
        return std::string(R"({"objects": [{"name": ")") + parent + R"json(", "components": [{"type": "Canvas"}], "children": [
          {"name": "LevelNumber (12)", "components": [{"type": "Image"}, {"type": "Loader", "Wait": false}],
           "children": [{"name": "Text", "components": [{"type": "Text", "text": "?"}]},
                        {"name": "Lock", "active": false}]}]}]})json";
    };
    ASSERT_TRUE(load(scene("Page")));
    EXPECT_EQ(find("Page/LevelNumber (12)/Text")->GetComponent<Text>()->text, "12");
    EXPECT_TRUE(find("Page/LevelNumber (12)/Lock")->activeSelf());
    // The locked button loses its Loader, but the component is only checked for after a frame has
    // run.
    engine.frame(1.0 / 60);
    EXPECT_FALSE(find("Page/LevelNumber (12)")->GetComponent<Loader>());

    ASSERT_TRUE(load(scene("ButtonsAll")));
    auto* loader = find("ButtonsAll/LevelNumber (12)")->GetComponent<Loader>();
    ASSERT_TRUE(loader);
    // Under ButtonsAll the same level 12 with the same progress keeps its Loader and its lock
    // stays hidden; only the parent's name differs.
    EXPECT_EQ(loader->lvlvalue, 12);
    EXPECT_FALSE(find("ButtonsAll/LevelNumber (12)/Lock")->activeSelf());
}

// "LevelNumber (" is 13 characters long, so the digits begin at index 13. One digit makes a name
// of 15 characters and two make 16.
TEST(LoaderNames, TheNumberSitsAtThirteen) {
    EXPECT_EQ(Loader::numberInName("LevelNumber (7)"), "7");
    EXPECT_EQ(Loader::numberInName("LevelNumber (12)"), "12");
    EXPECT_EQ(Loader::numberInName("LevelNumber (100)"), "");  // 17 characters: not a button name
    // Spaces around the number are accepted, while text that is not wholly a number, or is empty,
    // gives 0.
    EXPECT_EQ(Loader::parseNumber(" 12 "), 12);
    EXPECT_EQ(Loader::parseNumber("1a"), 0);
    EXPECT_EQ(Loader::parseNumber(""), 0);
}

TEST_F(MenuTest, ChangeLanguageWrapsAround) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Switch", "components": [{"type": "ChangeLanguage", "Txt": "C/Switch/Name",
         "Variants": ["One", "Two", "Three"], "Fonts": ["English", "Russian", "English"]}],
       "children": [{"name": "Name", "components": [{"type": "Text"}]}]}]}]})"));
    auto* sw = FindObjectOfType<ChangeLanguage>();
    Text* name = find("C/Switch/Name")->GetComponent<Text>();
    // "English" stands in Fonts at 0 and at 2, and the switch starts on the first of them.
    EXPECT_EQ(sw->i, 0);  // English is in use
    sw->Prev();
    // One step back from 0 lands on the last of three variants, index 2, and the next step forward
    // returns to 0.
    EXPECT_EQ(sw->i, 2);
    EXPECT_EQ(name->text, "Three");
    sw->Next();
    EXPECT_EQ(sw->i, 0);
    EXPECT_EQ(name->text, "One");
    // Lists of different lengths, or none: nothing out of range.
    sw->Variants.resize(1);
    // One variant is left against three fonts, so a step either way has to come back to 0.
    sw->Next();
    sw->Prev();
    EXPECT_EQ(sw->i, 0);
    sw->Variants.clear();
    // With no variants there is no length to wrap by, yet stepping and applying must still return
    // normally.
    sw->Next();
    sw->Apply();
    EXPECT_EQ(prefs().getString("Language"), "English");
}

}  // namespace
