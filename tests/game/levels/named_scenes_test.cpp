// The final scene's teleporter, the developers' room, the first level's hidden
// room and the debug overlay.
#include "engine/core/player_prefs.h"
#include "engine/render/image_effects.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"
#include "game/levels/last.h"
#include "game/settings/prefs_x.h"
#include "game/levels/preview.h"
#include "game/touch/interact_button.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"

using namespace vx;
using vx::test::activeIs;
using vx::test::GameTest;

namespace {

// Loads the game's scenes, or small rooms written as text, runs them for a counted number of
// frames and then reads the state of their components. Input arrives as key events, as pressed
// buttons or by placing the player inside a trigger. Preferences link one load to the next, so a
// test sets them before it loads the scene that reads them. Objects are looked up again after each
// load, because a pointer from before it belongs to the scene that was replaced.
struct SpecialScenes : GameTest {
    SpecialScenes() { PlayerPrefsX::SetBool("Played", true); }
    GameObject* root(const std::string& name) { return vx::test::findPath(engine, name); }
    // Down for one frame, up in the next.
    void press(Key k) {
        // std::exchange hands out true on the feeder's first call and false afterwards, which
        // gives one frame with the key down and one with it up.
        bool down = true;
        engine.inputFeeder = [&, k](Engine& en) { en.input.keyEvent(k, std::exchange(down, false)); };
        engine.runFrames(2);
        // The feeder refers to the local flag above, so it has to be cleared before this function
        // returns.
        engine.inputFeeder = nullptr;
    }
};

TEST_F(SpecialScenes, TheTeleporterTakesThePlayerOutOnlyFromInside) {
    // The preference is set before the load, so each pass gets a fresh portal that starts under
    // that setting. The teleport has to work either way; the two camera effects alone follow the
    // preference.
    for (bool effects : {true, false}) {
        PlayerPrefsX::SetBool("ImgFx", effects);
        ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Last")));
        GameObject* player = root("Player");
        GameObject* portal = root("Portal");
        auto* last = portal->GetComponent<Last>();
        press(Key::E);  // outside the zone: nothing
        EXPECT_FALSE(last->teleported);
        player->transform.setPosition(portal->transform.position());
        // Setting a position does not enter the zone by itself; the overlap is noticed in the
        // frames that follow.
        engine.runFrames(3);
        EXPECT_TRUE(last->inZone);
        EXPECT_TRUE(root("Prompt")->activeSelf());
        press(Key::E);
        EXPECT_TRUE(last->teleported);
        EXPECT_FALSE(last->enabled());
        EXPECT_FALSE(player->activeSelf());
        EXPECT_TRUE(root("Stand-in")->activeSelf());
        EXPECT_FALSE(root("Prompt")->activeSelf());
        GameObject* cam = engine.mainCamera();
        EXPECT_EQ(cam->GetComponent<FisheyeEffect>()->enabled(), effects);
        EXPECT_EQ(cam->GetComponent<TwirlEffect>()->enabled(), effects);
        // 125 frames at sixty a second are about 2.08 s, five frames more than the wait.
        engine.runFrames(60 * 2 + 5);  // the way out waits two seconds
        EXPECT_TRUE(activeIs(engine, "Menu"));
    }
}

TEST_F(SpecialScenes, TheOnScreenInteractKeyAlsoTeleports) {
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Last")));
    root("Player")->transform.setPosition(root("Portal")->transform.position());
    engine.runFrames(3);
    // The flag is static and outlives the scene, so it is held for one frame and then put back for
    // whatever test runs next.
    InteractButton::simulateE = true;
    engine.frame(1.0 / 60);
    InteractButton::simulateE = false;
    EXPECT_TRUE(root("Portal")->GetComponent<Last>()->teleported);
}

TEST_F(SpecialScenes, TheRightCombinationOpensTheDevelopersRoomForGood) {
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("DevRoom")));
    auto* preview = root("Room")->GetComponent<Preview>();
    auto* door = FindObjectOfType<Door>();
    ASSERT_TRUE(preview && door);
    EXPECT_EQ(preview->current, "0000");
    EXPECT_FALSE(door->Enter);
    // Positions count from zero here but from one in the panel: pick(2, '1') presses "Position
    // 3/1" and changes the third digit.
    auto pick = [&](int position, char digit) {
        std::string path = "Position " + std::to_string(position + 1) + "/" + digit;
        root("Panel")->transform.Find(path)->gameObject->GetComponent<Button>()->Press();
    };
    pick(0, '1');
    pick(2, '1');
    // One digit is still wrong, so nothing may be saved yet.
    EXPECT_EQ(preview->current, "1010");
    EXPECT_FALSE(PlayerPrefsX::GetBool("DevRoom"));
    pick(3, '1');
    EXPECT_EQ(preview->current, "1011");
    EXPECT_TRUE(door->Enter);
    EXPECT_TRUE(PlayerPrefsX::GetBool("DevRoom"));
    EXPECT_FALSE(preview->enabled());

    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("DevRoom")));  // the next visit
    // No digit has been picked since this load, so the open door can come only from the saved
    // preference.
    EXPECT_TRUE(FindObjectOfType<Door>()->Enter);
    EXPECT_FALSE(root("Room")->GetComponent<Preview>()->enabled());
}

