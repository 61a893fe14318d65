// How the standard player runs and jumps: the jump buffer, the grace period after a
// ledge, held and released keys, the touch dead zone and the variants' jumps.
#include "engine/input/input.h"
#include "game/player/player_movement.h"

#include "game/player/player_controller.h"
#include "game/player/player_double_jump.h"
#include "game/player/player_ground_check.h"
#include "game/player/player_vvv.h"
#include "game/touch/touch_controls_manager.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

class Movement : public test::PlayWorld {
protected:
    // Loads a scene so that the fixed steps fall on the same frames as after every
    // other load of this test: a rerun of a scene then moves exactly as the first.
    void reload(const std::string& json) {
        while (engine.time.frameCount % 6 != 0) frames(1);  // six frames are five steps
        ASSERT_TRUE(load(json));
        engine.prefs().setInt("jumps", 0);
    }
    bool grounded() const { return the<PlayerMovement>()->isGrounded; }
};

// A player dropped from 4 units above the floor.
std::string drop(const std::string& movement = R"("type": "PlayerMovement")") {
    return room({ground(0, -4.5f, 40), player(0, 0, movement)});
}

TEST_F(Movement, AJumpPressedUpTo0_183sBeforeLandingJumpsOnLanding) {
    reload(drop());
    const int landing = framesUntil([&] { return grounded(); });
    ASSERT_GT(landing, 20);

    struct Case {
        int framesEarly;
        bool jumps;
    };
    for (Case c : {Case{9, true}, Case{11, true}, Case{12, false}}) {
        SCOPED_TRACE(c.framesEarly);
        reload(drop());
        frames(landing - c.framesEarly - 1);
        ASSERT_FALSE(grounded());
        tap(Key::Space);
        frames(c.framesEarly + 1);
        EXPECT_EQ(jumps(), c.jumps ? 1 : 0);
        if (c.jumps) EXPECT_GT(velocity().y, 10);
        else EXPECT_TRUE(grounded());
    }
}

TEST_F(Movement, WalkingOffALedgeLeavesAGracePeriodToJumpButJumpingOffDoesNot) {
    // A ledge ending at x = 0, two units above the floor.
    const std::string ledge = room({ground(-5, -2.5f, 10), ground(0, -4.5f, 40), player(-3, -1.5f)});
    reload(ledge);
    down(Key::RightArrow);
    const int landed = framesUntil([&] { return grounded(); });
    ASSERT_LT(landed, 60);
    const int offEdge = landed + framesUntil([&] { return !grounded(); });
    ASSERT_LE(velocity().y, 0);

    for (int late : {1, 8, 12}) {
        SCOPED_TRACE(late);
        reload(ledge);
        down(Key::RightArrow);
        frames(offEdge + late - 1);
        ASSERT_FALSE(grounded());
        tap(Key::Space);
        const bool inGrace = late / 60.f <= 0.14f;
        EXPECT_EQ(jumps(), inGrace ? 1 : 0);
        EXPECT_EQ(velocity().y > 10, inGrace);
        up(Key::RightArrow);
    }

    // Off the flat floor by a jump: a press while rising only waits for the landing.
    reload(room({ground(0, -4.5f, 40), player(0, -3.5f)}));
    framesUntil([&] { return grounded(); });
    tap(Key::Space);
    ASSERT_EQ(jumps(), 1);
    framesUntil([&] { return !grounded(); });
    tap(Key::Space);
    frames(2);
    EXPECT_EQ(jumps(), 1);
    EXPECT_LT(velocity().y, 13);
}

TEST_F(Movement, HoldingJumpJumpsOnceAndEachPressAtMostOnce) {
    reload(room({ground(0, -4.5f, 40), player(0, -3.5f)}));
    framesUntil([&] { return grounded(); });
    down(Key::Space);
    frames(180);  // lands again and again with the key still down
    EXPECT_EQ(jumps(), 1);
    up(Key::Space);
    frames(1);
    tap(Key::Space);
    frames(60);
    EXPECT_EQ(jumps(), 2);
}

