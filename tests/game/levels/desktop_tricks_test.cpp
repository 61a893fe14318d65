// The levels solved outside the game, against a scripted desktop: each edge the
// levels rely on, and nothing reached on the real computer.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "engine/input/input.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/text.h"
#include "game/levels/net_check.h"
#include "game/puzzles/door.h"
#include "game/settings/prefs_x.h"
#include "game/levels/game_title.h"
#include "game/levels/show_code_button.h"
#include "game/localization/localization_manager.h"
#include "engine/render/camera.h"
#include "engine/audio/filters.h"
#include "tests/game/player/play_world.h"
#include "tests/support/scripted_desktop.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Plays levels written as JSON text against a scripted desktop: a test sets what the desktop
// reports (title, clipboard, network, user name), loads a level, runs frames, then reads the door,
// a label or the stored preferences. The references desk and data point into script and folder, so
// those members must stay declared before them, and folder needs the engine that the base has
// already built. Preferences and files carry over from one load to the next within a test, which
// is how several visits to one level are played.
struct DesktopTricks : test::PlayWorld {
    test::DesktopScript script;
    test::ScriptedDesktop& desk = script.desktop;
    test::ScratchDataFolder folder{engine, "desktop"};
    const fs::path& data = folder.path;
    // The mobile flag belongs to the platform and not to this fixture. A failed ASSERT leaves a
    // test early, before its own line that sets the flag back, so the destructor does it as well.
    ~DesktopTricks() override { platform().mobile = false; }
    // Finds active objects only: tests below read null as "hidden or gone". The helpers open() and
    // text() use the result unchecked, so the object they name must be active in the loaded level.
    GameObject* obj(const std::string& n) { return GameObject::Find(n); }
    bool open() { return obj("door")->GetComponent<Door>()->Enter; }
    std::string text(const std::string& n) { return obj(n)->GetComponent<Text>()->text; }
    // A fragment for the objects array of a level. The door starts closed, so an open one later is
    // the work of the component under test.
    static std::string door() {
        return R"({"template": "templates/door", "name": "door", "components": [{"type": "Door", "Opend": false}]})";
    }
};

TEST_F(DesktopTricks, TheTitleCarriesTheCodeFromAFreshInstallToTheSolvedLock) {
    // The code stands in the text once. The second visit swaps those four characters in a copy, so
    // level still says 4831 when the relaunch loads it.
    const std::string level = R"({"objects": [)" + door() + R"(,
        {"name": "Check", "components": [{"type": "LettersCheck", "correct": "4831"}]},
        {"name": "Title", "components": [{"type": "GameTitle", "Main": "Check"}]}]})";
    // A fresh install looks for the game's name.
    ASSERT_TRUE(load(level));
    frames(2);
    EXPECT_EQ(desk.title, "4831");
    // The stored title is what ties one visit to the next: after the window is renamed, the game's
    // own name no longer finds it.
    EXPECT_EQ(PlayerPrefs::GetString("prev_title"), "4831");
    // The next visit finds the window by the code it carries now.
    ASSERT_TRUE(load(std::string(level).replace(level.find("4831"), 4, "2210")));
    frames(2);
    EXPECT_EQ(desk.title, "2210");
    // A relaunch names the window anew; the stale code does not lock the level out.
    desk.title = "Vexmoor";
    // The store still says 2210 while the window says Vexmoor, so a match on the stored title
    // alone would fail here; the game's name has to be accepted too.
    ASSERT_TRUE(load(level));
    frames(2);
    EXPECT_EQ(desk.title, "4831");
    // Solved: the window and the store are the game's name again.
    obj("Title")->GetComponent<GameTitle>()->Back();
    EXPECT_EQ(desk.title, "Vexmoor");
    EXPECT_EQ(PlayerPrefs::GetString("prev_title"), "Vexmoor");
    // Another program's window of that name is no business of ours: a title we did
    // not set is left alone.
    desk.title = "Notes";
    // Back() left the store at Vexmoor, so Notes matches neither the stored title nor the game's
    // name, and the window keeps it.
    ASSERT_TRUE(load(level));
    frames(2);
    EXPECT_EQ(desk.title, "Notes");
}

