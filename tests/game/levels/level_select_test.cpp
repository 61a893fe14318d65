// The level selects on the real menu: locks from "lvl" and "secret", the pages,
// the build index each press writes, free slots, unlock-all and its restore, the
// keys, and the sizes a thumb needs.
#include <optional>

#include "engine/core/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/level_button.h"
#include "game/levels/level_mode.h"
#include "game/levels/levels_menu.h"
#include "game/core/reset.h"
#include "game/levels/unlock_all_levels.h"
#include "tests/game/core/flow_helpers.h"
#include "tests/game/game_test.h"
#include "engine/ui/event_system.h"
#include "tests/support/virtual_pad.h"
#include "tests/support/web.h"

using namespace vx;
using vx::test::GameTest;

namespace {

// Opens the real menu scene with progress written to the preferences and works its level selects
// through their own components. A test usually writes "lvl" and "secret" first, calls openMenu(),
// then open() for one page, and checks buttons found by their place on that page. In the build
// list the normal levels hold indices 3 to 102, the extra ones 103 to 112 and the secret ones 113
// to 122; locks, numbers and the "loadlvl" a press writes all follow from that layout.
struct Select : GameTest {
    Select() {
        prefs().setInt("Played", 1);  // the opening comic was seen
        engine.runStartHooks();
    }
    void openMenu() {
        // On failure the last log line is printed, which is the likeliest place to find why the
        // scene did not load.
        ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Menu"))) << (log.lines.empty() ? "" : log.lines.back());
        engine.runFrames(2);
    }
    GameObject* find(const std::string& path) { return vx::test::findPath(engine, path); }
    // Switches the pages directly instead of pressing the menu's buttons, hiding the other two
    // first so that only one select is active. The frames give the page time to set itself up.
    void open(const char* page) {
        find("Menu/Main")->SetActive(false);
        for (const char* p : {"Levels", "Extra Levels", "Secret Levels"}) find(std::string("Color Canvas/") + p)->SetActive(false);
        find(std::string("Color Canvas/") + page)->SetActive(true);
        engine.runFrames(2);
    }
    // i is the place on the page from 1 to 10, not the level number: on page 1 of the normal
    // levels, button 3 is level 13. A missing button gives null.
    LevelButton* button(const char* page, int i) {
        GameObject* g = find(std::string("Color Canvas/") + page + "/Buttons/Level (" + std::to_string(i) + ")");
        return g ? g->GetComponent<LevelButton>() : nullptr;
    }
    LevelsMenu* menu(const char* page) { return find(std::string("Color Canvas/") + page)->GetComponent<LevelsMenu>(); }
    bool lockShown(LevelButton* b) { return b->transform().Find("Lock")->gameObject->activeSelf(); }
    std::string number(LevelButton* b) { return b->transform().Find("Text")->gameObject->GetComponent<Text>()->text; }
    // Every normal, extra and secret slot holds a scene, as in the finished game.
    void fillSlots() {
        // A copy of the build list, changed and then handed back. Free slots borrow the scene file
        // of index 3 under a name of their own, which is enough to make them count as filled.
        auto list = engine.buildList();
        for (int b = 3; b <= 122; ++b)
            if (list[(size_t)b].empty()) list[(size_t)b] = {"Slot" + std::to_string(b), list[3].path};
        engine.setBuildList(list);
    }
};

TEST_F(Select, LocksFollowTheProgress) {
    fillSlots();
    prefs().setInt("lvl", 12);
    prefs().setString("secret", "0100000000");
    openMenu();
    open("Levels");
    menu("Levels")->ChangePage(true);  // page 1: levels 11 to 20
    for (int i = 1; i <= 10; ++i) {
        // With lvl at 12 the page holds levels 11 to 20, so the first two buttons are open and the
        // other eight locked.
        LevelButton* b = button("Levels", i);
        EXPECT_EQ(number(b), std::to_string(10 + i));
        EXPECT_EQ(b->unlocked, i <= 2) << 10 + i;
        EXPECT_EQ(lockShown(b), i > 2) << 10 + i;
    }
    // A press on a locked button must do nothing at all, so no level is left waiting to be loaded.
    button("Levels", 3)->Load();  // level 13
    EXPECT_FALSE(prefs().hasKey("loadlvl"));

    struct Case {
        int lvl;
        std::string secret;
        const char* page;
        std::vector<int> unlocked;
    };
    // The extra levels go on counting after the hundred normal ones, so lvl 101 opens the first.
    // In the secret string each character stands for one button, and lvl does not matter there:
    // even 999 opens none.
    const Case cases[] = {
        {101, "0000000000", "Extra Levels", {1}},
        {12, "0100000000", "Secret Levels", {2}},
        {12, "01", "Secret Levels", {2}},   // a short string locks what it lacks, without a crash
        {999, "", "Secret Levels", {}},
    };
    for (auto& c : cases) {
        prefs().setInt("lvl", c.lvl);
        prefs().setString("secret", c.secret);
        open(c.page);
        for (int i = 1; i <= 10; ++i) {
            LevelButton* b = button(c.page, i);
            // The preferences were changed after the menu was loaded, so each button is told to
            // work out its lock again.
            b->Change();
            const bool want = std::count(c.unlocked.begin(), c.unlocked.end(), i) > 0;
            EXPECT_EQ(b->unlocked, want) << c.page << " " << i << " lvl " << c.lvl << " secret " << c.secret;
        }
    }
}

TEST_F(Select, ThePageButtonsHideAtTheEnds) {
    openMenu();
    open("Levels");
    LevelsMenu* m = menu("Levels");
    auto shown = [&](const char* b) { return find(std::string("Color Canvas/Levels/") + b)->activeSelf(); };
    EXPECT_FALSE(shown("Prev"));
    EXPECT_TRUE(shown("Next"));
    // Nine turns reach the last page; the three extra ones must be ignored and not run past it.
    for (int i = 0; i < 12; ++i) m->ChangePage(true);
    EXPECT_EQ(m->cur_page, 9);
    EXPECT_FALSE(shown("Next"));
    EXPECT_TRUE(shown("Prev"));
    // Page 9, button 10: 9 * 10 + 10 = 100.
    EXPECT_EQ(number(button("Levels", 10)), "100");
    for (int i = 0; i < 12; ++i) m->ChangePage(false);
    EXPECT_EQ(m->cur_page, 0);
    EXPECT_FALSE(shown("Prev"));
    EXPECT_EQ(number(button("Levels", 1)), "1");
}

TEST_F(Select, APressWritesTheLevelsBuildIndex) {
    // A free slot stays locked whatever the progress, so the slots are filled and all progress is
    // given; what remains under test is the index alone.
    fillSlots();
    prefs().setInt("lvl", 999);
    prefs().setString("secret", "1111111111");
    struct Case {
        const char* page;
        int button, loadlvl;
    };
    // Normal level 7 is 7 + 2 = 9, extra level 3 is 102 + 3 = 105, secret level 4 is 112 + 4 =
    // 116.
    for (auto c : {Case{"Levels", 7, 9}, Case{"Extra Levels", 3, 105}, Case{"Secret Levels", 4, 116}}) {
        // Opened again for each case, because the press before it has started the loading screen.
        openMenu();
        open(c.page);
        button(c.page, c.button)->Load();
        EXPECT_EQ(prefs().getInt("loadlvl"), c.loadlvl) << c.page;
        EXPECT_TRUE(find("Loading Canvas/Bar")->activeSelf());
    }
}

TEST_F(Select, AFreeSlotIsLockedWhateverTheProgressSays) {
    prefs().setInt("lvl", 999);
    openMenu();
    open("Levels");
    menu("Levels")->ChangePage(true);
    LevelButton* built = button("Levels", 1);  // level 11, build index 13
    EXPECT_TRUE(built->unlocked);
    EXPECT_EQ(built->lvldataname, engine.buildList()[13].name);
    // The first normal level with no scene yet, wherever the build list has got to.
    int free = 3;
    while (free <= 102 && !engine.buildList()[(size_t)free].empty()) ++free;
    // Once all hundred normal levels are built this stops the test with a message, instead of
    // letting it read an extra level as a normal one.
    ASSERT_LE(free, 102) << "no free normal slot left to test";
    const int level = free - 2;
    // The menu already stands on page 1, so the count starts there. If index 25 were free, the
    // level would be 23: one more turn to page 2, then button 22 % 10 + 1 = 3.
    for (int page = 1; page < (level - 1) / 10; ++page) menu("Levels")->ChangePage(true);
    LevelButton* notMade = button("Levels", (level - 1) % 10 + 1);
    EXPECT_FALSE(notMade->unlocked);
    EXPECT_TRUE(lockShown(notMade));
    EXPECT_EQ(notMade->lvldataname, "Unknown");
    // Pressed all the same: a slot without a scene must not be written as the level to load.
    notMade->Load();
    EXPECT_FALSE(prefs().hasKey("loadlvl"));
}

TEST_F(Select, HoverShowsTheNameAndIcon) {
    prefs().setInt("lvl", 3);
    openMenu();
    open("Levels");
    Image* icon = find("Color Canvas/Levels/Icon")->GetComponent<Image>();
    Text* name = find("Color Canvas/Levels/Name")->GetComponent<Text>();
    PointerEventData p;
    // The pointer handlers are called directly, so no pointer position or raycast takes part.
    button("Levels", 2)->OnPointerEnter(p);
    EXPECT_EQ(name->text, "404");  // no language table in this test: the missing-key text
    ASSERT_TRUE(icon->sprite);
    EXPECT_EQ(icon->sprite, LevelButton::icon("Early Jump"));
    // Guards the line above: if the level's own icon were missing and Unknown came back for it,
    // the two would still be equal there.
    EXPECT_NE(icon->sprite, LevelButton::icon("Unknown"));
    button("Levels", 2)->OnPointerExit(p);
    EXPECT_FALSE(icon->sprite);
    // Level 9 lies beyond lvl 3, so hovering it must not give its picture away.
    button("Levels", 9)->OnPointerEnter(p);
    EXPECT_EQ(icon->sprite, LevelButton::icon("Unknown"));
}

TEST_F(Select, EveryLevelOfTheBuildListHasAnIcon) {
    // The picture shown for locked and free slots, so it is needed whatever the build list holds.
    EXPECT_TRUE(Resources::exists("LevelIcons/Unknown", {".png"}));
    for (int b = 3; b <= 122 && b < (int)engine.buildList().size(); ++b) {
        // Only slots with a scene need a picture, so this test fails as soon as a level is added
        // without its icon.
        if (engine.buildList()[(size_t)b].empty()) continue;
        EXPECT_TRUE(Resources::exists("LevelIcons/" + LevelSlots::levelName(b), {".png"}))
                << engine.buildList()[(size_t)b].name << ": run tools/make-level-icons build \"" << engine.buildList()[(size_t)b].name
                << "\"";
    }
}

TEST_F(Select, UnlockAllThenRestoreGivesBackTheProgressExactly) {
    prefs().setInt("lvl", 17);
    prefs().setString("secret", "0010000001");
    openMenu();
    EXPECT_TRUE(log.contains("[UnlockAll] Found General page: General"));
    GameObject* btn = find("Menu/Settings/General/UnlockAllBtn");
    ASSERT_TRUE(btn);
    auto* rt = btn->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition(), Vec2(0, 87));
    EXPECT_EQ(rt->sizeDelta, Vec2(195, 40));
    // Anchors and pivot sit in the middle, so the position checked above is an offset between the
    // centre of the page and the centre of the button.
    EXPECT_EQ(rt->anchorMin, Vec2(0.5f));
    EXPECT_EQ(rt->pivot, Vec2(0.5f));
    Text* label = btn->transform.Find("Label")->gameObject->GetComponent<Text>();
    EXPECT_EQ(label->text, "Unlock All Levels");
    EXPECT_EQ(label->fontSize, 20);
    // The first press puts the real progress aside before overwriting it; the second brings both
    // values back. The secret string has ones in two places, so a restore that lost the order
    // would show.
    btn->GetComponent<Button>()->Press();
    EXPECT_EQ(prefs().getInt("lvl"), 999);
    EXPECT_EQ(prefs().getString("secret"), "1111111111");
    EXPECT_EQ(label->text, "Restore Levels");
    btn->GetComponent<Button>()->Press();
    EXPECT_EQ(prefs().getInt("lvl"), 17);
    EXPECT_EQ(prefs().getString("secret"), "0010000001");
    EXPECT_EQ(label->text, "Unlock All Levels");
}

