// The level interface: Escape and the pause button, R and the restart button, the
// two switches that take keys or buttons away, what the pause does to the sounds,
// and the exit that is remembered for the next run.
#include <filesystem>

#include "engine/input/input.h"
#include "engine/io/sqlite_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"
#include "game/core/interface_manager.h"
#include "game/levels/tip_button.h"
#include "game/core/ui_manager.h"
#include "game/levels/pause_.h"
#include "game/settings/prefs_x.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

// Opens a level, sends it key taps and button presses, and reads back the pause flag, the time
// scale, the panel and the time of the last scene load. open() remembers that load time and
// reloaded() compares against it, so a restart is always judged from the latest open(). The
// interface switches and the time scale are shared by the whole process, which is why they are put
// back after each test.
class LevelInterface : public test::PlayWorld {
protected:
    // A test may end while paused or with a switch off. Both are static state, so without this
    // reset the next test would start frozen or deaf to keys.
    void TearDown() override {
        UIManager::setUIEnabled(true);
        Time::setTimeScale(1);
        PlayWorld::TearDown();
    }
    // A shipped level, so that a restart has a scene to load again.
    void open(const std::string& level = "Pit") {
        ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf(level)));
        frames(1);
        // Taken once the level is loaded and has run a frame, so a later load shows as a different
        // time.
        loadedAt_ = engine.time.levelLoadTime;
    }
    // True after a load of any scene, the menu included, and it stays true until open() takes a
    // new mark.
    bool reloaded() const { return engine.time.levelLoadTime != loadedAt_; }
    Pause_* pauser() const { return FindObjectOfType<Pause_>(); }
    // A hidden object is not found by name, so null here means that the panel is closed.
    bool panelShown() const { return object("PausePanel") != nullptr; }
    // Presses the button directly, with no pointer involved. A missing object ends this helper
    // with a failure, but the calling test runs on.
    void press(const std::string& path) {
        auto* g = object(path);
        ASSERT_TRUE(g) << path;
        g->GetComponent<Button>()->Press();
        frames(1);
    }
    // The frame after the tap gives a requested change, such as a restart, time to show.
    void key(Key k) {
        tap(k);
        frames(1);
    }
    double loadedAt_ = 0;
};

TEST_F(LevelInterface, EscapePausesUnderThePanelAndEscapeAgainResumes) {
    open();
    key(Key::Escape);
    EXPECT_TRUE(pauser()->pause);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(object("Restart")) << "the restart button hides under the panel";
    key(Key::Escape);
    EXPECT_FALSE(pauser()->pause);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(object("Restart"));
}