TEST_F(DesktopTricks, TheClipboardOpensTheDoorInAnyCaseAndWithSpacesAnywhere) {
    struct Case { const char* clip; bool opens; };
    // Case and spaces are ignored but nothing else is: the exclamation mark counts as a wrong
    // character, one missing letter is enough to fail, and an empty clipboard opens nothing.
    for (Case c : {Case{"vexmoor", true}, {"VEXMOOR", true}, {" Vex Moor ", true}, {"v e x m o o r", true},
                   {"vexmoor!", false}, {"", false}, {"vexmor", false}}) {
        desk.clipboard = c.clip;
        // Loaded again for each row, since the first four rows open the door and the failing rows
        // need it closed to begin with.
        ASSERT_TRUE(load(R"({"objects": [)" + door() + R"(, {"name": "B", "components": [{"type": "BufferCheck"}]}]})"));
        frames(2);
        EXPECT_EQ(open(), c.opens) << '"' << c.clip << '"';
    }
}

// Each read of a phone's clipboard shows the player a notice: the phone reads it on
// entering and when the game comes back from another app, a desktop a few times a second.
TEST_F(DesktopTricks, APhoneReadsTheClipboardOnlyOnEnteringAndOnComingBack) {
    const std::string level = R"({"objects": [)" + door() + R"(, {"name": "B", "components": [{"type": "BufferCheck"}]}]})";
    // Set before the load, because the read on entering is already the one that has to follow the
    // phone's rule.
    platform().mobile = true;
    ASSERT_TRUE(load(level));
    // Two seconds of frames at sixty a second. A timed read like the desktop's would have raised
    // the count well past one by now.
    frames(120);
    EXPECT_EQ(desk.clipboardReads, 1);
    desk.clipboard = "Vexmoor";
    frames(60);
    EXPECT_FALSE(open()) << "copied while the game was in front: not read";
    // Leaving for another app and coming back. The text copied earlier is still on the clipboard,
    // so the single read on return both raises the count to two and opens the door.
    engine.applicationPause(true);
    engine.applicationPause(false);
    frames(1);
    EXPECT_EQ(desk.clipboardReads, 2);
    EXPECT_TRUE(open());
    platform().mobile = false;
    // Emptied so that the door stays closed during the desktop half, and the counter starts again
    // from nought.
    desk.clipboard.clear();
    desk.clipboardReads = 0;
    ASSERT_TRUE(load(level));
    frames(60);
    // Sixty frames make one second, so this pins the desktop to four or five reads a second: often
    // enough to notice a copy soon, far from one read a frame.
    EXPECT_GE(desk.clipboardReads, 4);
    EXPECT_LE(desk.clipboardReads, 5);
}

TEST_F(DesktopTricks, TheTextFileOpensTheDoorAndIsTakenAwaySoTheNextVisitAsksAgain) {
    const std::string level = R"({"objects": [)" + door() + R"(, {"name": "Msg", "components": [{"type": "Text"}]},
        {"name": "T", "components": [{"type": "TxtCheck", "img": "Msg"}]}]})";
    ASSERT_TRUE(load(level));
    frames(2);
    EXPECT_FALSE(open());
    // While the file is missing, the label tells the player the full path where it is looked for.
    EXPECT_EQ(text("Msg"), (data / "Vexmoor.txt").string());
    // The stream is a temporary, destroyed at the end of this statement, so the file is written
    // and closed before the next frame looks for it.
    std::ofstream(data / "Vexmoor.txt") << "hi";
    frames(2);
    EXPECT_TRUE(open());
    EXPECT_FALSE(fs::exists(data / "Vexmoor.txt"));
    // Had the file been left in place, this visit would open the door at once; its removal is what
    // makes the puzzle ask again.
    ASSERT_TRUE(load(level));
    frames(2);
    EXPECT_FALSE(open());
}

TEST_F(DesktopTricks, TheTextCheckNeitherTakesNorRemovesAFolderOrALinkOfThatName) {
    const std::string level = R"({"objects": [)" + door() + R"(, {"name": "T", "components": [{"type": "TxtCheck"}]}]})";
    // A folder takes the very name the check looks for. It must neither count as the file nor be
    // deleted.
    fs::create_directory(data / "Vexmoor.txt");
    ASSERT_TRUE(load(level));
    frames(2);
    EXPECT_FALSE(open());
    EXPECT_TRUE(fs::is_directory(data / "Vexmoor.txt"));
    // Frees the name for the link. The level is not loaded again: the check is still looking, as
    // the door is closed.
    fs::remove(data / "Vexmoor.txt");
    const fs::path elsewhere = data / "keep.txt";
    std::ofstream(elsewhere) << "mine";
    // The link leads to a real file, so a check that follows links would take it for the player's
    // text file. The door must stay closed and the file it points to must survive.
    fs::create_symlink(elsewhere, data / "Vexmoor.txt");
    frames(2);
    EXPECT_FALSE(open());
    EXPECT_TRUE(fs::exists(elsewhere));
}