TEST_F(Select, LeavingTheMenuUnlockedLosesNoProgress) {
    prefs().setInt("lvl", 17);
    prefs().setString("secret", "0010000001");
    openMenu();
    find("Menu/Settings/General/UnlockAllBtn")->GetComponent<Button>()->Press();
    // The menu is loaded again while all is unlocked. The button has to see from the preferences
    // that a restore is waiting; if it saved the progress afresh, 999 would take the place of 17.
    openMenu();  // a later visit
    // Two visits must not leave two toggles behind.
    EXPECT_EQ(FindObjectsOfType<UnlockAllLevels>(true).size(), 1u);
    GameObject* btn = find("Menu/Settings/General/UnlockAllBtn");
    EXPECT_EQ(btn->transform.Find("Label")->gameObject->GetComponent<Text>()->text, "Restore Levels");
    btn->GetComponent<Button>()->Press();
    EXPECT_EQ(prefs().getInt("lvl"), 17);
    EXPECT_EQ(prefs().getString("secret"), "0010000001");
}

// A reset is a fresh start: nothing it cleared may come back through "Restore Levels".
TEST_F(Select, AResetWhileUnlockedLeavesNoRestoreBehind) {
    prefs().setInt("lvl", 17);
    prefs().setString("secret", "0010000001");
    openMenu();
    find("Menu/Settings/General/UnlockAllBtn")->GetComponent<Button>()->Press();
    find("Menu/Settings/General/Reset")->GetComponent<Reset>()->Delete();
    EXPECT_EQ(prefs().getInt("lvl"), 1);
    EXPECT_EQ(prefs().getString("secret"), "0000000000");
    // With either saved value left behind, the next menu could offer a restore of progress the
    // player has just wiped.
    EXPECT_FALSE(prefs().hasKey(UnlockAllLevels::kSavedLvl));
    EXPECT_FALSE(prefs().hasKey(UnlockAllLevels::kSavedSecret));
    // The reset starts the game again, at the opening comic; the menu after it:
    ASSERT_TRUE(vx::test::runUntil(engine, [&] { return vx::test::activeIs(engine, "Comics"); }));
    openMenu();
    GameObject* btn = find("Menu/Settings/General/UnlockAllBtn");
    ASSERT_TRUE(btn);
    EXPECT_EQ(btn->transform.Find("Label")->gameObject->GetComponent<Text>()->text, "Unlock All Levels");
    // Unlocking after the reset has to save the new progress, level 1 and ten zeros, for the
    // second press to give back.
    btn->GetComponent<Button>()->Press();
    EXPECT_EQ(prefs().getInt("lvl"), 999);
    btn->GetComponent<Button>()->Press();
    EXPECT_EQ(prefs().getInt("lvl"), 1) << "the restore gives back the reset progress, not the old one";
    EXPECT_EQ(prefs().getString("secret"), "0000000000");
}

