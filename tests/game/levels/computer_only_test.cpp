// A room that needs a computer: where what it needs is missing it says so and lets
// the player go on as if the room were finished; where it is there, it stays out
// of the way.
#include <filesystem>
#include <set>

#include "engine/core/player_prefs.h"
#include "engine/platform/platform.h"
#include "game/levels/computer_only.h"
#include "game/levels/next_level.h"
#include "tests/game/player/play_world.h"
#include "tests/support/scripted_desktop.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

constexpr int kRoom = 10;  // a normal level's build index

struct ComputerOnlyRoom : test::PlayWorld {
    test::ScratchDataFolder folder{engine, "computer-only"};
    const fs::path& data = folder.path;
    void room(const std::string& needs) {
        ASSERT_TRUE(load(R"({"objects": [{"template": "templates/camera"}, {"template": "templates/door"},
            {"template": "templates/computer_only", "components": [{"type": "ComputerOnly", "needs": ")" + needs + R"("}]}]})",
                         "Some Room", kRoom));
        frames(1);
    }
    static bool offered() { return GameObject::Find("Needs Computer") && GameObject::Find("Skip"); }
    bool stillHere() const { return engine.activeScene().name == "Some Room"; }
};

TEST_F(ComputerOnlyRoom, TheSkipIsOfferedExactlyWhereWhatTheRoomNeedsIsMissing) {
    struct Case {
        const char* needs;
        std::set<Facility> missing;
        bool dataFolder, offered;
    };
    const Case cases[] = {
        {"window", {}, true, false},
        {"window", {Facility::Window}, true, true},
        {"files", {Facility::Clipboard}, true, false},
        {"files", {Facility::Files}, true, true},
        {"files", {}, false, true},  // a desktop without a data folder has nowhere to put it
        {"Print Screen", {Facility::PrintScreen}, true, true},
        {"ALT+F4", {}, true, false},
        {"alt+f4", {Facility::AltF4}, true, true},
        {"clipboard", {Facility::Window, Facility::Files}, true, false},
        {"telepathy", {}, true, true},  // a name the room got wrong never strands the player
    };
    for (const Case& c : cases) {
        test::DesktopScript script;
        script.desktop.missing = c.missing;
        engine.setDataDir(c.dataFolder ? data.string() : "");
        room(c.needs);
        EXPECT_EQ(offered(), c.offered) << c.needs;
        // Enter only skips where the skip is offered.
        tap(Key::Return);
        frames(2);
        EXPECT_EQ(stillHere(), !c.offered) << c.needs;
    }
}

TEST_F(ComputerOnlyRoom, SkippingLeavesAsTheExitDoesWithTheProgressKept) {
    // No desktop at all: a phone, or a run without one.
    for (bool button : {true, false}) {
        PlayerPrefs::SetInt("lvl", 3);
        room("files");
        ASSERT_TRUE(offered());
        if (button) {
            object("Computer Only")->GetComponent<ComputerOnly>()->Skip();
        } else {
            tap(Key::Return);
        }
        frames(2);
        EXPECT_EQ(engine.activeScene().buildIndex, NextLevel::following(kRoom)) << button;
        EXPECT_EQ(PlayerPrefs::GetInt("lvl"), kRoom - 1) << button;
    }
    // Alt+Enter goes to full screen and leaves the room alone.
    room("files");
    down(Key::LeftAlt);
    frames(1);
    tap(Key::Return);
    up(Key::LeftAlt);
    frames(2);
    EXPECT_TRUE(stillHere());
    // Further on already: skipping an earlier room takes nothing away.
    PlayerPrefs::SetInt("lvl", 40);
    room("window");
    tap(Key::Return);
    frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("lvl"), 40);
}

}  // namespace
}  // namespace vx
