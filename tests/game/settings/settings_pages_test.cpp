// The settings pages of the menu as a player meets them: a tab per page, every
// control a finger's size, and the keyboard's arrows, Return and Escape.
#include <functional>
#include <map>

#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;

namespace {

const std::vector<std::string> kPages = {"General", "Display", "Colours", "Effects", "Sound"};

struct SettingsPages : test::GameTest {
    std::map<long, std::function<void(Input&)>> script;
    SettingsPages() {
        prefs().setInt("Played", 1);
        prefs().setString("Language", "English");
        engine.inputFeeder = [this](Engine& en) {
            auto it = script.find(en.time.frameCount);
            if (it != script.end()) it->second(en.input);
        };
    }
    void openSettings() {
        ASSERT_TRUE(engine.loadSceneNow(0));
        ASSERT_TRUE(test::runUntil(engine, [&] { return test::activeIs(engine, "Menu"); }));
        find("Menu/Main/Settings")->GetComponent<Button>()->Press();
        engine.runFrames(1);
    }
    GameObject* find(const std::string& path) { return test::findPath(engine, path); }
    bool shown(const std::string& path) {
        GameObject* g = find(path);
        return g && g->activeInHierarchy();
    }
    void key(Key k) {
        long f = engine.time.frameCount;
        script[f + 1] = [k](Input& in) { in.keyEvent(k, true); };
        script[f + 2] = [k](Input& in) { in.keyEvent(k, false); };
        engine.runFrames(3);
    }
};

TEST_F(SettingsPages, EachTabShowsItsPageAloneAndEveryControlIsAFingersSize) {
    openSettings();
    for (const std::string& page : kPages) {
        SCOPED_TRACE(page);
        find("Menu/Settings/" + page + " Tab")->GetComponent<Button>()->Press();
        engine.runFrames(1);
        for (const std::string& other : kPages) EXPECT_EQ(shown("Menu/Settings/" + other), other == page);
        for (Selectable* s : FindObjectsOfType<Selectable>()) {
            if (s->gameObject->name == "UnlockAllBtn") continue;  // its place and size are its own
            const Rect r = s->GetComponent<RectTransform>()->screenRect();
            EXPECT_GE(std::min(r.width, r.height), 96.f) << s->gameObject->name;
        }
    }
}

TEST_F(SettingsPages, TheKeyboardReachesAPageAndEscapeLeavesTheSettings) {
    openSettings();
    key(Key::DownArrow);  // the first key shows where the selection is
    // To the Sound tab, the last of the row, and open it.
    for (int i = 0; i < 6; ++i) key(Key::RightArrow);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject()->name, "Sound Tab");
    key(Key::Return);
    EXPECT_TRUE(shown("Menu/Settings/Sound"));
    key(Key::Escape);
    EXPECT_TRUE(shown("Menu/Main"));
    EXPECT_TRUE(shown("Menu/Title"));
    EXPECT_FALSE(shown("Menu/Settings"));
}

}  // namespace
