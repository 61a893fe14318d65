// Terminals, levers, the password computer, the hacking screen and the console, as
// a player meets them: walked up to, used with E, typed into.
#include "engine/core/player_prefs.h"
#include "engine/io/resources.h"
#include "engine/platform/platform.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/text.h"
#include "game/core/ui_manager.h"
#include "game/devices/computer_code.h"
#include "game/devices/hacker.h"
#include "game/devices/lever_script_executing.h"
#include "game/devices/terminal.h"
#include "game/devices/tv.h"
#include "game/puzzles/door.h"
#include "tests/game/browser_platform.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

// A use area around the player's spot, with whatever the machine needs.
std::string machine(const std::string& name, const std::string& component) {
    // The area is 3 by 3 around the spot where the player starts, so it reaches from -1.5 to 1.5
    // in x and the player is inside without walking. The component text is a complete JSON object,
    // placed after the collider.
    return R"({"name": ")" + name + R"(", "position": [0, -3.5], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]}, )" +
           component + "]}";
}
// At x = 6 the door stands clear of the use area, and it starts closed.
const std::string kDoor = R"({"template": "templates/door", "position": [6, -3], "components": [{"type": "Door", "Opend": false}]})";

// Builds a small room around the player for each test, with the machines passed in as JSON text.
// The time scale and the UI switch are static and outlive a scene, so they are put back after
// every test.
class Devices : public test::PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        UIManager::setUIEnabled(true);
    }
    void TearDown() override {
        // A test that ends while paused or with a terminal in use would otherwise hand that state
        // to the next one.
        Time::setTimeScale(1);
        UIManager::setUIEnabled(true);
        PlayWorld::TearDown();
    }
    void loadRoom(std::initializer_list<std::string> things) {
        // Ground and player come first in every room, and the test's own things follow them.
        std::vector<std::string> all = {ground(0, -5, 20, 2), player(0, -3.5)};
        all.insert(all.end(), things.begin(), things.end());
        // The camera opens the array, so every later object can be added with a comma in front and
        // no case is needed for the first.
        std::string s = R"({"objects": [{"template": "templates/camera"})";
        for (auto& o : all) s += ", " + o;
        ASSERT_TRUE(load(s + "]}"));
        frames(3);  // the player's body meets the use areas
    }
};

TEST_F(Devices, WhilePausedETurnsNoTerminalOnButStillFlipsALever) {
    // Both machines share one spot, so a single press of E reaches the two of them.
    loadRoom({machine("tv", R"({"type": "TV"})"), machine("lever", R"({"type": "LeverScriptExecuting"})")});
    auto* tv = the<TV>("tv");
    auto* lever = the<LeverScriptExecuting>("lever");
    // Checked first, since outside the zone the terminal would stay off for another reason than
    // the pause.
    ASSERT_TRUE(tv->InZone && lever->InZone);

    // A time scale of 0 is what counts as paused here.
    Time::setTimeScale(0);
    tap(Key::E);
    EXPECT_FALSE(tv->TvUse);
    EXPECT_TRUE(lever->Active);

    Time::setTimeScale(1);
    tap(Key::E);
    EXPECT_TRUE(tv->TvUse);
    // The lookup by name does not return a hidden object, so a null result means the player was
    // switched off.
    EXPECT_FALSE(object("Player")) << "the dummy stands in for the hidden player";
    EXPECT_TRUE(tv->InZone) << "hiding the player is not leaving the terminal";
    EXPECT_FALSE(UIManager::UIKeyboardEnabled) << "R and T are letters while the screen is in use";
    tap(Key::Escape);
    EXPECT_FALSE(tv->TvUse);
    EXPECT_TRUE(object("Player"));
    EXPECT_TRUE(UIManager::UIKeyboardEnabled);
}

TEST_F(Devices, AnEventLeverRaisesOnActiveSwitchedOnAndOnDisactiveSwitchedOff) {
    loadRoom({machine("lever", R"({"type": "LeverScriptExecuting"})")});
    auto* lever = the<LeverScriptExecuting>("lever");
    std::vector<std::string> heard;
    lever->OnActive.AddListener([&] { heard.push_back("on"); });
    lever->OnDisactive.AddListener([&] { heard.push_back("off"); });
    tap(Key::E);
    frames(1);
    tap(Key::E);
    // Comparing the whole list checks the order and also that each press raised one event and no
    // more.
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off"}));
}

