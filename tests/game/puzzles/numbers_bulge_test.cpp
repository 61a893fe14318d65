// The dot lock keeps its dots up for real seconds, paused or not, and drops them on success.
#include "game/puzzles/numbers_bulge.h"

#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

struct DotsLock : test::LockWorld {
    // Dot k lights for the digit k (one dot per digit keeps the reading plain).
    bool make() {
        std::vector<std::string> objs{canvas({"S0", "S1", "S2"}), door()};
        std::string list = "[";
        for (int k = 0; k < 10; ++k) {
            objs.push_back(R"({"name": "Dot)" + std::to_string(k) + R"(", "position": [)" + std::to_string(k) +
                           R"(, 3], "components": [{"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "gravityScale": 0}]})");
            list += std::string(k ? ", " : "") + R"({"num": )" + std::to_string(k) + R"(, "Dots": ["Dot)" +
                    std::to_string(k) + "\"]}";
        }
        objs.push_back(R"({"name": "Lock", "components": [{"type": "NumbersBulge", "allDots": )" + test::names("Dot", 10) +
                       ", \"List\": " + list + R"(], "on": "Sprites/Props/lamp_on", "off": "Sprites/Props/lamp_off", "text": ["UI/S0", "UI/S1", "UI/S2"]}]})");
        return build(objs, 3);
    }
    int shown() const {
        auto on = Sprite::Load("Sprites/Props/lamp_on");
        for (int k = 0; k < 10; ++k)
            if (object("Dot" + std::to_string(k))->GetComponent<SpriteRenderer>()->sprite == on) return k;
        return -1;
    }
    NumbersBulge* lock() const { return object("Lock")->GetComponent<NumbersBulge>(); }
};

TEST_F(DotsLock, TheDotsStayThreeRealSecondsWhilePausedAndFallOnSuccess) {
    ASSERT_TRUE(make());
    Time::setTimeScale(0);
    std::string seen;
    for (int digit = 0; digit < 3; ++digit) {
        const int d = shown();
        ASSERT_GE(d, 1) << "digit " << digit;
        int up = 0;  // frames the digit stays
        while (shown() == d && up < 400) {
            frames(1);
            ++up;
        }
        // Started one frame into the first digit's time.
        EXPECT_NEAR(up, digit == 0 ? 179 : 180, 2) << "digit " << digit;
        seen += std::to_string(d);
    }
    EXPECT_EQ(shown(), -1);
    Time::setTimeScale(1);
    EXPECT_EQ(seen, lock()->code);
    for (int k = 0; k < 3; ++k) set("S" + std::to_string(k), seen.substr((size_t)k, 1));
    lock()->Check(3);
    EXPECT_TRUE(opened());
    EXPECT_TRUE(theDoor()->SFX);
    EXPECT_EQ(object("Dot4")->GetComponent<Rigidbody2D>()->gravityScale(), 1);
}

}  // namespace
}  // namespace vx