TEST_F(LevelInterface, TheSwitchesTakeAwayKeysOrButtonsButNeverTheWayBack) {
    // Each row sets the two switches and says which of the four ways should then work. With "keys
    // off", for example, Escape and R do nothing while both buttons still act.
    struct Case {
        const char* what;
        bool keyboard, buttons;
        bool escapePauses, buttonPauses, rRestarts, buttonRestarts;
    } cases[] = {
        {"both on", true, true, true, true, true, true},
        {"keys off", false, true, false, true, false, true},
        // Escape pauses through the button's own gate; only resuming goes around it.
        {"buttons off", true, false, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        UIManager::UIKeyboardEnabled = c.keyboard;
        UIManager::UIInterfaceEnabled = c.buttons;
        key(Key::Escape);
        EXPECT_EQ(pauser()->pause, c.escapePauses);
        // Brings each row to an unpaused level whatever Escape did, so the pause button is judged
        // on its own. In the rows where Escape was refused, this also resumes a level that is
        // already running, which must do no harm.
        pauser()->Resume();
        press("PauseButton");
        EXPECT_EQ(pauser()->pause, c.buttonPauses);
        // Resuming is never refused: neither Escape (when keys work) nor the panel's button.
        if (pauser()->pause && c.keyboard) key(Key::Escape);
        // Reached while paused only in the "keys off" row: with both on, Escape has resumed
        // already, and with buttons off the level was not paused.
        if (pauser()->pause) press("ResumeButton");
        EXPECT_FALSE(pauser()->pause);
        key(Key::R);
        EXPECT_EQ(reloaded(), c.rRestarts);
        // R may just have reloaded the level. Without a new mark, reloaded() would still be true
        // and the restart button would seem to work when it did not.
        open();
        press("Restart");
        EXPECT_EQ(reloaded(), c.buttonRestarts);
        // The next row opens its level before it sets its own switches, so that level should load
        // with both on.
        UIManager::setUIEnabled(true);
    }
}

TEST_F(LevelInterface, InterfaceOffStillLetsEscapeResumeAnAlreadyPausedLevel) {
    open();
    key(Key::Escape);
    // Switched off after the pause began, a state the table above does not reach because it sets
    // its switches first.
    UIManager::UIInterfaceEnabled = false;
    key(Key::Escape);
    EXPECT_FALSE(pauser()->pause);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelInterface, ARestartAddsOneReloadAndTouchesNothingElse) {
    // The starting values differ from one another and from zero, so a key that is reset or
    // overwritten shows up. Only "reloads" may move, from 4 to 5.
    auto& p = engine.prefs();
    p.setInt("reloads", 4);
    p.setInt("deaths", 7);
    p.setInt("lvl", 12);
    p.setFloat("sound", 0.5f);
    p.setString("Language", "Russian");
    open();
    key(Key::R);
    ASSERT_TRUE(reloaded());
    EXPECT_EQ(p.getInt("reloads"), 5);
    EXPECT_EQ(p.getInt("deaths"), 7);
    EXPECT_EQ(p.getInt("lvl"), 12);
    EXPECT_FLOAT_EQ(p.getFloat("sound"), 0.5f);
    EXPECT_EQ(p.getString("Language"), "Russian");
    // Asks whether the key exists, since a stored false would also be a change.
    EXPECT_FALSE(p.hasKey("exit_used"));
}

// A level that froze itself, restarted, must come back playable.
TEST_F(LevelInterface, RestartFromThePanelUnfreezesTheLevel) {
    open();
    key(Key::Escape);
    press("RestartButton");
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(panelShown());
}

// In a level the arrows walk; only while the panel is open do they and Return work
// its buttons, and only its own: the pause button of the level stays out of reach.
TEST_F(LevelInterface, UnderThePanelTheArrowsAndReturnWorkItsButtons) {
    // The moves are sent with the panel open; the named button must then be selected, and Return
    // must press it. The first Down selects the resume button and each further one moves on, so
    // two reach the restart button. Up and Right from the resume button stay there. The Return
    // sent before anything is selected must press nothing, or the panel would be gone for the
    // moves after it.
    struct Case {
        const char* button;
        std::vector<Key> moves;
        bool paused, reloads, toMenu;
    } cases[] = {
        {"ResumeButton", {Key::DownArrow}, false, false, false},
        {"ResumeButton", {Key::DownArrow, Key::UpArrow, Key::UpArrow, Key::RightArrow}, false, false, false},
        {"RestartButton", {Key::DownArrow, Key::DownArrow}, false, true, false},
        {"MenuButton", {Key::Tab, Key::DownArrow, Key::DownArrow}, false, false, true},
        {"MenuButton", {Key::Return, Key::UpArrow, Key::DownArrow, Key::DownArrow, Key::DownArrow}, false, false, true},
    };
    PlayerPrefsX::SetBool("Played", true);  // the menu, not the opening comic
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        UISystem* ui = engine.system<UISystem>();
        ASSERT_TRUE(ui);
        EXPECT_FALSE(ui->keyNavigation) << "the arrows walk in a level";
        key(Key::Escape);
        EXPECT_TRUE(ui->keyNavigation);
        for (Key k : c.moves) key(k);
        // Read before Return is sent, because closing the panel or leaving the level clears the
        // selection.
        const GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        ASSERT_TRUE(selected);
        EXPECT_EQ(selected->name, c.button);
        key(Key::Return);
        frames(1);
        EXPECT_EQ(engine.activeScene().name, c.toMenu ? "Menu" : "Pit");
        // The level and its pauser are gone once the menu is loaded, so the checks below have
        // nothing to look at.
        if (c.toMenu) continue;
        EXPECT_EQ(reloaded(), c.reloads);
        EXPECT_FALSE(pauser()->pause);
        EXPECT_FALSE(panelShown());
        EXPECT_FALSE(ui->keyNavigation) << "the arrows walk again";
        EXPECT_FALSE(EventSystem::current()->currentSelectedGameObject());
    }
}

TEST_F(LevelInterface, WithAPanelButtonSelectedEscapeStillResumesAndTheArrowsWalkAgain) {
    open();
    key(Key::Escape);
    key(Key::DownArrow);
    key(Key::DownArrow);
    // The two Downs leave the restart button selected. If Return still reached it after the
    // resume, the level would reload and the last checks would catch it.
    ASSERT_TRUE(EventSystem::current()->currentSelectedGameObject());
    key(Key::Escape);
    EXPECT_FALSE(pauser()->pause);
    EXPECT_FALSE(reloaded());
    const float x = GameObject::FindWithTag("Player")->transform.position().x;
    down(Key::RightArrow);
    // Half a second of walking has to cover more than one unit.
    frames(30);
    up(Key::RightArrow);
    EXPECT_GT(GameObject::FindWithTag("Player")->transform.position().x, x + 1) << "the arrow walks";
    key(Key::Return);
    EXPECT_FALSE(reloaded()) << "Return presses no hidden panel button";
    EXPECT_FALSE(pauser()->pause);
}

