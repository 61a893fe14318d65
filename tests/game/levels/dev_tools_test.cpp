// The level label, the older paged menu, and the developers' tools: the scene
// list, the next/previous scene buttons and the slide viewer, found in the
// developers' room and nowhere a player walks through.
#include <sstream>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/levels/cheats.h"
#include "game/levels/count_levels.h"
#include "game/levels/level_namer.h"
#include "game/levels/levels.h"
#include "game/levels/next_slide.h"
#include "game/localization/localization_manager.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::GameTest;
using vx::test::runUntil;

namespace {

// Drives the developers' tools in two ways: the tests of the room itself load the real DevRoom
// scene and press its buttons by path, while the others load small scenes from text and call the
// component directly. Each test starts with English chosen, which the level label's expected words
// depend on. Object paths such as "Dev Tools/Scene Prev" must match the scene, and the build list
// has to keep its order, since indices are checked by number.
struct DevTools : GameTest {
    DevTools() {
        // Written before the start hooks run, so that whatever they read of the language already
        // finds English.
        prefs().setString("Language", "English");
        engine.runStartHooks();
    }
    GameObject* find(const std::string& path) { return vx::test::findPath(engine, path); }
    // An ASSERT inside a helper returns from the helper only: if the room fails to load, the test
    // is marked failed but goes on with its next line.
    void openDevRoom() {
        ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("DevRoom")));
        engine.runFrames(1);
    }
    void press(const std::string& path) {
        GameObject* g = find(path);
        ASSERT_TRUE(g) << path;
        g->GetComponent<Button>()->Press();
    }
    std::string active() const { return engine.activeScene().name; }
};

TEST_F(DevTools, OnlyTheDevelopersRoomHoldsThem) {
    const auto& list = engine.buildList();
    for (int b = 0; b < (int)list.size(); ++b) {
        // Free slots keep their place in the build list but have no scene to load.
        if (list[(size_t)b].empty()) continue;
        ASSERT_TRUE(engine.loadSceneNow(b)) << b;
        const bool devRoom = active() == "DevRoom";
        SCOPED_TRACE(active());
        // Comparing with devRoom checks both ways at once: the tool must be present in the room
        // and absent from each other scene.
        EXPECT_EQ(!FindObjectsOfType<Cheats>(true).empty(), devRoom);
        EXPECT_EQ(!FindObjectsOfType<CountLevels>(true).empty(), devRoom);
        EXPECT_EQ(!FindObjectsOfType<NextSlide>(true).empty(), devRoom);
    }
}

TEST_F(DevTools, TheSceneListNamesBuildIndicesTwoToOneHundredAndEight) {
    openDevRoom();
    press("Dev Tools/Scene Names");
    engine.runFrames(1);
    ASSERT_TRUE(find("Dev List/Scene List")->activeInHierarchy());
    std::istringstream names(find("Dev List/Scene List/Names")->GetComponent<Text>()->text);
    std::vector<std::string> lines;
    // The 107 lines are indices 2 to 108, both ends counted. The last slot is free, and getline
    // reports its empty line only because a line break follows it too.
    for (std::string l; std::getline(names, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 107u);
    const auto& list = engine.buildList();
    for (int b = 2; b <= 108; ++b) EXPECT_EQ(lines[(size_t)b - 2], list[(size_t)b].name) << b;
    EXPECT_EQ(lines[0], "Loader");
    EXPECT_EQ(lines[1], "First Steps");
    EXPECT_EQ(lines[106], "") << "a free slot is an empty line";
    // Shown again, the list is not written twice.
    press("Dev List/Scene List/Close");
    press("Dev Tools/Scene Names");
    engine.runFrames(1);
    // The stream still holds the text of the first showing; a list written twice would be longer.
    EXPECT_EQ(find("Dev List/Scene List/Names")->GetComponent<Text>()->text.size(), names.str().size());
}

TEST_F(DevTools, TheSceneButtonsStepThroughTheBuildListOverFreeSlots) {
    const auto& list = engine.buildList();
    // Indices 3 to 122 are the level slots. The last filled one is searched for, so the test keeps
    // working as more levels are added; stepping on from it must land on 123, beyond all the
    // slots.
    int lastLevel = 0;
    for (int b = 3; b <= 122; ++b)
        if (!list[(size_t)b].empty()) lastLevel = b;
    struct Case {
        int from;
        bool next;
        int to;  // -1: stays
    } cases[] = {
        {3, true, 4},
        {3, false, 2},
        {lastLevel, true, 123},  // the free slots are passed over
        {123, false, lastLevel},
        {(int)list.size() - 1, true, -1},
        {0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
        // A small scene is loaded under the name and build index of the case, so Cheats steps from
        // that index without the real scene being needed.
        ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [{"name": "C", "components": [{"type": "Cheats"}]}]})",
                                        list[(size_t)c.from].name, c.from));
        auto* cheats = find("C")->GetComponent<Cheats>();
        c.next ? cheats->Next() : cheats->Previous();
        // The press only asks for a load, and the next frame carries it out. At either end of the
        // list no load may be asked for.
        EXPECT_EQ(engine.hasPendingLoad(), c.to >= 0);
        engine.runFrames(1);
        EXPECT_EQ(engine.activeScene().buildIndex, c.to >= 0 ? c.to : c.from);
    }
}