using test::BrowserPlatform;

TEST_F(Devices, TheConsoleAnswersExactlyTheLinesOfItsTable) {
    struct Row {
        const char* typed;
        bool portal, leaves;
        const char* page;  // the table's page it opens, or none
    };
    // The entries are compared as whole lines, and case matters: "next" leaves the level while
    // "Next" does nothing. A word inside a longer line is not enough either, as "a door" and "rm
    // -rf / ; door" show.
    const Row rows[] = {
        {"Quit", false, false, nullptr},
        {"Door", true, false, nullptr},          {"spawn a door please", true, false, nullptr},
        {"open the door", true, false, nullptr}, {"a door", false, false, nullptr},
        {"Next", false, false, nullptr},
        {"My Music", false, false, "music"},     {"credits", false, false, "developer"},
        {"hotline miami", false, false, nullptr}, {"", false, false, nullptr},
        {"rm -rf / ; door", false, false, nullptr}, {"https://elsewhere.example", false, false, nullptr},
        {"next", false, true, nullptr},  // last: the level is left for the menu
    };
    std::vector<std::string> opened;
    // The platform writes to this list through a pointer and only records addresses, so no browser
    // opens during the test.
    setPlatform(std::make_unique<BrowserPlatform>(&opened));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Each row starts with an empty list and a newly loaded room, because a portal once
        // switched on would also count for the next row.
        opened.clear();
        loadRoom({R"({"name": "Portal", "active": false})",
                  R"({"name": "Console", "components": [{"type": "Terminal", "portal": "Portal", "finish": "Console"}, {"type": "NextLevel"}]})"});
        ASSERT_TRUE(the<Terminal>("Console"));
        // The expected addresses come from the table file itself, so changing an address there
        // needs no change here.
        const Terminal::Pages pages = Terminal::parsePages(Resources::readText(Terminal::kPagesFile).value_or(""));
        the<Terminal>("Console")->run(row.typed);
        EXPECT_FALSE(engine.quitRequested());
        // The portal starts inactive and Find passes over inactive objects, so a non-null result
        // means the line switched it on. This is read before the next frame, in which "next"
        // replaces the scene.
        GameObject* portal = GameObject::Find("Portal");
        EXPECT_EQ(portal != nullptr, row.portal);
        frames(1);
        EXPECT_EQ(engine.activeScene().name != "Test", row.leaves);
        // Exactly one page or none: opening the same page twice would fail too.
        EXPECT_EQ(opened, row.page ? std::vector<std::string>{pages.urls.at(row.page)} : std::vector<std::string>{});
    }
    // Takes the recording platform away before the list it points to goes out of scope.
    setPlatform(nullptr);
}

// Quitting cannot be taken back within one run, so one word a run.
class ConsoleQuit : public Devices, public ::testing::WithParamInterface<const char*> {};

// Only "exit" is accepted in any case. "Quit" with a capital is a row of the table test, where it
// must not end the game.
TEST_P(ConsoleQuit, ExitInAnyCaseAndQuitInLowerCaseQuitTheGame) {
    loadRoom({R"({"name": "Console", "components": [{"type": "Terminal"}]})"});
    the<Terminal>("Console")->run(GetParam());
    EXPECT_TRUE(engine.quitRequested());
}
// Each word becomes a test with a fixture of its own, so a quit request from one cannot make the
// next pass.
INSTANTIATE_TEST_SUITE_P(Words, ConsoleQuit, ::testing::Values("Exit", "exit", "EXIT", "quit"));

