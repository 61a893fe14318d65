// The lamp-sum lock: what the lamps show, when, and that only the whole code opens.
#include "game/puzzles/lights_new.h"

#include "engine/render/sprite_renderer.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Runs a lock that shows its code one digit at a time on four lamps, and adds each digit to its
// code string as it is drawn. The tests read the lamps as a sum of places, step the clock in
// three-second turns, and compare what was seen with the code. Because the code grows over time,
// entries made too early meet a shorter code.
struct LampsLock : test::LockWorld {
    bool make(uint64_t seed) {
        std::vector<std::string> objs{canvas({"S0", "S1", "S2"}), door()};
        for (int i = 0; i < 4; ++i)
            objs.push_back(R"({"name": "Lamp)" + std::to_string(i) +
                           R"(", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/lamp_off"}]})");
        objs.push_back(R"({"name": "Lock", "components": [{"type": "Lights_new", "Lamps": )" + test::names("Lamp", 4) +
                       R"(, "mode": ["Sprites/Props/lamp_off", "Sprites/Props/lamp_on"], "texts": ["UI/S0", "UI/S1", "UI/S2"]}]})");
        return build(objs, seed);
    }
    // The lit lamps, as a player reads them: each worth its place counted from 1.
    std::vector<int> lit() const {
        // Holds lamp indices from 0 in ascending order. The comparison with the pattern table is
        // between whole vectors, so that order matters.
        std::vector<int> out;
        auto on = Sprite::Load("Sprites/Props/lamp_on");
        for (int i = 0; i < 4; ++i)
            if (object("Lamp" + std::to_string(i))->GetComponent<SpriteRenderer>()->sprite == on) out.push_back(i);
        return out;
    }
    Lights_new* lock() const { return object("Lock")->GetComponent<Lights_new>(); }
};

TEST_F(LampsLock, EachDigitIsAPatternOfTheTableShownThreeSecondsThenAllLampsGoDark) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        ASSERT_TRUE(make(seed));
        std::string seen;
        for (int digit = 0; digit < 3; ++digit) {
            const auto lamps = lit();
            int sum = 0;
            // Lamps 0 and 3 lit give 1 + 4 = 5. All four together would give 10, one more than the
            // largest digit allowed.
            for (int i : lamps) sum += i + 1;
            // The table has two variants per sum, picked by the flag, and the lock may show
            // either.
            const bool known = lamps == Lights_new::pattern(sum, false) || lamps == Lights_new::pattern(sum, true);
            EXPECT_TRUE(known) << "seed " << seed << " digit " << digit << " sum " << sum;
            EXPECT_TRUE(sum >= 5 && sum <= 9) << "seed " << seed;
            if (!seen.empty()) {
                // Two equal digits in a row would leave a player unable to tell where one ends and
                // the next begins.
                EXPECT_NE(seen.back() - '0', sum) << "seed " << seed << ": the same digit twice";
            }
            seen += std::to_string(sum);
            seconds(3);
        }
        EXPECT_EQ(seen, lock()->code) << "seed " << seed;
        EXPECT_TRUE(lit().empty()) << "seed " << seed;
        // Six more seconds cover two further display turns.
        seconds(6);
        EXPECT_TRUE(lit().empty()) << "nothing replays the display";
    }
}

TEST_F(LampsLock, OnlyTheWholeCodeOpensAndNotBeforeTheThirdDigitIsShown) {
    ASSERT_TRUE(make(7));
    // The first digit is drawn at the start and the second after 3 seconds; the third is not due
    // until 6.
    seconds(3.5);  // two digits drawn
    const std::string two = lock()->code;
    ASSERT_EQ(two.size(), 2u);
    // Trying all ten digits rules out a lucky match with the digit still to come.
    for (char third = '0'; third <= '9'; ++third) {
        set("S0", two.substr(0, 1));
        set("S1", two.substr(1, 1));
        set("S2", std::string(1, third));
        lock()->Check();
        EXPECT_FALSE(opened()) << "opened with only two digits drawn, third " << third;
    }
    // This brings the total to 6.5 seconds, past the third draw.
    seconds(3);
    const std::string code = lock()->code;
    set("S0", code.substr(0, 1));
    set("S1", code.substr(1, 1));
    set("S2", "0");
    // The slots now end in "0", which can't be the third digit because sums run from 5 to 9.
    lock()->Check();
    EXPECT_FALSE(opened());
    set("S2", code.substr(2, 1));
    lock()->Check();
    EXPECT_TRUE(opened());
    // The lock switches itself off once solved.
    EXPECT_FALSE(lock()->enabled());
    lock()->Check();  // a disabled lock still answers: the open door opens again
    EXPECT_TRUE(opened());
}

}  // namespace
}  // namespace vx