TEST_F(DevTools, TheRoomsSceneButtonsLeaveIt) {
    openDevRoom();
    const int here = engine.activeScene().buildIndex;
    press("Dev Tools/Scene Prev");
    engine.runFrames(1);
    // Relies on the slot just before the room being filled; over a free one the step would go
    // further back.
    EXPECT_EQ(engine.activeScene().buildIndex, here - 1);
}

TEST_F(DevTools, TheSlidesStepWithinTheirWords) {
    // The viewer starts at -1, before the first slide. Stepping back leaves -1 and 0 where they
    // are, and six steps forward stop at 3, the last slide: n, n, p goes -1, 0, 1, 0.
    struct Case {
        std::vector<char> presses;  // n next, p previous
        int current;
        const char* shown;
    } cases[] = {
        {{}, -1, "..."},
        {{'p'}, -1, "..."},
        {{'n'}, 0, "One room, one idea."},
        {{'n', 'p'}, 0, "One room, one idea."},
        {{'n', 'n', 'p'}, 0, "One room, one idea."},
        {{'n', 'n', 'n'}, 2, "A tip helps, it never tells."},
        {{'n', 'n', 'n', 'n', 'n', 'n'}, 3, "Fair first, clever second."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.presses.begin(), c.presses.end()));
        // Loaded afresh for each case, which puts the viewer back at -1.
        openDevRoom();
        for (char p : c.presses) press(p == 'n' ? "Dev Tools/Slide Next" : "Dev Tools/Slide Prev");
        auto* slide = find("Dev Tools/Slide")->GetComponent<NextSlide>();
        EXPECT_EQ(slide->current, c.current);
        EXPECT_EQ(find("Dev Tools/Slide")->GetComponent<Text>()->text, c.shown);
    }
}

TEST_F(DevTools, TheOlderMenuTurnsItsPagesUpToItsLimit) {
    // The limit is the index of the last page allowed, not a count: 2 lets all three pages 0, 1
    // and 2 be reached.
    struct Case {
        int limit;
        std::vector<char> presses;
        int page;
    } cases[] = {
        {2, {'n'}, 1},
        {2, {'n', 'n', 'n'}, 2},
        {2, {'p'}, 0},
        {2, {'n', 'p', 'p'}, 0},
        {5, {'n', 'n', 'n'}, 2},  // a limit past the pages turns no further than the last
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(load(R"({"objects": [
          {"name": "P0"}, {"name": "P1", "active": false}, {"name": "P2", "active": false},
          {"name": "L", "components": [{"type": "Levels", "Pages": ["P0", "P1", "P2"], "PageLimit": )" +
                         std::to_string(c.limit) + "}]}]}"));
        auto* levels = find("L")->GetComponent<Levels>();
        for (char p : c.presses) p == 'n' ? levels->Next() : levels->Prev();
        SCOPED_TRACE(std::string(c.presses.begin(), c.presses.end()));
        EXPECT_EQ(levels->Page, c.page);
        // Exactly the current page may be active, so a turn has to hide the page it leaves as well
        // as show the new one.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(find("P" + std::to_string(i))->activeSelf(), i == c.page) << i;
    }
}

TEST_F(DevTools, TheLevelLabelNamesTheLevelByItsMode) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "LocalizationManager", "components": [{"type": "LocalizationManager"}]}]})",
                     "Preload", 0));
    // The language table takes some frames to be ready. The manager is loaded once here and must
    // outlive the scene changes below, whose scenes do not contain one.
    ASSERT_TRUE(runUntil(engine, [] { return LocalizationManager::current() && LocalizationManager::current()->GetIsReady(); }));
    // Mode 0 counts from build index 3, so 14 shows 14 - 2 = 12; mode 1 takes off 102, so 105
    // shows 3. Modes 2 and 3 show a fixed text, and an unknown mode falls back to dots.
    struct Case {
        int mode, buildIndex;
        const char* shown;
    } cases[] = {
        {0, 14, "Level 12"},       {0, 3, "Level 1"},        {1, 105, "Extra level 3"},
        {2, 116, "Secret level"},  {3, 14, "Level 999"},     {-1, 14, "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(load(R"({"objects": [{"name": "N", "components": [{"type": "Text"}, {"type": "LevelNamer", "mode": )" +
                             std::to_string(c.mode) + "}]}]}",
                         "Level", c.buildIndex));
        engine.runFrames(1);
        EXPECT_EQ(find("N")->GetComponent<Text>()->text, c.shown);
    }
}

TEST_F(DevTools, WithoutTheLanguageServiceTheLabelShowsDots) {
    // The build index 14 would give a proper number; only the missing LocalizationManager turns
    // the label into dots.
    ASSERT_TRUE(load(R"({"objects": [{"name": "N", "components": [{"type": "Text"}, {"type": "LevelNamer"}]}]})", "Level", 14));
    engine.runFrames(1);
    EXPECT_EQ(find("N")->GetComponent<Text>()->text, "...");
}

}  // namespace
