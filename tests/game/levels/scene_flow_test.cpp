// Level to level: the progress rule, the special endings, secret levels, the
// loading scene, and the small flow components.
#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "game/core/exit_button.h"
#include "game/core/comic_strip.h"
#include "game/core/first_play.h"
#include "game/levels/next_level.h"
#include "game/settings/prefs_x.h"
#include "game/levels/secret_level.h"
#include "game/core/singleton.h"
#include "engine/io/register.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::activeIs;
using vx::test::GameTest;
using vx::test::TempAssets;

namespace {

// A build list of empty scenes, and a level exit to finish them with.
struct EmptyScenes : GameTest {
    // Held by the fixture, so the temporary files stay in place through the scene loads of a test
    // body.
    TempAssets assets;
    EmptyScenes() {
        assets.write("scenes/Empty.json", R"({"objects": []})");
        assets.use();
    }
    // A name's position in the vector becomes its build index. The entries share one empty scene
    // file, so they differ by name and index alone, which is what the progress rule is tested on.
    void build(const std::vector<std::string>& names) {
        std::vector<BuildEntry> list;
        for (auto& n : names) list.push_back({n, "scenes/Empty.json"});
        engine.setBuildList(list);
    }
    // Works on a copy of the list and hands the whole list back, so the index of each other scene
    // stays put. `b` must lie inside the list, because the subscript is not checked.
    void rename(int b, const std::string& name) {
        auto list = engine.buildList();
        list[(size_t)b].name = name;
        engine.setBuildList(list);
    }
    // Finishes the scene at build index `b` and lets the next one load.
    void finish(int b) {
        // The exit scene is loaded from text but takes the name and index of the build entry, so
        // the exit behaves as if it stood in that level. A failed load returns from this helper
        // alone; the calling test goes on and its own checks then fail.
        ASSERT_TRUE(load(R"({"objects": [{"name": "Exit", "components": [{"type": "NextLevel"}]}]})",
                         engine.buildList()[(size_t)b].name, b));
        // Next() is called directly, with no player or trigger involved. It asks for the next
        // scene, and the frame after it carries the load out; without that frame the old scene
        // would still be active.
        FindObjectOfType<NextLevel>()->Next();
        engine.frame(1.0 / 60);
    }
};

// The named scenes first, the hundred normal, ten extra and ten secret levels at
// their indices, then named scenes again.
struct FullBuild : EmptyScenes {
    // Three names come before the loop, so a name's position equals its build index: 3 to 102 are
    // the normal levels, 103 to 112 the extra ones and 113 to 122 the secret ones.
    FullBuild() {
        std::vector<std::string> names{"Preload", "Menu", "Loader"};
        for (int b = 3; b <= 122; ++b) names.push_back("L" + std::to_string(b));
        // The special names replace plain ones instead of being inserted, which would shift the
        // levels behind them by one. They stand for levels whose exit or flags depend on the
        // scene's name.
        names[50] = "Algorithm";
        names[60] = "Grid";
        names[112] = "Planets";
        // These follow index 122, so "Comics" is 123, "Loader2" 124, "Last" 125, "DevRoom" 126 and
        // "Last Words" 127.
        for (const char* n : {"Comics", "Loader2", "Last", "DevRoom", "Last Words"}) names.push_back(n);
        build(names);
    }
};

// A level's number is its build index minus 2, and finishing it unlocks the number after it. The
// stored "lvl" therefore becomes the larger of its old value and the index minus 1, for the
// indices 3 to 112.
TEST_F(FullBuild, ProgressRisesOnlyForNormalAndExtraLevels) {
    struct Case {
        int buildIndex, lvlBefore, lvlAfter;
        // Name of the scene expected to be active once the load has been carried out.
        const char* next;
    };
    // Index 7 gives 7 - 1 = 6, which replaces a stored 3 but not a stored 40. Index 102 gives 101
    // and goes on to 103, so the border between normal and extra levels is crossed without a stop.
    // From 113 on, the stored 5 must come back unchanged.
    const Case cases[] = {
        {7, 3, 6, "L8"},        // normal level 5 unlocks level 6
        {7, 40, 40, "L8"},      // replaying never lowers it
        {3, 0, 2, "L4"},
        {102, 50, 101, "L103"}, // the last normal level leads on to extra level 1
        {111, 50, 110, "Planets"},
        {112, 50, 111, "Menu"}, // "Planets" returns to the menu; progress still counts
        {50, 10, 49, "Last"},   // "Algorithm" leads to the final scene
        {113, 5, 5, "Menu"},    // a secret level unlocks nothing and returns to the menu
        {122, 5, 5, "Menu"},
        {125, 5, 5, "Menu"},    // "Last"
        {126, 5, 5, "Menu"},    // "DevRoom"
        {127, 5, 5, "Menu"},    // "Last Words"
    };
    // Progress is stored anew for each row, so no row depends on what an earlier one left behind.
    for (auto& c : cases) {
        prefs().setInt("lvl", c.lvlBefore);
        finish(c.buildIndex);
        EXPECT_EQ(prefs().getInt("lvl"), c.lvlAfter) << "build index " << c.buildIndex;
        EXPECT_EQ(engine.activeScene().name, c.next) << "build index " << c.buildIndex;
    }
}

// With the name "Planets" gone, slot 112 is judged by its index alone. The slot after it, 113, is
// a secret level, and finishing the last extra level must not lead into it.
TEST_F(FullBuild, TheLastExtraLevelEndsInTheMenu) {
    rename(112, "L112");
    prefs().setInt("lvl", 100);
    finish(112);
    // 112 - 1 = 111, above the stored 100. Progress counts even though no further level opens.
    EXPECT_EQ(prefs().getInt("lvl"), 111);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

// Slot 60 is named "Grid" and slot 61 is its plain neighbour "L61". Finishing the neighbour has to
// clear the flag, while finishing "Grid" leaves it for later scenes to read.
TEST_F(FullBuild, OnlyTheGridKeepsItsFlag) {
    for (int b : {60, 61}) {
        // Set again in both passes, so the result for 61 does not rest on 60 having kept the flag.
        PlayerPrefsX::SetBool("Grided", true);
        finish(b);
        EXPECT_EQ(PlayerPrefsX::GetBool("Grided"), b == 60) << engine.buildList()[(size_t)b].name;
    }
}

// Two comparisons are covered: recognising the finished scene by a special name, and finding the
// final scene in the build list by its name.
TEST_F(FullBuild, ScenesMatchWithoutRegardToCase) {
    rename(50, "ALGORITHM");
    rename(125, "last");
    finish(50);
    // The active scene carries the spelling of the build list, so the lower-case name is the one
    // to expect.
    EXPECT_TRUE(activeIs(engine, "last"));
    finish(125);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

// While levels are still being made, most slots are free: the built levels keep
// their indices and the named scenes stay after the last secret slot.
struct ShortBuild : EmptyScenes {
    ShortBuild() {
        std::vector<BuildEntry> list{{"Preload", "scenes/Empty.json"}, {"Menu", "scenes/Empty.json"},
                                     {"Loader", "scenes/Empty.json"}};
        // Grows the list to the indices 0 to 122. The added entries are default ones, which is how
        // a free slot is written, and the names appended later start at 123 as in a full build.
        list.resize(123);
        // Overwrites a slot in place, so `b` must be below 123 here.
        auto put = [&](int b, const char* n) { list[(size_t)b] = {n, "scenes/Empty.json"}; };
        put(3, "First");
        put(4, "Second");
        put(7, "Fifth");     // normal levels 3 and 4 are not made yet
        put(104, "Extra2");  // extra level 1 is not made yet
        put(113, "Secret1");
        // These take the indices 123 to 126, behind the last secret slot even though most slots
        // before them are free.
        for (const char* n : {"Comics", "Loader2", "Last", "DevRoom"}) list.push_back({n, "scenes/Empty.json"});
        engine.setBuildList(list);
    }
};

// Free slots change where an exit leads but not how progress is counted. Index 7 still stores 7 -
// 1 = 6 although no later normal level exists, and index 4 stores 3 while the player lands on
// index 7.
TEST_F(ShortBuild, FreeSlotsArePassedOverAndTheLastBuiltLevelReturnsToTheMenu) {
    struct Case {
        int buildIndex, lvlBefore, lvlAfter;
        const char* next;
    };
    const Case cases[] = {
        {3, 1, 2, "Second"},
        {4, 2, 3, "Fifth"},     // over two free normal slots
        {7, 3, 6, "Menu"},      // no normal level after it, and extra levels wait for level 100
        {104, 6, 103, "Menu"},  // the last extra level built
        {113, 6, 6, "Menu"},
        {123, 6, 6, "Menu"},    // "Comics", "Loader2", "Last", "DevRoom"
        {124, 6, 6, "Menu"},
        {125, 6, 6, "Menu"},
        {126, 6, 6, "Menu"},
    };
    for (auto& c : cases) {
        prefs().setInt("lvl", c.lvlBefore);
        finish(c.buildIndex);
        EXPECT_EQ(prefs().getInt("lvl"), c.lvlAfter) << "build index " << c.buildIndex;
        EXPECT_EQ(engine.activeScene().name, c.next) << "build index " << c.buildIndex;
    }
    // The log is read after the loop, so this only shows that the line was written at some point;
    // it names index 7, the row where the normal levels run out.
    EXPECT_TRUE(log.contains("no level after build index 7"));
}

// A free slot is a legal part of a build list, so it is no breach, yet asking for it by index is
// refused with a log line.
TEST_F(ShortBuild, AFreeSlotNeverLoads) {
    EXPECT_FALSE(engine.loadScene(5));
    EXPECT_TRUE(log.contains("no scene at build index 5; load refused"));
    // Free slots have no name, and a lookup of the empty name must not match the first of them.
    EXPECT_EQ(engine.buildIndexOf(""), -1);
    EXPECT_TRUE(engine.buildListBreaches().empty());
}

// "loadlvl" holds a build index, not a level number: 4 opens "Second", which stands at index 4.
TEST_F(ShortBuild, TheLoadingSceneFallsBackToTheMenuForALevelNotBuilt) {
    prefs().setInt("loadlvl", 4);
    ASSERT_TRUE(load(R"({"objects": [{"name": "L", "components": [{"type": "LastLvl"}]}]})", "Loader", 2));
    // The wait of a tenth of a second is six frames at 60 a second; eight leave room for the load
    // itself.
    engine.runFrames(8);
    EXPECT_TRUE(activeIs(engine, "Second"));
    // The default is true, so false can only come from a stored value. This proves that the
    // loading scene wrote both flags rather than that they were missing.
    EXPECT_FALSE(PlayerPrefsX::GetBool("Grided", true));
    EXPECT_FALSE(PlayerPrefsX::GetBool("GridVisited", true));

    prefs().setInt("loadlvl", 90);  // a free slot
    ASSERT_TRUE(load(R"({"objects": [{"name": "L", "components": [{"type": "LastLvl"}]}]})", "Loader", 2));
    engine.runFrames(4);
    // Four frames are about 0.067 s, still inside the wait. The next four bring the total to about
    // 0.133 s, past it.
    EXPECT_TRUE(activeIs(engine, "Loader"));  // it waits a tenth of a second first
    engine.runFrames(4);
    EXPECT_TRUE(activeIs(engine, "Menu"));
    EXPECT_TRUE(log.contains("no scene at build index 90"));
}

// ---- the exit as the player meets it ----

using LevelExit = GameTest;

// Runs on the game's own build list and scene, so it also covers the player, the exit and their
// colliders as they are set up there.
TEST_F(LevelExit, ThePlayerWalkingIntoTheExitOpensTheNextLevel) {
    prefs().setInt("lvl", 1);
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("First Steps")));
    GameObject* player = GameObject::Find("Player");
    GameObject* exit = GameObject::Find("Exit");
    ASSERT_TRUE(player && exit);
    // Read before the frames run, because afterwards the active scene is a different one.
    int b = engine.activeScene().buildIndex;
    // The player is placed on the exit rather than walked there; the physics steps of the next
    // frames then report the contact.
    player->transform.setPosition(exit->transform.position());
    engine.runFrames(5);
    EXPECT_EQ(prefs().getInt("lvl"), b - 1);
    // The next level is not named, so changing the order of the levels does not break this test.
    EXPECT_NE(engine.activeScene().name, "First Steps");
}

// The crate overlaps the exit from the start: the trigger reaches 1 unit from its centre and the
// crate sits 0.5 above it, with no gravity to move it. It has a body and a collider but not the
// player's tag.
TEST_F(LevelExit, OnlyThePlayerTriggersIt) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Exit", "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}, {"type": "NextLevel"}]},
      {"name": "Crate", "position": [0, 0.5, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D"}]}
    ]})", "Some Level", 3));
    engine.runFrames(5);
    // Checks for a load still waiting; the line after it checks that none has been carried out
    // already.
    EXPECT_FALSE(engine.hasPendingLoad());
    EXPECT_TRUE(activeIs(engine, "Some Level"));
}

