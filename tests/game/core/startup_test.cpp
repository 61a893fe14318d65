// Start-up: the preferences a launch writes, the theme it paints, the screen it
// forces, and the road from "Preload" to the menu.
#include "game/core/startup_manager.h"

#include <unistd.h>

#include <filesystem>

#include "engine/io/player_prefs.h"
#include "engine/platform/platform.h"
#include "engine/render/material.h"
#include "game/settings/prefs_x.h"
#include "game/localization/localization_manager.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::activeIs;
using vx::test::GameTest;
using vx::test::runUntil;

namespace {

struct Startup : GameTest {
    bool launch() {
        if (!engine.loadSceneNow(0)) return false;
        return runUntil(engine, [&] { return activeIs(engine, "Menu"); });
    }
};

TEST_F(Startup, FreshInstallWritesTheFirstRunValues) {
    ASSERT_TRUE(launch());
    EXPECT_EQ(prefs().getInt("lvl"), 1);
    EXPECT_EQ(prefs().getString("secret"), "0000000000");
    for (const char* counter : {"jumps", "deaths", "reloads"}) {
        EXPECT_TRUE(prefs().hasKey(counter)) << counter;
        EXPECT_EQ(prefs().getInt(counter, -1), 0) << counter;
    }
    EXPECT_EQ(prefs().getFloat("volume"), 0.8f);
    EXPECT_EQ(prefs().getFloat("sound"), 1.0f);
    EXPECT_TRUE(PlayerPrefsX::GetBool("ImgFx"));
    EXPECT_TRUE(prefs().hasKey("DevRoom"));
    EXPECT_FALSE(PlayerPrefsX::GetBool("DevRoom", true));
    EXPECT_EQ(PlayerPrefsX::GetColor("Col1"), Color::white());
    EXPECT_EQ(PlayerPrefsX::GetColor("Col2"), Color::black());
    EXPECT_FALSE(PlayerPrefsX::GetBool("ResUse", true));
    EXPECT_EQ(prefs().getString("prev_title", "x"), "");
    // The first visit to the menu opens the comic, once.
    EXPECT_TRUE(PlayerPrefsX::GetBool("Played"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(activeIs(engine, "Comics"));
}

TEST_F(Startup, SecondLaunchKeepsProgressAndPaintsTheSavedTheme) {
    prefs().setInt("lvl", 40);
    prefs().setInt("deaths", 7);
    prefs().setString("secret", "0100000000");
    prefs().setString("Language", "English");
    PlayerPrefsX::SetBool("Played", true);
    PlayerPrefsX::SetBool("ResUse", true);
    prefs().setString("prev_title", "Somebody else's window");
    const Color red{1, 0, 0, 1}, navy{0, 0, 0.5f, 1};
    PlayerPrefsX::SetColor("Col1", red);
    PlayerPrefsX::SetColor("Col2", navy);
    auto theme = Material::Load("Materials/Theme");
    auto other = std::make_shared<Material>("Custom/Theme");
    auto plain = std::make_shared<Material>("Sprites/Default");

    ASSERT_TRUE(launch());
    EXPECT_EQ(prefs().getInt("lvl"), 40);
    EXPECT_EQ(prefs().getInt("deaths"), 7);
    EXPECT_EQ(prefs().getString("secret"), "0100000000");
    EXPECT_FALSE(prefs().hasKey("volume"));  // first-run values are not written again
    EXPECT_EQ(PlayerPrefsX::GetColor("Col1"), red);
    EXPECT_FALSE(PlayerPrefsX::GetBool("ResUse", true));
    EXPECT_EQ(prefs().getString("prev_title", "x"), "");
    for (auto* m : {theme.get(), other.get()}) {
        EXPECT_EQ(m->GetColor("_NewColor"), red);
        EXPECT_EQ(m->GetColor("_NewColor2"), navy);
    }
    EXPECT_FALSE(plain->HasProperty("_NewColor"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(activeIs(engine, "Menu"));  // the comic was seen before
}

// Nothing the start-up scene shows is worth a frame of waiting: the menu is opened at
// the end of the first frame, so the second is the menu's.
TEST_F(Startup, TheMenuIsOpenedAtTheEndOfTheFirstFrame) {
    prefs().setString("Language", "English");
    PlayerPrefsX::SetBool("Played", true);
    ASSERT_TRUE(engine.loadSceneNow(0));
    EXPECT_TRUE(activeIs(engine, "Preload"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

TEST_F(Startup, WaitsForTheLanguageTableWithoutLimit) {
    // No language service at all: start-up stays where it is.
    ASSERT_TRUE(load(R"({"objects": [{"name": "S", "components": [{"type": "StartupManager"}]}]})", "Preload", 0));
    engine.runFrames(300);
    EXPECT_TRUE(activeIs(engine, "Preload"));
    // Once a service reports ready, the menu opens.
    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    EXPECT_TRUE(runUntil(engine, [&] { return activeIs(engine, "Menu"); }));
}

TEST_F(Startup, OnlyAScreenThatIsNotSixteenByNineIsSwitched) {
    struct Case {
        int w, h;
        FullScreenMode mode;
        int wantW, wantH;
    };
    const Case cases[] = {
        {1920, 1080, FullScreenMode::FullScreenWindow, 1920, 1080},
        {1920, 1200, FullScreenMode::FullScreenWindow, 1280, 720},
        {1024, 768, FullScreenMode::Windowed, 1280, 720},
        {1280, 720, FullScreenMode::Windowed, 1280, 720},
    };
    for (auto& c : cases) {
        Screen::SetResolution(c.w, c.h, c.mode);
        StartupManager::forceWideScreen();
        EXPECT_EQ(Screen::width(), c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::height(), c.wantH) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::fullScreenMode(), c.mode) << "the full-screen mode is kept";
    }
    Screen::SetResolution(1280, 720, FullScreenMode::Windowed);
}

// Two launches of the whole game on the SQLite store in a data folder of its own.
TEST(Launches, TheFirstShowsTheComicAndBothKeepTheFirstRunValues) {
    Log::setQuiet(true);
    auto dir = std::filesystem::temp_directory_path() / ("vx-launch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::string store = (dir / "prefs.db").string();
    auto launch = [&](bool first) {
        Engine e;
        e.setPrefs(openSqlitePrefs(store));
        installBackends(e);
        ASSERT_TRUE(e.loadBuildList("build.json"));
        ASSERT_TRUE(e.loadSceneNow(0));
        ASSERT_TRUE(runUntil(e, [&] { return activeIs(e, "Menu"); }));
        e.frame(1.0 / 60);
        EXPECT_EQ(activeIs(e, "Comics"), first);
        if (first) {
            // Every key shows the next panel; after the last the menu opens.
            long n = 0;
            e.inputFeeder = [&](Engine& en) { en.input.keyEvent(Key::Space, n++ % 2 == 0); };
            ASSERT_TRUE(runUntil(e, [&] { return activeIs(e, "Menu"); }, 30));
            e.inputFeeder = nullptr;
            e.frame(1.0 / 60);
            EXPECT_TRUE(activeIs(e, "Menu"));
            e.prefs().setInt("ResUse", 1);  // as the quality level and the title level leave them
            e.prefs().setString("prev_title", "a window");
        }
        e.applicationQuit();
    };
    launch(true);
    launch(false);
    Engine after;
    after.setPrefs(openSqlitePrefs(store));
    PrefStore& p = after.prefs();
    EXPECT_EQ(p.getInt("lvl"), 1);
    EXPECT_EQ(p.getString("secret"), "0000000000");
    EXPECT_EQ(p.getFloat("volume"), 0.8f);
    EXPECT_EQ(p.getFloat("sound"), 1.0f);
    EXPECT_EQ(p.getInt("ImgFx"), 1);
    EXPECT_EQ(p.getInt("DevRoom", -1), 0);
    EXPECT_EQ(p.getInt("Played"), 1);
    EXPECT_EQ(p.getString("Col1"), PlayerPrefsX::encodeColor(Color::white()));
    EXPECT_EQ(p.getString("Col2"), PlayerPrefsX::encodeColor(Color::black()));
    EXPECT_FALSE(p.getString("Language").empty());
    EXPECT_EQ(p.getInt("ResUse", -1), 0);
    EXPECT_EQ(p.getString("prev_title", "x"), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
