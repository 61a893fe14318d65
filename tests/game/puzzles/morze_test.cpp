// The signs lock: the entry follows what the slots show, from the start.
#include "game/puzzles/morze.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

struct MorzeLock : test::LockWorld {};

TEST_F(MorzeLock, ASlotAlreadyShowingTheLetterWantedNeedsNoTurn) {
    // One letter in the table, so the word is "AAA"; the first slot shows "A" from the start.
    std::string ui = canvas({"S0", "S1", "S2"});
    ui.replace(ui.find(R"("text": "0")"), 11, R"("text": "A")");
    ASSERT_TRUE(build({ui, door(),
                       R"({"name": "Lock", "components": [{"type": "Morze", "_letters": ["A"], "_values": [".-"],
                           "buttons": ["UI/S0", "UI/S1", "UI/S2"]}]})"}));
    auto* lock = object("Lock")->GetComponent<Morze>();
    ASSERT_EQ(lock->_word, "AAA");
    for (int k : {1, 2}) {
        EXPECT_FALSE(opened());
        set("S" + std::to_string(k), "A");
        lock->Check(k);
    }
    EXPECT_TRUE(opened());
}

}  // namespace
}  // namespace vx