TEST_F(Movement, ReleasingTheKeyStopsAtTheNextPhysicsStep) {
    reload(room({ground(0, -4.5f, 40), player(-5, -3.5f)}));
    framesUntil([&] { return grounded(); });
    down(Key::D);
    frames(30);
    EXPECT_FLOAT_EQ(velocity().x, 8);
    up(Key::D);
    frames(1);  // the per-frame step reads the release
    const double stepBefore = engine.time.fixedTime;
    framesUntil([&] { return engine.time.fixedTime > stepBefore; });
    EXPECT_EQ(velocity().x, 0);
    const float x = position().x;
    frames(30);
    EXPECT_EQ(position().x, x);
}

// The touch buttons' manager as the levels would have it, with a chosen state.
struct FakeTouch : TouchControlsManager {
    void set(Vec2 move, bool jump) {
        movement_ = move;
        jumpPressed_ = jump;
    }
};

// Makes `t` the live manager for as long as it lives.
struct LiveTouch {
    explicit LiveTouch(TouchControlsManager* t) { TouchControlsManager::setInstance(t); }
    ~LiveTouch() { TouchControlsManager::setInstance(nullptr); }
};

TEST_F(Movement, ATouchBelowTheDeadZoneLeavesTheDirectionToTheKeyboard) {
    reload(room({ground(0, -4.5f, 40), player(0, -3.5f)}));
    auto* touch = object("Player")->AddComponent<FakeTouch>();
    LiveTouch live(touch);
    framesUntil([&] { return grounded(); });
    touch->set({0.005f, 0}, false);
    down(Key::A);
    frames(20);
    EXPECT_FLOAT_EQ(velocity().x, -8);
    EXPECT_EQ(the<PlayerController>()->LookDirection(), -1);
    up(Key::A);
    // Half a push still walks at full speed: the controller passes on its sign.
    touch->set({0.5f, 0}, false);
    frames(20);
    EXPECT_FLOAT_EQ(velocity().x, 8);
}

TEST_F(Movement, DoubleJumpGivesExactlyOneJumpInTheAirPerAirtime) {
    reload(drop(R"("type": "PlayerDoubleJump")"));
    auto* mover = the<PlayerDoubleJump>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        framesUntil([&] { return grounded(); });
        const int before = jumps();
        tap(Key::Space);
        framesUntil([&] { return !grounded(); });
        frames(10);
        tap(Key::Space);
        EXPECT_EQ(jumps(), before + 2);
        EXPECT_FLOAT_EQ(velocity().y, 13.12f);
        EXPECT_EQ(mover->jumpState(), JumpState::DoubleJumped);
        frames(5);
        tap(Key::Space);
        EXPECT_EQ(jumps(), before + 2);
        EXPECT_LT(velocity().y, 13);
        frames(120);  // lands long after the third press has left the buffer
    }
    EXPECT_EQ(mover->jumpState(), JumpState::NotJumped);
}

TEST_F(Movement, GravityFlipNeverAddsUpwardSpeedAndTurnsTheSpriteOver) {
    // A floor and a ceiling five units apart.
    reload(room({ground(0, -4.5f, 40), ground(0, 1.5f, 40), player(0, -3.5f, R"("type": "PlayerVVV")")}));
    auto* flip = the<PlayerVVV>();
    auto* body = the<Rigidbody2D>();
    framesUntil([&] { return grounded(); });
    for (int flips = 1; flips <= 4; ++flips) {
        SCOPED_TRACE(flips);
        tap(Key::Space);
        EXPECT_EQ(jumps(), flips);
        EXPECT_LE(velocity().y, 0);
        EXPECT_EQ(object("Player")->transform.localScale.y, flips % 2 ? -1.f : 1.f);
        EXPECT_EQ(flip->gravityMultiplier(), flips % 2 ? -1 : 1);
        frames(2);
        ASSERT_LT(framesUntil([&] { return grounded(); }), 120);
        EXPECT_EQ(body->gravityScale() < 0, flips % 2 == 1);
    }
}

}  // namespace
}  // namespace vx