TEST_F(DesktopTricks, TheProgramFileIsLookedForInTheDataFolderOnceAVisit) {
    const std::string level = R"({"objects": [)" + door() + R"(, {"name": "Msg", "components": [{"type": "Text"}]},
        {"name": "G", "components": [{"type": "GameCheck", "img": "Msg"}]}]})";
    // Opening the stream creates the file, empty as it is. This puzzle is solved by absence, so
    // the first visit has to begin with the file present.
    std::ofstream(data / "Joymoor.exe") << "";
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_FALSE(open());
    // Removed only after the first frame has decided. Five more frames must change nothing; the
    // next visit sees the file gone and opens the door.
    fs::remove(data / "Joymoor.exe");
    frames(5);
    EXPECT_FALSE(open());  // decided on the first frame
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_TRUE(open());
    EXPECT_EQ(text("Msg"), "Deleted!");
}

TEST_F(DesktopTricks, TheRivalsFileIsLeftOnceEverAndNothingOfThatNameIsOverwritten) {
    const std::string level = R"({"objects": [{"name": "Where", "components": [{"type": "Text", "text": ""}]},
        {"name": "R", "components": [{"type": "RivalInstall", "where": "Where"}]}]})";
    const fs::path rival = data / "Joymoor.exe";
    // Opens the file anew on each call, so it gives what is on the disk now; a missing file would
    // read as an empty string.
    auto read = [&] {
        std::ifstream in(rival);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // What the player already has there stays theirs, and is shown as it is.
    std::ofstream(rival) << "mine";
    // No frame is run after the loads in this test: the file and the label must be settled by the
    // load itself.
    ASSERT_TRUE(load(level));
    EXPECT_EQ(read(), "mine");
    EXPECT_EQ(text("Where"), rival.string());
    // Deleted: never put back, and no longer shown.
    fs::remove(rival);
    // The first visit found a file it had not written, and that already used up the one time, so
    // an empty place is not filled now.
    ASSERT_TRUE(load(level));
    EXPECT_FALSE(fs::exists(rival));
    EXPECT_EQ(text("Where"), "");
    // A fresh player gets it once; where the folder is out of the player's reach, never.
    PlayerPrefs::DeleteAll();
    // With the Files facility missing the visit must write nothing and must not count as the one
    // time: as soon as the facility is back, the next visit still leaves the file.
    desk.missing = {Facility::Files};
    ASSERT_TRUE(load(level));
    EXPECT_FALSE(fs::exists(rival));
    desk.missing.clear();
    ASSERT_TRUE(load(level));
    EXPECT_EQ(read(), "Joymoor\n");
}

TEST_F(DesktopTricks, AltF4SwapsTheObjectsOnTheNextVisitOnly) {
    const std::string level = R"({"objects": [{"name": "New", "active": false}, {"name": "Old"},
        {"name": "X", "components": [{"type": "ExitCheck", "obj": "New", "oldobj": "Old"}]}]})";
    // Find passes over inactive objects, so the swap is complete when New is found and Old is not.
    // A half-done swap counts as not shown.
    auto shown = [&] { return GameObject::Find("New") != nullptr && GameObject::Find("Old") == nullptr; };
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_FALSE(shown());
    down(Key::LeftAlt);
    down(Key::F4);
    frames(1);
    EXPECT_FALSE(shown());  // not during the visit it was pressed in
    // The key press is remembered in the preferences, which outlive the scene; the next visit
    // reads it from there.
    EXPECT_TRUE(PlayerPrefsX::GetBool("exit_used"));
    // Released before the next load. Keys still held could be taken for a new press there, and the
    // flag would not stay cleared.
    up(Key::LeftAlt);
    up(Key::F4);
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_TRUE(shown());
    // Using the flag clears it, so the third visit shows the old objects again.
    EXPECT_FALSE(PlayerPrefsX::GetBool("exit_used"));
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_FALSE(shown());  // once
}

TEST_F(DesktopTricks, TheFirstScreenshotOpensTheDoorAndEveryOneFlashes) {
    ASSERT_TRUE(load(R"({"objects": [)" + door() + R"(, {"name": "Flash", "active": false},
        {"name": "S", "components": [{"type": "Selfie", "door": "door", "Fade": "Flash"}]}]})"));
    auto shot = [&] {
        tap(Key::Print);
        frames(1);
    };
    frames(1);
    EXPECT_FALSE(open());
    shot();
    EXPECT_TRUE(open());
    EXPECT_TRUE(obj("Flash"));
    // Seventy frames are a little over a second, by which time the flash has hidden itself and
    // Find returns null.
    frames(70);
    EXPECT_FALSE(obj("Flash"));
    // Closed by hand, so a second opening would be seen. The next screenshot must flash and leave
    // the door as it is.
    obj("door")->GetComponent<Door>()->Close();
    shot();
    EXPECT_TRUE(obj("Flash"));
    EXPECT_FALSE(open());
}