// ---- secret levels ----

struct Secrets : GameTest {
    // Refreshed by scene(), because each load replaces the objects of the scene before.
    GameObject* player = nullptr;
    Secrets() { PlayerPrefsX::SetBool("Played", true); }  // the menu stays the menu
    // The argument is the text of one component, spliced in behind the trigger. The player starts
    // 10 units away, so nothing fires until walkIn() moves it.
    void scene(const std::string& secretLevel) {
        ASSERT_TRUE(load(R"({"objects": [
          {"name": "Way", "components": [{"type": "BoxCollider2D", "isTrigger": true}, )" + secretLevel + R"(]},
          {"name": "Player", "tag": "Player", "position": [10, 0, 0],
           "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}
        ]})", "Some Level", 5));
        player = GameObject::Find("Player");
    }
    // Needs a preceding scene(), which sets `player`. The frames give the physics time to report
    // the contact and the engine time to load what the way asks for.
    void walkIn() {
        player->transform.setPosition({0, 0, 0});
        engine.runFrames(3);
    }
};

// The string holds one digit per secret level, counted from 1. Eight are found here, with 5 and 10
// missing; entering 5 makes nine, and nine finds then fill in the last one as well.
TEST_F(Secrets, NineFindsThenOneMoreOpensAllTen) {
    prefs().setString("secret", "1111011110");
    scene(R"({"type": "SecretLevel", "levelNumber": 5, "levelName": "Menu", "enterDoor": true})");
    walkIn();
    EXPECT_EQ(prefs().getString("secret"), "1111111111");
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

// Number 3 is already marked, so nothing new is recorded; only 8 is missing. A passage stays
// usable although its digit is set, unlike an entrance, and it applies the same rule of nine.
TEST_F(Secrets, APassageWithNineFoundAlsoOpensAllTen) {
    prefs().setString("secret", "1111111011");
    scene(R"({"type": "SecretLevel", "levelNumber": 3, "levelName": "Menu", "enterDoor": false})");
    walkIn();
    EXPECT_EQ(prefs().getString("secret"), "1111111111");
}

TEST_F(Secrets, AnEntranceRecordsItsFindAndIsGoneNextTime) {
    prefs().setString("secret", "0000000000");
    scene(R"({"type": "SecretLevel", "levelNumber": 10, "levelName": "Menu", "enterDoor": true})");
    walkIn();
    // Number 10 is the last digit, so the numbers start at 1 and not at 0.
    EXPECT_EQ(prefs().getString("secret"), "0000000001");
    scene(R"({"type": "SecretLevel", "levelNumber": 10, "levelName": "Menu", "enterDoor": true})");
    // Find() sees active objects only. With its digit set, the entrance is out of play as soon as
    // the scene has loaded.
    EXPECT_FALSE(GameObject::Find("Way"));
}

// The numbers 11 and 0 lie just outside 1 to 10. In the third case the number is fine, but the
// stored string has two digits and there is no fifth one to set.
TEST_F(Secrets, ANumberOrAStoredStringOutOfShapeChangesNothing) {
    struct Case {
        const char* stored;
        int number;
    };
    for (auto c : {Case{"0000000000", 11}, Case{"0000000000", 0}, Case{"01", 5}}) {
        prefs().setString("secret", c.stored);
        scene(R"({"type": "SecretLevel", "levelName": "Menu", "enterDoor": true, "levelNumber": )" +
              std::to_string(c.number) + "}");
        walkIn();
        EXPECT_EQ(prefs().getString("secret"), c.stored);
        EXPECT_TRUE(activeIs(engine, "Menu"));  // the way still leads there
    }
}

// ---- the comic, once ----

using OpeningComic = GameTest;

// The two components share a type but act by their ID: "Played" sends the first visit to the
// comic, while "Grided" shows A when its flag is unset and B when it is set. A and B start in the
// opposite state, so both must change.
TEST_F(OpeningComic, ShowsOnceAndPicksTheGridVariant) {
    const char* menu = R"({"objects": [
      {"name": "F", "components": [{"type": "FirstPlay", "ID": "Played"}]},
      {"name": "G", "components": [{"type": "FirstPlay", "ID": "Grided", "Objs": ["A", "B"]}]},
      {"name": "A", "active": false}, {"name": "B"}
    ]})";
    ASSERT_TRUE(load(menu, "Menu", 1));
    // Stored before the comic loads, so returning to the menu does not show it again.
    EXPECT_TRUE(PlayerPrefsX::GetBool("Played"));
    EXPECT_TRUE(GameObject::Find("A"));
    EXPECT_FALSE(GameObject::Find("B"));
    engine.frame(1.0 / 60);
    EXPECT_TRUE(activeIs(engine, "Comics"));

    // "Played" is still stored from the first load, so this visit tests the other variant and the
    // absence of a second comic together.
    PlayerPrefsX::SetBool("Grided", true);
    ASSERT_TRUE(load(menu, "Menu", 1));
    EXPECT_FALSE(engine.hasPendingLoad());
    EXPECT_FALSE(GameObject::Find("A"));
    EXPECT_TRUE(GameObject::Find("B"));
}

