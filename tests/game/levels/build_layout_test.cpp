// The build list's fixed slots: levels at their numbers' indices, free slots
// kept as null, and the named scenes out of the levels' way.
#include "engine/io/scene_file.h"
#include "game/levels/scene_names.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::GameTest;
using vx::test::TempAssets;

namespace {

// Holds the build list to a fixed shape, both the game's own and a made-up one. slotted() gives a
// list without breaches; the tests damage or fill in a copy, pass it to Scenes::layoutBreaches or
// set it on the engine, and look for the expected reason in the lines returned. The same shape is
// then followed through the scene check, the file loader and the question of which scenes are
// playable.
std::vector<BuildEntry> slotted() {
    std::vector<BuildEntry> list{{"Preload", "p"}, {"Menu", "m"}, {"Loader", "l"}, {"First", "f"}};
    // Fills indices 4 to 122 with empty entries, which are free slots, so the names added next
    // land at 123 to 126.
    list.resize(123);
    for (const char* n : {"Comics", "Loader2", "Last", "DevRoom"}) list.push_back({n, n});
    return list;
}

bool mentions(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

using BuildLayout = GameTest;

TEST_F(BuildLayout, TheGamesOwnListKeepsTheSlots) {
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(engine.buildListBreaches().empty()) << engine.buildListBreaches().front();
    auto& list = engine.buildList();
    ASSERT_GT(list.size(), 122u);
    for (const char* n : {"Comics", "Loader2", "Last", "DevRoom"}) EXPECT_GT(engine.buildIndexOf(n), 122) << n;
    EXPECT_EQ(Scenes::levelKind(engine.buildIndexOf("First Steps")), Scenes::LevelKind::Normal);
}

// Erasing index 20 moves every later entry down by one, which brings Comics from 123 to 122, the
// last level slot. The repeat is found regardless of case: "FIRST" at 9 against "First" at 3.
TEST_F(BuildLayout, ABrokenListIsRefusedWithTheReason) {
    struct Case {
        const char* what;
        std::function<void(std::vector<BuildEntry>&)> breakIt;
        const char* reason;
    };
    const Case cases[] = {
        {"comic among the levels", [](auto& l) { l[14] = {"Comics", "c"}; }, "index 14 \"Comics\" is not a level"},
        {"levels pushed past 122", [](auto& l) { l.erase(l.begin() + 20); }, "index 122 \"Comics\" is not a level"},
        {"too short", [](auto& l) { l.resize(50); }, "has 50 entries"},
        {"start-up scene moved", [](auto& l) { std::swap(l[0], l[1]); }, "index 0 must be \"Preload\""},
        {"free slot among named scenes", [](auto& l) { l[124] = {}; }, "index 124 is free"},
        {"level after the slots", [](auto& l) { l.push_back({"Bonus", "b"}); }, "\"Bonus\" is outside the level slots"},
        {"a level twice", [](auto& l) { l[9] = {"FIRST", "f"}; }, "index 9 \"FIRST\" repeats index 3"},
    };
    for (auto& c : cases) {
        auto list = slotted();
        // The list is checked before it is damaged, so the reason found afterwards comes from the
        // damage.
        EXPECT_TRUE(Scenes::layoutBreaches(list).empty()) << c.what;
        c.breakIt(list);
        EXPECT_TRUE(mentions(Scenes::layoutBreaches(list), c.reason)) << c.what;
    }
}

TEST_F(BuildLayout, TheSceneCheckReportsTheLayoutAndSkipsFreeSlots) {
    TempAssets assets;
    assets.write("scenes/Empty.json", R"({"objects": []})");
    assets.use();
    auto list = slotted();
    // All used entries share one valid scene, which leaves the layout as the only thing to go
    // wrong. Free slots keep their empty path and must not be reported as missing files.
    for (auto& entry : list)
        if (!entry.empty()) entry.path = "scenes/Empty.json";
    engine.setBuildList(list);
    EXPECT_TRUE(SceneLoader::checkBuildList().empty());
    std::swap(list[3], list[123]);
    engine.setBuildList(list);
    auto errors = SceneLoader::checkBuildList();
    EXPECT_TRUE(mentions(errors, "build.json: index 3 \"Comics\" is not a level"));
}

TEST_F(BuildLayout, NullInTheFileIsAFreeSlotAndAnEmptyNameAnError) {
    TempAssets assets;
    assets.write("a.json", R"({"scenes": ["Preload", null, "Menu"]})");
    assets.write("b.json", R"({"scenes": ["Preload", ""]})");
    assets.use();
    ASSERT_TRUE(engine.loadBuildList("a.json"));
    ASSERT_EQ(engine.buildList().size(), 3u);
    EXPECT_TRUE(engine.buildList()[1].empty());
    // The null takes up index 1, so Menu stays at 2 instead of moving up.
    EXPECT_EQ(engine.buildIndexOf("Menu"), 2);
    EXPECT_FALSE(engine.loadBuildList("b.json"));
    EXPECT_TRUE(log.contains("a build entry has no name"));
}

// The slot alone does not decide: Comics, Loader2, Last and DevRoom all lie beyond the levels, yet
// only the last two are playable.
TEST_F(BuildLayout, OnlyPlayableScenesCountAsPlayable) {
    auto list = slotted();
    list[104] = {"Extra2", "x"};
    engine.setBuildList(list);
    struct Case {
        const char* name;
        int index;
        bool playable;
    };
    for (auto c : {Case{"Menu", 1, false}, Case{"Loader", 2, false}, Case{"First", 3, true}, Case{"Extra2", 104, true},
                   Case{"Comics", 123, false}, Case{"Loader2", 124, false}, Case{"Last", 125, true},
                   Case{"DevRoom", 126, true}}) {
        Scene s;
        s.name = c.name;
        s.buildIndex = c.index;
        EXPECT_EQ(Scenes::isPlayable(s), c.playable) << c.name;
    }
}

}  // namespace