TEST_F(Select, WithoutAGeneralPageTheToggleSaysSo) {
    // A menu without a General page: the toggle is still created, but it adds no button and logs
    // the reason.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Settings"}]})", "Menu", 1));
    EXPECT_TRUE(log.contains("[UnlockAll] General page not found"));
    EXPECT_FALSE(GameObject::Find("UnlockAllBtn"));
    EXPECT_EQ(FindObjectsOfType<UnlockAllLevels>(true).size(), 1u);
    // The other way round: a General object is there, but the scene is not the menu, so no toggle
    // may appear.
    ASSERT_TRUE(load(R"({"objects": [{"name": "General"}]})", "Other", 5));
    engine.runFrames(1);
    EXPECT_TRUE(FindObjectsOfType<UnlockAllLevels>(true).empty());  // the menu's alone
}

TEST_F(Select, KeysMoveTheSelectionReturnPressesEscapeGoesBack) {
    prefs().setInt("lvl", 5);
    openMenu();
    std::optional<Key> down, up;
    // The release goes in before the press, so a key pressed in one frame is let go in the next.
    // Dealt the other way round, both would fall into the same frame.
    engine.inputFeeder = [&](Engine& en) {
        if (up) en.input.keyEvent(*up, false), up.reset();
        if (down) en.input.keyEvent(*down, true), up = down, down.reset();
    };
    auto key = [&](Key k) {
        down = k;
        // Two frames: one for the press and one for its release.
        engine.runFrames(2);
    };
    auto selected = [&] {
        GameObject* g = EventSystem::current()->currentSelectedGameObject();
        return g ? g->name : std::string();
    };
    key(Key::DownArrow);
    EXPECT_EQ(selected(), "Play");  // the first key shows where the selection is
    key(Key::Return);
    ASSERT_TRUE(find("Color Canvas/Levels")->activeInHierarchy());
    key(Key::Tab);
    EXPECT_EQ(selected(), "Level (1)");
    key(Key::RightArrow);
    EXPECT_EQ(selected(), "Level (2)");
    key(Key::DownArrow);
    // The buttons stand five to a row, so one down from 2 is 7. Level 7 is locked at lvl 5, yet
    // the selection can rest on it.
    EXPECT_EQ(selected(), "Level (7)");
    key(Key::Escape);
    EXPECT_TRUE(find("Menu/Main")->activeInHierarchy());
    EXPECT_FALSE(find("Color Canvas/Levels")->activeInHierarchy());
}