TEST_F(OpeningComic, PanelsAppearInTurnAndThenTheMenuOpens) {
    PlayerPrefsX::SetBool("Played", true);  // as the menu set it on the way here
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Comics")));
    auto* strip = FindObjectOfType<ComicStrip>();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->shown(), 1);
    EXPECT_TRUE(GameObject::Find("Panel 1"));
    EXPECT_FALSE(GameObject::Find("Panel 2"));
    bool press = true;  // a key shows the next panel at once
    // The exchange yields true on the first frame and false from then on, so the key is down for
    // one frame and skips one panel.
    engine.inputFeeder = [&](Engine& en) { en.input.keyEvent(Key::Space, std::exchange(press, false)); };
    engine.frame(1.0 / 60);
    EXPECT_EQ(strip->shown(), 2);
    // Panels 2, 3 and 4 stand 2.5 s each, 7.5 s together; 480 frames are 8 s and leave half a
    // second to spare.
    engine.runFrames(60 * 8);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

// Four panels of 2.5 s: the first launch spends 600 frames here when no key is pressed.
TEST_F(OpeningComic, EachPanelStandsItsOwnTimeAndNotAFrameMore) {
    PlayerPrefsX::SetBool("Played", true);
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Comics")));
    auto* strip = FindObjectOfType<ComicStrip>();
    ASSERT_TRUE(strip);
    // 2.5 s at 60 frames a second are 150 frames, so the first panel is still alone after 149.
    engine.runFrames(149);
    EXPECT_EQ(strip->shown(), 1);
    engine.runFrames(1);
    EXPECT_EQ(strip->shown(), 2);
    // 150 + 449 = 599 frames, one short of the four panels' full time.
    engine.runFrames(449);
    EXPECT_TRUE(activeIs(engine, "Comics"));
    engine.runFrames(1);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

// ---- small components ----

using SmallFlow = GameTest;

TEST_F(SmallFlow, TimesMovesOnAfterFifteenSeconds) {
    PlayerPrefsX::SetBool("Played", true);
    ASSERT_TRUE(load(R"({"objects": [{"name": "T", "components": [{"type": "Times", "LevelNum": "Menu"}]}]})", "Timed", 9));
    // 890 frames are about 14.8 s. The 20 after them bring it to about 15.2 s, so the limit is
    // checked from both sides with a margin of ten frames.
    engine.runFrames(60 * 15 - 10);
    EXPECT_TRUE(activeIs(engine, "Timed"));
    engine.runFrames(20);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

// A waits 0.5 s, 30 frames, so it is still waiting after 20 and done after 40. B has no scene
// name: its request is refused with a log line and must not disturb A's wait.
TEST_F(SmallFlow, AWaitingLoaderOpensItsSceneOrSaysWhyNot) {
    PlayerPrefsX::SetBool("Played", true);
    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Loader", "time": 0.5, "levelname": "Menu"}]},
                                      {"name": "B", "components": [{"type": "Loader"}]}]})", "Timed", 9));
    EXPECT_EQ(prefs().getInt("lvl"), 1);  // 0 becomes 1
    engine.runFrames(20);
    EXPECT_TRUE(activeIs(engine, "Timed"));
    EXPECT_TRUE(log.contains("scene \"\" is not in the build list; load refused"));
    engine.runFrames(20);
    EXPECT_TRUE(activeIs(engine, "Menu"));
}

