// The sum lock multiplies before it adds, and shuts the scene's door when it starts.
#include "game/puzzles/maths_check.h"

#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Checks the arithmetic, the displayed task and the entry of a sum lock. The lock draws x, y and z
// itself, so the test first compares its result with the formula, then overwrites the numbers to
// try known answers.
struct SumLock : test::LockWorld {};

TEST_F(SumLock, TheTaskIsShownWithoutSpacesAndTwoPlusThreeTimesFourIsFourteen) {
    // The door is built open, so finding it shut after the first frame is the lock's doing.
    ASSERT_TRUE(build({canvas({"Task"}), door(true), R"({"name": "Answer", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Tens", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]},
        {"name": "Ones", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]}]})",
                       R"({"name": "Lock", "components": [{"type": "MathsCheck", "_text": "UI/Task"}]})"}));
    EXPECT_FALSE(opened()) << "the door is shut at the start";
    auto* lock = object("Lock")->GetComponent<MathsCheck>();
    EXPECT_EQ(text("Task")->text, MathsCheck::task(lock->x, lock->y, lock->z));
    EXPECT_EQ(lock->res, lock->x + lock->y * lock->z);
    EXPECT_EQ(MathsCheck::task(2, 3, 4), "2+3*4=");

    // The result is set along with the operands, since it is stored separately.
    lock->x = 2, lock->y = 3, lock->z = 4, lock->res = 14;
    struct Case {
        const char *tens, *ones;
        bool opens;
    } cases[] = {{"2", "0", false}, {"", "14", true}, {"1", "4", true}};
    // 20 is what (2 + 3) * 4 would give. The two texts are joined, so "" with "14" is the same
    // answer as "1" with "4".
    for (auto& c : cases) {
        // Shutting the door keeps one case's success from counting for the next.
        theDoor()->Close();
        object("Answer/Tens")->GetComponent<Text>()->text = c.tens;
        object("Answer/Ones")->GetComponent<Text>()->text = c.ones;
        lock->Check(object("Answer"));
        EXPECT_EQ(opened(), c.opens) << c.tens << c.ones;
        EXPECT_TRUE(lock->enabled()) << "the sum lock stays on";
    }
}

}  // namespace
}  // namespace vx