TEST_F(SpecialScenes, APositionOutOfRangeIsIgnored) {
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("DevRoom")));
    auto* preview = root("Room")->GetComponent<Preview>();
    // Valid positions are 0 to 3. The values -1 and 4 lie just past either end, and 100 lies far
    // beyond.
    for (int k : {-1, 4, 100}) preview->Check(k);
    EXPECT_EQ(preview->current, "0000");
}

TEST_F(SpecialScenes, TheHiddenRoomSwapsOnEveryVisit) {
    // The rooms start the wrong way round for a first visit, Room0 hidden and Room1 shown, so the
    // visit has to set both. The player starts on the trigger, and without gravity stays there
    // until the visit moves them.
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "Zero", "components": [{"type": "BoxCollider2D", "isTrigger": true},
          {"type": "ZeroLevel", "Player": "Player", "room0": "Room0", "room1": "Room1", "text": "C/Text", "LevelNum": "C/Num"}]},
      {"name": "Room0", "active": false}, {"name": "Room1"},
      {"name": "C", "components": [{"type": "Canvas"}], "children": [
          {"name": "Text", "components": [{"type": "Text"}]}, {"name": "Num", "components": [{"type": "Text"}]}]},
      {"name": "Player", "tag": "Player", "position": [0, 0, 0],
       "components": [{"type": "Rigidbody2D", "gravityScale": 0}, {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}
    ]})"));
    engine.runFrames(5);
    Text* text = root("C")->transform.Find("Text")->gameObject->GetComponent<Text>();
    Text* num = root("C")->transform.Find("Num")->gameObject->GetComponent<Text>();
    EXPECT_TRUE(root("Room0")->activeSelf());
    EXPECT_FALSE(root("Room1")->activeSelf());
    EXPECT_EQ(num->text, "Level 0");
    EXPECT_EQ(text->text, "You found first easter egg in game!");
    // The visit also puts the player elsewhere, so setting them back at the origin counts as a new
    // entry.
    EXPECT_EQ(Vec2(root("Player")->transform.position()), Vec2(-7.76f, -2.24f));
    root("Player")->transform.setPosition({0, 0, 0});  // in again
    engine.runFrames(5);
    EXPECT_FALSE(root("Room0")->activeSelf());
    EXPECT_EQ(num->text, "Level 1");
    EXPECT_EQ(text->text, "A - left \nD - right \nR - restart \nSPACE - jump");
}

TEST_F(SpecialScenes, StatusCountsFramesEvenWhileFrozen) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}, {"type": "Status", "text1": "C/A", "text2": "C/B"}],
      "children": [{"name": "A", "components": [{"type": "Text"}]}, {"name": "B", "components": [{"type": "Text"}]}]}]})"));
    Time::setTimeScale(0);
    engine.runFrames(600);
    // No frame runs after this, so the labels still hold what the last frozen frame wrote.
    Time::setTimeScale(1);
    EXPECT_EQ(root("C")->transform.Find("A")->gameObject->GetComponent<Text>()->text, "time scale : 0");
    // std::stoi throws when the text has no leading number, so a label that was left empty fails
    // the test too.
    int fps = std::stoi(root("C")->transform.Find("B")->gameObject->GetComponent<Text>()->text);
    EXPECT_GE(fps, 60);  // a whole number near the real frame rate, not a division by nothing
    EXPECT_LE(fps, 61);
}

}  // namespace