TEST_F(SmallFlow, ExitButtonIsHiddenWhereAGameMustNotQuit) {
    EXPECT_FALSE(ExitButton::shownOn(RuntimePlatform::IPhonePlayer));
    EXPECT_FALSE(ExitButton::shownOn(RuntimePlatform::WebGLPlayer));
    for (auto p : {RuntimePlatform::Android, RuntimePlatform::WindowsPlayer, RuntimePlatform::OSXPlayer,
                   RuntimePlatform::LinuxPlayer})
        EXPECT_TRUE(ExitButton::shownOn(p));
    // With "savequit" set, pressing the button also stores that the game was left through it.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Quit", "components": [{"type": "ExitButton", "savequit": true}]}]})"));
    auto* b = FindObjectOfType<ExitButton>();
#if defined(__EMSCRIPTEN__)
    EXPECT_FALSE(b);  // hidden in a page
    return;
#endif
    ASSERT_TRUE(b);  // shown on this desktop
    b->Goodbye();
    EXPECT_EQ(prefs().getInt("exit"), 1);
    // The request is only a flag on the engine, so the test process carries on.
    EXPECT_TRUE(engine.quitRequested());
}

// Passes itself to the template, so the instance belongs to this type. The registration after it
// lets scene text name the type.
class Solo : public Singleton<Solo> {};
VX_COMPONENT(Solo)

