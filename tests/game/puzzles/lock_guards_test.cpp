// Thin or wrong content never crashes a lock: bad slot numbers, slots that are not
// one character, empty lists, and a disabled lock still answering its controls.
#include "game/puzzles/destroyer_checker.h"
#include "game/puzzles/emoji_checker.h"
#include "game/puzzles/emoji_click.h"
#include "game/puzzles/encription.h"
#include "game/puzzles/inv_check.h"
#include "game/puzzles/morze.h"
#include "game/puzzles/re_random.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Feeds locks incomplete or out-of-range content and checks that their entries and doors stay as
// they should. Each test builds its own scene, usually with several locks or controls, and calls
// their methods directly as buttons would. After the bad input, some tests go on to solve the
// lock, which shows that it still works and was not left damaged.
struct Guards : test::LockWorld {};

TEST_F(Guards, SlotNumbersOutsideTheLockAreSkipped) {
    ASSERT_TRUE(build({canvas({"D0", "D1", "D2", "S0", "S1", "S2"}), door(),
                       R"({"name": "Lock", "components": [{"type": "DestroyerChecker", "texts": ["UI/D0", "UI/D1", "UI/D2"], "texts_buttons": ["UI/S0", "UI/S1", "UI/S2"]},
                           {"type": "Morze", "_letters": ["A"], "_values": [".-"], "buttons": ["UI/S0"]},
                           {"type": "InvCheck"}, {"type": "EmojiChecker", "key": "1"}]})"}));
    GameObject* lock = object("Lock");
    // The three slots of DestroyerChecker count from 1, so 0 and 4 are the nearest numbers
    // outside. InvCheck and EmojiChecker have no controls here, so every number is outside for
    // them.
    for (int bad : {-1, 0, 4, 99}) {
        lock->GetComponent<DestroyerChecker>()->Check(bad);
        lock->GetComponent<Morze>()->Check(bad);
        lock->GetComponent<InvCheck>()->Check(bad);
        lock->GetComponent<EmojiChecker>()->Check(bad);
    }
    // "000" is the entry before any slot has been read.
    EXPECT_EQ(lock->GetComponent<DestroyerChecker>()->current, "000");
    EXPECT_FALSE(opened());
}

TEST_F(Guards, ASlotThatIsNotOneCharacterLeavesTheEntryAsItWas) {
    ASSERT_TRUE(build({canvas({"D0", "D1", "D2", "S0", "S1", "S2"}), door(),
                       R"({"name": "Lock", "components": [{"type": "DestroyerChecker", "texts": ["UI/D0", "UI/D1", "UI/D2"], "texts_buttons": ["UI/S0", "UI/S1", "UI/S2"]}]})"}));
    auto* lock = object("Lock")->GetComponent<DestroyerChecker>();
    const std::string code = lock->code;
    // One text is too short and one too long. Writing either into the entry would change its
    // length and shift the digits after it.
    for (const char* bad : {"", "12"}) {
        set("S1", bad);
        // Slots count from 1 here, so 2 reads S1.
        lock->Check(2);
        EXPECT_EQ(lock->current, "000") << '"' << bad << '"';
    }
    // The same lock then takes the real code, one slot at a time, with k + 1 as the slot number.
    for (int k = 0; k < 3; ++k) {
        set("S" + std::to_string(k), code.substr((size_t)k, 1));
        lock->Check(k + 1);
    }
    EXPECT_TRUE(opened());
    EXPECT_TRUE(theDoor()->SFX) << "opened with sound";
    EXPECT_FALSE(lock->enabled());
    lock->Check(1);  // disabled, still answers
    EXPECT_TRUE(opened());
}

TEST_F(Guards, APictureBeyondTheTenthIsSkippedAndTheDoorOpensOnce) {
    std::string many = "[";
    // Twelve entries made from five repeating pictures. Places run from 0 to 11, so 10 and 11 need
    // two digits.
    for (int k = 0; k < 12; ++k) many += std::string(k ? ", " : "") + "\"Sprites/Lock/emoji_" + std::to_string(k % 5) + "\"";
    ASSERT_TRUE(build({canvas({}), door(),
                       R"({"name": "Face", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "EmojiClick", "emojis": )" + many + "]}]}",
                       R"({"name": "Empty", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "EmojiClick"}]})",
                       R"({"name": "Lock", "components": [{"type": "EmojiChecker", "key": "2", "achKey": "3", "keys": ["Face"], "door": "door"}]})"}));
    auto* face = object("Face")->GetComponent<EmojiClick>();
    auto* lock = object("Lock")->GetComponent<EmojiChecker>();
    face->Back();
    EXPECT_EQ(face->key, 11) << "back from the first is the last";
    lock->Check(0);
    // The entry has one character per control, so writing "11" would make it too long. It keeps
    // its starting "0".
    EXPECT_EQ(lock->current, "0") << "a two-digit place is not written";
    for (int i = 0; i < 3; ++i) face->Click();  // 11 -> 0 -> 1 -> 2
    lock->Check(0);
    EXPECT_TRUE(opened());
    // The entry is still right after the door is shut by hand, so only the lock's memory of having
    // opened it can keep it from opening again.
    theDoor()->Close();
    lock->Check(0);
    EXPECT_FALSE(opened()) << "the door opens once";
    auto* empty = object("Empty")->GetComponent<EmojiClick>();
    // With no pictures there is nothing to step through, and both directions leave the place at 0.
    empty->Click();
    empty->Back();
    EXPECT_EQ(empty->key, 0);
}

TEST_F(Guards, EmptyListsAndAGridLargerThanSixteenCellsDoNotCrash) {
    std::string cells = "[", nums = "[";
    std::vector<std::string> names;
    // Twenty cells are four more than the lock uses. It must cap its count at 16 and choose its
    // position below that.
    for (int k = 0; k < 20; ++k) {
        names.push_back("C" + std::to_string(k));
        cells += std::string(k ? ", " : "") + "\"UI/C" + std::to_string(k) + "\"";
        nums += std::string(k ? ", " : "") + "0";
    }
    ASSERT_TRUE(build({canvas(names), door(),
                       R"({"name": "Cipher", "components": [{"type": "Encription"}]})",
                       R"({"name": "Grid", "components": [{"type": "ReRandom", "grids": )" + cells + "], \"nums\": " + nums + "]}]}"}));
    // The cipher lock with no words and no cell template has already been through loading and its
    // first frame by now.
    auto* grid = object("Grid")->GetComponent<ReRandom>();
    EXPECT_EQ(grid->cells(), 16);
    EXPECT_LT(grid->cur_pos, 16);
    grid->Generate();
    grid->Check();  // no slots: nothing to read
    EXPECT_FALSE(opened());
}

}  // namespace
}  // namespace vx
