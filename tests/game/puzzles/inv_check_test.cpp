// The inverted-arrow lock: its eight states, how it starts, and its answer 7 - r.
#include "game/puzzles/inv_check.h"

#include "game/puzzles/inv_button.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Builds three displayed arrows and three clickable ones, tied together by a lock. An arrow's
// state is a number from 0 to 7 that selects a sprite and the signs of its scale, and its opposite
// is 7 minus that state. The lock's code holds the opposites of the displayed arrows, and the
// tests click the inputs round to it.
struct ArrowsLock : test::LockWorld {
    bool make(uint64_t seed) {
        std::vector<std::string> objs{canvas({}), door()};
        for (int k = 0; k < 3; ++k) {
            const std::string arrows = R"(["Sprites/Lock/arrow_0", "Sprites/Lock/arrow_1", "Sprites/Lock/arrow_2"])";
            objs.push_back(R"({"name": "Show)" + std::to_string(k) + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "InvButton", "sprites": )" + arrows + "}]}");
            objs.push_back(R"({"name": "In)" + std::to_string(k) + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "InvButton", "clickable": true, "sprites": )" + arrows + "}]}");
        }
        objs.push_back(R"({"name": "Lock", "components": [{"type": "InvCheck", "codes": )" + test::names("Show", 3) +
                       R"(, "buttons": )" + test::names("In", 3) + "}]}");
        return build(objs, seed);
    }
    InvButton* arrow(const std::string& n) const { return object(n)->GetComponent<InvButton>(); }
};

TEST_F(ArrowsLock, TheStatesTurnThreeArrowsAndOppositesAreSevenApart) {
    // Indexed by state. States that add up to 7 share a sprite and differ only in scale signs: 2
    // and 5 both use arrow_1, once at (1.25, 1.25) and once at (-1.25, -1.25).
    struct Want {
        int sprite;
        float sx, sy;
    } want[8] = {{2, 1.25f, 1.25f}, {0, -1.25f, -1.25f}, {1, 1.25f, 1.25f}, {0, 1.25f, -1.25f},
                 {0, 1.25f, 1.25f}, {1, -1.25f, -1.25f}, {0, -1.25f, 1.25f}, {2, 1.25f, -1.25f}};
    ASSERT_TRUE(make(1));
    InvButton* b = arrow("Show0");
    for (int s = 0; s < 8; ++s) {
        // Setting the state before s and clicking once must land on s. For s = 0 that means
        // starting from -1, one before the first state.
        b->Set(s - 1);
        b->Click();
        EXPECT_EQ(b->spr, s);
        EXPECT_EQ(b->alt, 7 - s);
        EXPECT_EQ(object("Show0")->GetComponent<Image>()->sprite, Sprite::Load("Sprites/Lock/arrow_" + std::to_string(want[s].sprite)));
        EXPECT_EQ(object("Show0")->transform.localScale, Vec3(want[s].sx, want[s].sy, 1)) << s;
    }
    b->Click();
    EXPECT_EQ(b->spr, 0) << "7 wraps to 0";
}

TEST_F(ArrowsLock, NoInputStartsOnItsAnswerNeighboursDifferAndTheAnswerIsSevenMinusTheShownState) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        ASSERT_TRUE(make(seed));
        auto* lock = object("Lock")->GetComponent<InvCheck>();
        for (int k = 0; k < 3; ++k) {
            const int shown = arrow("Show" + std::to_string(k))->spr;
            // The code stores each answer as a digit character, so a displayed state of 2 gives
            // '5'.
            EXPECT_EQ(lock->code[(size_t)k] - '0', 7 - shown) << "seed " << seed;
            EXPECT_NE(arrow("In" + std::to_string(k))->spr, 7 - shown) << "seed " << seed << ": starts on its answer";
            // Only adjacent displays are compared; the first and third may show the same state.
            if (k > 0) {
                EXPECT_NE(arrow("Show" + std::to_string(k - 1))->spr, shown) << "seed " << seed;
            }
        }
        // Turned by clicks, as a player does, until each shows its answer.
        for (int k = 0; k < 3; ++k) {
            InvButton* in = arrow("In" + std::to_string(k));
            // Clicks go through all eight states in a ring, so the loop ends. An input that
            // doesn't start on its answer gets at least one click, so Check(k) runs for each slot.
            // The door must still be shut before each click, since this arrow is still wrong.
            while (in->spr != lock->code[(size_t)k] - '0') {
                EXPECT_FALSE(opened());
                in->Click();
                lock->Check(k);
            }
        }
        EXPECT_TRUE(opened()) << "seed " << seed;
    }
}

TEST_F(ArrowsLock, StateThreeIsAnsweredByFourAndFourByThree) {
    ASSERT_TRUE(make(2));
    EXPECT_EQ(arrow("Show0")->alt, 7 - arrow("Show0")->spr);
    // Set alone updates the opposite; no click is needed.
    arrow("Show1")->Set(3);
    EXPECT_EQ(arrow("Show1")->alt, 4);
    arrow("Show1")->Set(4);
    EXPECT_EQ(arrow("Show1")->alt, 3);
}

}  // namespace
}  // namespace vx