// The same walk with a controller on SDL's virtual joystick: the stick and the
// d-pad move the selection, the south button presses, the east button goes back.
TEST_F(Select, TheControllerMovesTheSelectionSouthPressesEastGoesBack) {
    VX_NOT_UNDER_NODE("SDL hears controllers through the browser's window events");
    prefs().setInt("lvl", 5);
    ASSERT_TRUE(PadLayout::get().load("project.json"));
    setPlatform(std::make_unique<vx::test::PadPlatform>());
    {
        // The pad lives inside the inner block so that it is gone before the platform it was used
        // with is taken away below.
        vx::test::VirtualPad pad;
        openMenu();
        auto selected = [&] {
            GameObject* g = EventSystem::current()->currentSelectedGameObject();
            return g ? g->name : std::string();
        };
        // Holds for two frames and then releases for two, so that pushing the same button again,
        // as the d-pad loop does, counts as a new press.
        auto push = [&](auto&& down, auto&& up) {
            down();
            engine.runFrames(2);
            up();
            engine.runFrames(2);
        };
        // A positive Y on an SDL stick means down. As with the keys, the first push only shows
        // where the selection is.
        push([&] { pad.axis(PadAxis::LeftY, 1); }, [&] { pad.axis(PadAxis::LeftY, 0); });
        EXPECT_EQ(selected(), "Play");
        push([&] { pad.button(PadButton::A, true); }, [&] { pad.button(PadButton::A, false); });
        ASSERT_TRUE(find("Color Canvas/Levels")->activeInHierarchy());
        // Only checks that each push moves the selection to some named object; which one is left
        // to the keyboard test.
        for (PadButton b : {PadButton::DpadRight, PadButton::DpadRight}) {
            const std::string before = selected();
            push([&] { pad.button(b, true); }, [&] { pad.button(b, false); });
            EXPECT_NE(selected(), before);
            EXPECT_FALSE(selected().empty());
        }
        push([&] { pad.button(PadButton::B, true); }, [&] { pad.button(PadButton::B, false); });
        EXPECT_TRUE(find("Menu/Main")->activeInHierarchy());
        EXPECT_FALSE(find("Color Canvas/Levels")->activeInHierarchy());
    }
    setPlatform(nullptr);
}