TEST_F(SmallFlow, SingletonAdoptsOneCopyAndReplacesSeveral) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Holder", "components": [{"type": "Solo"}]}]})"));
    Solo* one = Solo::Instance();
    // The copy found in the scene is adopted, and its object is renamed from "Holder" to the class
    // name.
    EXPECT_EQ(one->gameObject->name, "Solo");
    EXPECT_EQ(Solo::Instance(), one);

    ASSERT_TRUE(load(R"({"objects": [{"name": "A", "components": [{"type": "Solo"}]},
                                      {"name": "B", "components": [{"type": "Solo"}]}]})"));
    // Forgets the known instance, so the next call has to search the scene and finds more than one
    // copy.
    Solo::setInstance(nullptr);
    Solo* made = Solo::Instance();
    EXPECT_TRUE(log.contains("Class Solo exists multiple times in violation of singleton pattern. Destroying all copies"));
    // The copies are gone only after a frame, so the lookups by name come after it.
    engine.frame(1.0 / 60);
    EXPECT_FALSE(GameObject::Find("A"));
    EXPECT_FALSE(GameObject::Find("B"));
    ASSERT_EQ(Solo::Instance(), made);
    EXPECT_TRUE(made->gameObject->persistent());
    ASSERT_TRUE(load(R"({"objects": []})"));
    EXPECT_EQ(Solo::Instance(), made);  // it outlives scene loads
}

}  // namespace
