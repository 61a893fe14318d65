// The hint button of every level, its panel, and the tips quest.
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/player_prefs.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/core/ui_manager.h"
#include "game/levels/next_level.h"
#include "game/levels/scene_names.h"
#include "game/levels/tip.h"
#include "game/levels/tip_button.h"
#include "game/levels/tips_check.h"
#include "game/puzzles/door.h"
#include "game/settings/prefs_x.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

// Its level number is 10 - 2 = 8, so it counts as completed once "lvl" reaches 9.
constexpr int kLevel = 10;  // a normal level's build index

class Tips : public test::PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        // The timer is static and survives scene loads, so without this a test would start with
        // the seconds of the one before.
        TipButton::tipTimer = 0;
        UIManager::setUIEnabled(true);
    }
    void TearDown() override {
        // An open panel stops the time; a test that ends with one open would freeze the next.
        Time::setTimeScale(1);
        UIManager::setUIEnabled(true);
        PlayWorld::TearDown();
    }
    // A level with the interface every level has, at build index `b`.
    void level(int b = kLevel) {
        // Loading the same text again acts as a restart of the level. The frame after it lets the
        // new components start before a test looks at them.
        ASSERT_TRUE(engine.loadSceneFromText(
            R"({"objects": [{"template": "templates/camera"}, {"template": "templates/level_interface"}]})", "Test", b));
        frames(1);
    }
    // Each frame stands for a whole second, so three minutes take 180 frames.
    void seconds(int s) {
        for (int i = 0; i < s; ++i) engine.frame(1.0);
    }
    // Finds active objects only, so a null result means hidden as well as absent, and the tests
    // use it as a check of visibility.
    static GameObject* button() { return GameObject::Find("TipButton"); }
    static GameObject* panel() { return GameObject::Find("TipPanel"); }
};

TEST_F(Tips, TheButtonComesAfter180SecondsCountedAcrossRestartsAndAtOnceOnACompletedLevel) {
    level();
    EXPECT_FALSE(button());
    seconds(100);
    level();  // a restart
    EXPECT_FALSE(button());
    // 100 + 79 = 179 s, plus the short frames of level(), stays under 180. Two more seconds pass
    // it, which shows that the restart did not reset the count.
    seconds(79);
    EXPECT_FALSE(button());
    seconds(2);
    EXPECT_TRUE(button());

    // The count is emptied, so only the completed level can bring the button now.
    TipButton::tipTimer = 0;
    PlayerPrefs::SetInt("lvl", kLevel - 1);
    level();
    EXPECT_TRUE(button());
}

TEST_F(Tips, CompletingALevelStartsTheCountAgain) {
    // A count part of the way to 180, so a reset can be told from a timer that never ran.
    TipButton::tipTimer = 150;
    ASSERT_TRUE(load(R"({"objects": [{"name": "Exit", "components": [{"type": "NextLevel"}]}]})"));
    object("Exit")->GetComponent<NextLevel>()->Next();
    EXPECT_EQ(TipButton::tipTimer, 0);
}

TEST_F(Tips, TheOpenPanelFreezesTheGameAndLeavesOnlyTheInterfaceDrawn) {
    // 10 is above the 9 that marks this level completed, so the button is there at once and T has
    // something to open.
    PlayerPrefs::SetInt("lvl", kLevel);
    level();
    // Saved before the panel opens, because closing it must restore this very mask and not a
    // default.
    const LayerMask before = Camera::main()->cullingMask;
    tap(Key::T);
    ASSERT_TRUE(panel());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(Camera::main()->cullingMask.value, LayerMaskUtil::GetMask({"UI"}));
    EXPECT_FALSE(GameObject::Find("Pause"));
    EXPECT_FALSE(GameObject::Find("Restart"));
    tap(Key::Escape);
    // One more frame gives the pause menu a chance to react late to the same key press.
    frames(1);
    EXPECT_FALSE(panel());
    EXPECT_EQ(Time::timeScale(), 1) << "the same Escape does not open the pause menu";
    EXPECT_FALSE(GameObject::Find("PausePanel"));
    EXPECT_EQ(Camera::main()->cullingMask, before);
}

TEST_F(Tips, WithTheKeysSwitchedOffTDoesNothingButEscapeStillCloses) {
    PlayerPrefs::SetInt("lvl", kLevel);
    level();
    // Switches off the keys alone. Use() opens the panel without them, and Escape must stay live,
    // or the player would be stuck with the time stopped.
    UIManager::UIKeyboardEnabled = false;
    tap(Key::T);
    EXPECT_FALSE(panel());
    object("Tip")->GetComponent<TipButton>()->Use();
    ASSERT_TRUE(panel());
    tap(Key::Escape);
    EXPECT_FALSE(panel());
}