TEST_F(Select, EverySelectButtonIsBigEnoughForAThumb) {
    openMenu();
    for (const char* page : {"Levels", "Extra Levels", "Secret Levels"}) {
        open(page);
        std::vector<std::pair<std::string, Rect>> rects;
        // Buttons on the hidden pages are left out, so each page is measured as the player sees
        // it.
        for (auto* b : FindObjectsOfType<Button>())
            rects.push_back({b->name(), b->GetComponent<RectTransform>()->screenRect()});
        for (auto& [n, r] : rects) {
            EXPECT_GE(r.width, 96) << page << " " << n;
            EXPECT_GE(r.height, 96) << page << " " << n;
        }
        // Each pair is compared once.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const Rect &a = rects[i].second, &b = rects[j].second;
                // The largest of the four signed distances between facing edges: negative when the
                // two overlap. Two buttons 100 wide in one row, at x = 0 and x = 120, give 120 -
                // 100 = 20, while the other three are below zero, so the gap is 20 and passes.
                const float gap = std::max({b.x - (a.x + a.width), a.x - (b.x + b.width), b.y - (a.y + a.height),
                                            a.y - (b.y + b.height)});
                EXPECT_GE(gap, 16) << page << ": " << rects[i].first << " and " << rects[j].first;
            }
    }
}

}  // namespace