TEST_F(DesktopTricks, TheNetworkCheckShowsTheWayOnlyWhenOffline) {
    const std::string level = R"({"objects": [{"name": "Dino", "active": false}, {"name": "Wall"}, {"name": "Man"},
        {"name": "Msg", "components": [{"type": "Text", "text": ""}]},
        {"name": "N", "components": [{"type": "NetCheck", "Dino": "Dino", "Wall": "Wall", "Man": "Man", "txt": "Msg", "button": BUTTON}]}]})";
    // BUTTON stands unquoted in the JSON, so the word put in its place becomes a real true or
    // false. The swap is made on a copy, which keeps the level text usable for the next load.
    auto with = [&](const char* b) { return std::string(level).replace(level.find("BUTTON"), 6, b); };
    desk.online = true;
    ASSERT_TRUE(load(with("true")));
    frames(2);
    EXPECT_TRUE(obj("Wall"));
    EXPECT_EQ(text("Msg"), "Nothing happened");
    desk.online = false;
    ASSERT_TRUE(load(with("true")));
    frames(2);
    EXPECT_FALSE(obj("Wall"));
    EXPECT_TRUE(obj("Dino"));
    // Not asked: after two seconds it offers a check and does nothing more.
    const int asked = desk.probes;
    ASSERT_TRUE(load(with("false")));
    // 130 frames are about 2.2 seconds, just past the two-second wait. The desktop is still
    // offline here, so a check made unasked would have raised the probe count and hidden the wall.
    frames(130);
    EXPECT_EQ(desk.probes, asked);
    EXPECT_TRUE(obj("Wall"));
    EXPECT_EQ(text("Msg"), "Check!");
}

TEST_F(DesktopTricks, TheLowResolutionFreezesTheLevelUntilTheWidthIsRaised) {
    const std::string level = R"({"objects": [{"name": "Main Camera", "tag": "MainCamera", "components": [{"type": "Camera"},
        {"type": "LowResolutionEffect"}]}, )" + door() + R"(, {"name": "MusicManager"},
        {"name": "Q", "components": [{"type": "QualityCheck", "door_": "door"}]}]})";
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("ResWidth"), 144);
    EXPECT_EQ(PlayerPrefs::GetInt("ResHeight"), 81);
    // Time stands still while the picture is at its lowest, and the door stays closed.
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(open());
    EXPECT_EQ(obj("MusicManager")->GetComponents<AudioFilter>().size(), 2u);
    // Only the width is raised, so the width alone must be enough to open the door.
    PlayerPrefs::SetInt("ResWidth", 1920);
    // Undoes the freeze of the first visit, so that the last line of the test tells whether the
    // second visit stopped time again.
    Time::setTimeScale(1);
    ASSERT_TRUE(load(level));
    frames(1);
    EXPECT_TRUE(open());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(DesktopTricks, TheCodeButtonStaysOnlyWhileOfflineAndThenGivesTheCode) {
    const std::string level = R"({"objects": [{"name": "Msg", "components": [{"type": "Text", "text": ""}]},
        {"name": "B", "components": [{"type": "ShowCodeButton", "text": "Msg", "key": "lvl_file", "code": "5150"}]}]})";
    for (bool online : {true, false}) {
        desk.online = online;
        ASSERT_TRUE(load(level));
        // Taken before the check, because once the button has gone its object can no longer be
        // found by name.
        auto* button = obj("B")->GetComponent<ShowCodeButton>();
        button->Check();
        frames(1);
        EXPECT_EQ(obj("B") != nullptr, !online) << online;
        if (online) {
            // Gone: a later check asks nobody and waits for no answer it would never read.
            const int asked = desk.probes;
            button->Check();
            frames(1);
            EXPECT_EQ(desk.probes, asked);
            EXPECT_EQ(text("Msg"), "");
            continue;
        }
        // The offline answer brings up the hint first; the code itself waits for the click.
        EXPECT_EQ(text("Msg"), localized("lvl_file"));
        button->Click();
        EXPECT_EQ(text("Msg"), "5150");
    }
}