TEST_F(Tips, AChosenLevelsHintCountsOnceForTheQuestAndTheButtonFalls) {
    // Marks the five quest levels as chosen already. The third is set to level number 10 - 2 = 8,
    // the one loaded here, while "lvl" is left alone, so only the quest can bring the button.
    PlayerPrefsX::SetBool("TipsUsed", true);
    PlayerPrefs::SetInt("tip_num_3", kLevel - 2);
    level();
    frames(1);
    ASSERT_TRUE(button()) << "a chosen level has its hint at once";
    auto* tip = object("Tip")->GetComponent<TipButton>();
    // Taken before the fall, which is measured against it.
    const float y = button()->GetComponent<RectTransform>()->anchoredPosition().y;

    tip->Use();
    EXPECT_TRUE(PlayerPrefsX::GetBool("tip_used_3"));
    EXPECT_FALSE(PlayerPrefsX::GetBool("tip_used_1"));
    // The second call closes the panel. Only then does the button drop, and 30 frames must carry
    // it more than 100 units down.
    tip->Use();
    frames(30);
    ASSERT_TRUE(button());
    EXPECT_LT(button()->GetComponent<RectTransform>()->anchoredPosition().y, y - 100);

    auto quest = [] {
        std::vector<int> v;
        // The default of -1 tells a key that was not stored from a stored 0, so comparing the
        // lists also catches a write that changes no meaning.
        for (int i = 1; i <= 5; ++i) v.push_back(PlayerPrefs::GetInt("tip_used_" + std::to_string(i), -1));
        return v;
    };
    const auto before = quest();
    tip->Use();
    tip->Use();
    EXPECT_EQ(quest(), before);
}

TEST_F(Tips, TheQuestChoosesFiveDifferentReachableLevelsOnce) {
    const int tipsLevel = Scenes::kFirstNormal + 40;
    // Returns level numbers, not build indices; adding 2 turns one into the other in the checks
    // that follow.
    const auto reachable = TipsCheck::reachable(tipsLevel);
    ASSERT_FALSE(reachable.empty());
    for (int n : reachable) {
        EXPECT_TRUE(n >= 1 && n <= TipsCheck::kHighestLevel);
        EXPECT_EQ(Scenes::levelKind(n + 2), Scenes::LevelKind::Normal) << n << " has no level";
        // The player must be able to have visited each candidate before reaching the quest.
        EXPECT_LT(n + 2, tipsLevel);
    }
    const std::string scene = R"({"objects": [{"name": "Quest", "components": [{"type": "TipsCheck"}]}, )"
                              R"({"template": "templates/door", "components": [{"type": "Door", "Opend": false}]}]})";
    // The choice varies from run to run, so one run could pass by luck. Clearing the preferences
    // makes each run a first visit.
    for (int run = 0; run < 20; ++run) {
        engine.prefs().deleteAll();
        ASSERT_TRUE(engine.loadSceneFromText(scene, "Tips", tipsLevel));
        frames(1);
        std::set<int> chosen;
        for (int i = 1; i <= 5; ++i) {
            const int n = PlayerPrefs::GetInt("tip_num_" + std::to_string(i));
            EXPECT_NE(std::find(reachable.begin(), reachable.end(), n), reachable.end()) << n;
            chosen.insert(n);
        }
        // The set drops duplicates, so a size of 5 means five different levels. With fewer
        // reachable ones, each is taken once.
        EXPECT_EQ(chosen.size(), std::min<size_t>(5, reachable.size()));
    }
    // The choice of the last run is still stored, so the next load is a second visit.
    const int first = PlayerPrefs::GetInt("tip_num_1");
    ASSERT_TRUE(engine.loadSceneFromText(scene, "Tips", tipsLevel));
    frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("tip_num_1"), first) << "chosen on the first visit only";
    EXPECT_FALSE(the<Door>("door")->Enter);

    // With all five hints used, the door that was shut a moment ago has to be open after the next
    // load.
    for (int i = 1; i <= 5; ++i) PlayerPrefsX::SetBool("tip_used_" + std::to_string(i), true);
    ASSERT_TRUE(engine.loadSceneFromText(scene, "Tips", tipsLevel));
    frames(1);
    EXPECT_TRUE(the<Door>("door")->Enter);
}

TEST_F(Tips, EveryBuiltLevelHasItsTipInEveryLanguage) {
    // The key is the scene name in lower case with underscores for spaces, between "tip_" and
    // "_1".
    EXPECT_EQ(Tip::levelKey("Another door"), "tip_another_door_1");
    for (const char* language : {"English", "Russian"}) {
        auto doc = nlohmann::json::parse(*Resources::readText(std::string("StreamingAssets/") + language + ".json"));
        std::set<std::string> keys;
        for (auto& item : doc["items"]) keys.insert(item["key"].get<std::string>());
        // The range spans normal, extra and secret levels. Slots that hold no level are passed
        // over, so an unfinished build list does not fail here.
        for (int b = Scenes::kFirstNormal; b <= Scenes::kLastSecret; ++b)
            if (Scenes::levelKind(b) != Scenes::LevelKind::None) {
                const std::string name = engine.buildList()[b].name;
                EXPECT_TRUE(keys.count(Tip::levelKey(name))) << language << ": " << name;
            }
    }
}

}  // namespace
}  // namespace vx