TEST_F(LevelInterface, TheMusicPlaysOnUnderThePanelWhileTheLevelsSoundsWait) {
    // The two sources get different pitches, 440 and 660, so each can be measured by itself in the
    // mixed output.
    ASSERT_TRUE(load(test::room({R"({"template": "templates/level_interface"})",
                                 R"({"name": "MusicManager", "components": [{"type": "AudioSource", "playOnAwake": false}]})",
                                 R"({"name": "Hum", "components": [{"type": "AudioSource", "playOnAwake": false}]})"})));
    auto play = [&](const char* name, double hz) {
        auto* s = object(name)->GetComponent<AudioSource>();
        s->clip = test::sine(hz, 1);
        // The clip lasts one second and the test runs for two, so without looping silence would
        // prove nothing.
        s->loop = true;
        s->Play();
    };
    play("MusicManager", 440);
    play("Hum", 660);
    run(0.5);
    double t = now();
    EXPECT_GT(tone(660, t - 0.3, t), 0.1);
    key(Key::Escape);
    run(1);
    t = now();
    // Listens to the second half of the paused second only, which leaves out any remainder of
    // sound from the moment of pausing.
    EXPECT_GT(tone(440, t - 0.5, t), 0.1) << "the music under the panel";
    EXPECT_LT(tone(660, t - 0.5, t), 0.01) << "the level's own sound";
    key(Key::Escape);
    run(0.5);
    t = now();
    EXPECT_GT(tone(660, t - 0.3, t), 0.1);
}

TEST_F(LevelInterface, ExitWithSaveExitQuitsAndTheNextRunKnows) {
    const std::string path = testing::TempDir() + "pause_exit_used.db";
    // A store left by an earlier run could already hold the flag and let the test pass for the
    // wrong reason.
    std::filesystem::remove(path);
    engine.setPrefs(openSqlitePrefs(path));
    open();
    pauser()->SaveExit = true;
    key(Key::Escape);
    press("MenuButton");
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(Time::timeScale(), 1);
    // The press only raises a request to quit. Nothing here runs a main loop that would act on it,
    // so the test makes the call itself.
    engine.applicationQuit();
    engine.setPrefs(makeMemoryPrefs());  // the first store closes
    // Opened anew from the same path, so it sees just what reached the disk.
    auto next = openSqlitePrefs(path);
    EXPECT_EQ(next->getInt("exit_used"), 1);
}

TEST_F(LevelInterface, ExitWithoutSaveExitGoesToTheMenuAndRemembersNothing) {
    open();
    // Called without pausing first, so leaving must not depend on the panel being open.
    pauser()->Exit();
    frames(1);
    EXPECT_EQ(engine.activeScene().name, "Menu");
    EXPECT_FALSE(PlayerPrefsX::GetBool("exit_used"));
}

TEST_F(LevelInterface, TheInterfaceManagerFindsEachNewLevelsButtonsAndSwitchesThemOff) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "InterfaceManager", "components": [{"type": "InterfaceManager"}]}]})",
                     "Preload"));
    // The manager comes from a scene of its own and has to survive each later load; the check
    // after the second open() compares against this pointer.
    auto* manager = InterfaceManager::instance;
    ASSERT_TRUE(manager);
    open();
    ASSERT_TRUE(manager->Buttons[1]);
    EXPECT_EQ(manager->Buttons[1]->gameObject, object("PauseButton"));
    ASSERT_TRUE(manager->Buttons[0]);
    ASSERT_TRUE(manager->Tip);
    // This disables the components of the current level, where the tests above change the static
    // switches.
    manager->SwitchUI(false);
    key(Key::Escape);
    EXPECT_FALSE(pauser()->pause) << "the switched-off pause hears no Escape";
    EXPECT_FALSE(manager->Buttons[1]->enabled());
    EXPECT_FALSE(manager->Buttons[0]->enabled());
    EXPECT_FALSE(manager->Tip->enabled());
    open("Checkpoints");
    EXPECT_EQ(InterfaceManager::instance, manager);
    // The first level's pauser went with its scene, so the manager must have looked again and not
    // kept the old reference.
    EXPECT_EQ(manager->Pause.get(), pauser());
}

}  // namespace
}  // namespace vx