TEST_F(DesktopTricks, TheWindowJumpsEveryThirdOfASecondNearTheScreensTopLeftCorner) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "J", "components": [{"type": "WindowJump"}]}]})"));
    // Seventeen frames are 0.283 seconds, one frame short of the first jump.
    frames(17);
    EXPECT_EQ(desk.moves, 0) << "not before 0.3 s";
    std::set<std::pair<int, int>> places;
    int seen = 0;
    for (int f = 0; f < 163; ++f) {
        // One frame at a time, so each jump is caught where it lands; frames in which the counter
        // did not move are skipped.
        frames(1);
        if (desk.moves == seen) continue;
        seen = desk.moves;
        places.insert({desk.windowAt.x, desk.windowAt.y});
        for (int v : {desk.windowAt.x, desk.windowAt.y}) {
            EXPECT_GE(v, -100);
            EXPECT_LE(v, 99);
        }
    }
    // 17 and 163 frames make 180. A jump each 18 frames gives ten; if rounding stretches the wait
    // to 19 frames, 180 / 19 leaves nine.
    EXPECT_GE(desk.moves, 9);  // three seconds
    EXPECT_LE(desk.moves, 10);
    // The set drops repeated places, so with nine jumps one may land where an earlier one did.
    EXPECT_GE(places.size(), 8u) << "a new place each time";
    // Without a window to move the room goes on as before.
    platform().setDesktop(nullptr);
    // Forty frames reach past two more jump times with no desktop to ask. There is nothing to
    // compare: getting through them is the check.
    frames(40);
}

TEST_F(DesktopTricks, TheInGameWindowFollowsThePointerFromWhereItWasTakenUntilLetGo) {
    ASSERT_TRUE(load(R"({"objects": [{"template": "templates/camera"},
        {"name": "Win", "position": [0, 0, 2], "components": [{"type": "BoxCollider2D", "size": [2, 2]}, {"type": "WindowMove"}]}]})"));
    frames(1);
    // Turns a world point into the pointer position that lies over it, so the drags below can be
    // written in world units.
    auto screen = [](Vec3 w) {
        const Vec3 p = Camera::main()->WorldToScreenPoint(w);
        return Vec2{p.x, p.y};
    };
    auto at = [&] { return obj("Win")->transform.position(); };
    // A press beside it takes nothing.
    mouse(screen({4, 0, 0}), true);
    // A frame between the press and the move lets the press be judged where it was made. The box
    // covers -1 to 1, so x = 4 is well outside it.
    frames(1);
    mouseTo(screen({5, 1, 0}));
    frames(1);
    mouse(screen({5, 1, 0}), false);
    frames(1);
    EXPECT_NEAR(at().x, 0, 1e-3);
    // Taken off its middle, it keeps that grip as it moves; its depth stays.
    mouse(screen({0.5f, 0.5f, 0}), true);
    frames(1);
    mouseTo(screen({3.5f, 1.5f, 0}));
    frames(1);
    // Gripped at 0.5, 0.5 and dragged to 3.5, 1.5, the middle moves by 3, 1. A window that jumped
    // to centre on the pointer would stand at 3.5, 1.5 and miss the tolerance.
    EXPECT_NEAR(at().x, 3, 0.05);
    EXPECT_NEAR(at().y, 1, 0.05);
    EXPECT_EQ(at().z, 2);
    mouse(screen({3.5f, 1.5f, 0}), false);
    frames(1);
    mouseTo(screen({-4, -2, 0}));
    frames(2);
    EXPECT_NEAR(at().x, 3, 0.05) << "let go";
}

TEST_F(DesktopTricks, TheThanksCarryTheUserNameOnlyOnTheScreen) {
    struct Case { const char* user; const char* shown; };
    // The name goes in unchanged, letters beyond ASCII included, and an empty one leaves the rest
    // of the sentence standing.
    for (Case c : {Case{"ann", "Thanks for playing,ann!"}, {"Юлия Ш.", "Thanks for playing,Юлия Ш.!"}, {"", "Thanks for playing,!"}}) {
        desk.user = c.user;
        ASSERT_TRUE(load(R"({"objects": [{"name": "Thanks", "components": [{"type": "Text"}, {"type": "Username"}]}]})"));
        frames(1);
        EXPECT_EQ(text("Thanks"), c.shown);
        // An empty name is skipped because find("") matches at the start of any line, which would
        // fail the search on a clean log.
        if (*c.user) {
            for (const auto& line : log.lines) EXPECT_EQ(line.find(c.user), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace vx