TEST_F(Devices, TheConsoleTableKeepsOnlyHttpsPages) {
    const auto pages = Terminal::parsePages(
        R"({"site": "s", "pages": {"maker": "https://a.example/", "music": "http://b.example/", "film": "file:///etc/passwd", "developer": 3}})");
    // Only the https entry is left; the http and file addresses and the number are dropped one by
    // one without rejecting the table.
    EXPECT_EQ(pages.urls.size(), 1u);
    EXPECT_EQ(pages.urls.at("maker"), "https://a.example/");
    // Text that is not JSON gives an empty table instead of an error.
    EXPECT_TRUE(Terminal::parsePages("not json").urls.empty());
    // The loop's reference to the urls member keeps the whole temporary result alive until the
    // loop ends.
    for (const auto& [name, url] : Terminal::parsePages(*Resources::readText(Terminal::kPagesFile)).urls)
        EXPECT_TRUE(url.starts_with("https://")) << name;
}

TEST_F(Devices, TheHackingScreenOpensTheDoorAfterTheEleventhLineAndClicksDoNotType) {
    // The raw string passes both backslashes to JSON, which reads them as one, so Dir starts as
    // the drive and a single backslash.
    loadRoom({kDoor, R"({"name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "Hacker", "door": "door", "Dir": "C:\\"}]})"});
    auto* hacker = the<Hacker>("Screen");
    auto* shown = the<Text>("Screen");
    // For a user called "player" the prompt is the drive, one backslash and "player>".
    const std::string prompt = "C:\\" + platform().userName() + ">";
    EXPECT_EQ(hacker->Dir, prompt);

    down(Key::Mouse0);
    frames(1);
    tap(Key::Space);
    // The text begins with one space before the prompt, hence the 1 added to the length.
    EXPECT_EQ(shown->text.substr(0, 1 + prompt.size()), " " + prompt);
    EXPECT_EQ(hacker->Letter, 0) << "a key pressed while the mouse is down types nothing";
    // The extra frame lets the release take effect before typing starts; while the button counts
    // as held, keys are ignored.
    up(Key::Mouse0);
    frames(1);

    const std::string code = Hacker::kCode;
    // Stops two short of the end: a script of 100 characters leaves the loop at letter 98. The
    // door must be closed before every press until then.
    while (hacker->Letter + 2 < (int)code.size()) {
        EXPECT_FALSE(the<Door>("door")->Enter) << "open before the end, at letter " << hacker->Letter;
        tap(Key::Space);
        frames(1);
    }
    // The line count is already complete here, yet the door waits for one more key.
    EXPECT_EQ(hacker->Line, Hacker::kLines);
    tap(Key::Space);  // the final space
    EXPECT_TRUE(the<Door>("door")->Enter);
    EXPECT_FALSE(hacker->enabled());
    // The component has disabled itself, so further keys must not move the index beyond the
    // script's last character.
    for (int i = 0; i < 5; ++i) tap(Key::Space);  // nothing reads past the script
}

TEST_F(Devices, ThePasswordShownIsThePrefixAndFiveSymbolsAndIsTheStoredOne) {
    loadRoom({R"({"name": "Computer", "position": [0, -3.5], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [3, 3]},
                 {"type": "ComputerCode", "symbols": ["a", "b", "c"], "data": "Computer/Data", "password": "pw-"}],
                 "children": [{"name": "Data", "active": false, "components": [{"type": "TextMesh"}]}]})"});
    auto* code = the<ComputerCode>("Computer");
    const std::string stored = PlayerPrefs::GetString("Password");
    // Three characters of the prefix "pw-" and kSymbols drawn ones, so 8 when that constant is
    // five.
    ASSERT_EQ(stored.size(), 3u + ComputerCode::kSymbols);
    EXPECT_EQ(stored.substr(0, 3), "pw-");
    // The drawn symbols cannot be foretold, so the check from index 3 on is only that each comes
    // from the given list.
    EXPECT_EQ(stored.find_first_not_of("abc", 3), std::string::npos);
    EXPECT_EQ(code->password, stored);
    // Data starts inactive, so finding it shows that the computer switched it on for the player in
    // its area.
    GameObject* data = object("Data");
    ASSERT_TRUE(data) << "shown while the player stands by it";
    EXPECT_EQ(data->GetComponent<TextMesh>()->text, "Password: " + stored);

    // No symbols: the prefix alone, and no crash.
    loadRoom({R"({"name": "Computer", "components": [{"type": "ComputerCode", "password": "x"}]})"});
    // This computer has no use area, so its password is stored on loading, without the player
    // coming near, and replaces the one from the first room.
    EXPECT_EQ(PlayerPrefs::GetString("Password"), "x");
}

}  // namespace
}  // namespace vx
