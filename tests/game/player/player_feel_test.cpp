// How the walk looks and feels: smooth drawing at any frame rate, walls of tiles that
// do not hold the player, ledge corners, the first frame of a walk and the steps heard.
#include <algorithm>
#include <cstdio>

#include "engine/input/input.h"
#include "game/player/player_controller.h"
#include "game/player/player_movement.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

class Feel : public test::PlayWorld {
protected:
    bool grounded() const { return the<PlayerMovement>()->isGrounded; }
    void framesAt(double fps, int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / fps);
    }
};

// One-unit boxes stacked into a wall from the floor up, as tiles make one.
std::string tileWall(float x, float bottom, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? ", " : "") + ground(x, bottom + 0.5f + (float)i, 1);
    return s;
}

TEST_F(Feel, AtSixtyAndAHundredFortyFourFramesTheDrawnWalkAdvancesEvenly) {
    for (double fps : {60.0, 144.0}) {
        SCOPED_TRACE(fps);
        ASSERT_TRUE(load(room({ground(0, -4.5f, 200), player(-80, -3.5f)})));
        framesAt(fps, (int)fps / 2);
        down(Key::D);
        framesAt(fps, (int)fps / 2);  // up to full speed
        std::vector<float> steps;
        float last = position().x;
        for (int i = 0; i < (int)fps; ++i) {
            framesAt(fps, 1);
            steps.push_back(position().x - last);
            last = position().x;
        }
        up(Key::D);
        const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
        const float expected = 8 / (float)fps;
        std::printf("drawn x per frame at %.0f fps: %.5f .. %.5f (walk speed gives %.5f)\n", fps, *lo, *hi, expected);
        EXPECT_NEAR(*lo, expected, expected * 0.02f);
        EXPECT_NEAR(*hi, expected, expected * 0.02f);
    }
}

TEST_F(Feel, APlayerHeldIntoAWallOfTilesSlidesDownToTheFloorAndCanJump) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), tileWall(2, -4, 8), player(1.2f, 2)})));
    down(Key::D);
    int airborne = 0;
    for (int i = 0; i < 120 && position().y > -3.3f; ++i, ++airborne) {
        frames(1);
        if (position().y > -3.f) {  // well above the floor, drawn a step behind
            ASSERT_FALSE(grounded()) << "a wall is no floor, frame " << i;
        }
    }
    EXPECT_LT(airborne, 60);  // it fell, not hung on a seam
    frames(30);
    EXPECT_TRUE(grounded());
    EXPECT_LT(position().y, -3.4f);
    tap(Key::Space);
    frames(10);
    EXPECT_GT(position().y, -2.5f);
    frames(60);
    EXPECT_TRUE(grounded());  // back down beside the wall, not hanging on it
    EXPECT_LT(position().y, -3.4f);
}

TEST_F(Feel, WhereverThePlayerComesToRestOnALedgeCornerItCanJump) {
    // A ledge ending at x = 0, two units above the floor. The body is 0.5 wide.
    for (float x : {0.1f, 0.2f, 0.23f, 0.24f, 0.245f}) {
        SCOPED_TRACE(x);
        ASSERT_TRUE(load(room({ground(-5, -2.5f, 10), ground(0, -4.5f, 40), player(x, -1.5f)})));
        frames(60);
        if (position().y < -3) continue;  // slid off: nothing to rest on
        const float y = position().y;
        tap(Key::Space);
        frames(10);
        EXPECT_GT(position().y, y + 1);
    }
}

TEST_F(Feel, ADisabledControllerLeavesTheWalkToTheMovementsOwnKeys) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f)})));
    frames(30);
    down(Key::D);
    frames(30);
    ASSERT_FLOAT_EQ(velocity().x, 8);
    the<PlayerController>()->setEnabled(false);
    up(Key::D);
    frames(5);
    EXPECT_EQ(velocity().x, 0);
    down(Key::A);
    frames(5);
    EXPECT_FLOAT_EQ(velocity().x, -8);
}

TEST_F(Feel, TheFirstPhysicsStepAfterTheKeyGoesDownMoves) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f)})));
    frames(30);
    down(Key::D);
    frames(1);  // the frame whose step reads the key
    const double stepBefore = engine.time.fixedTime;
    framesUntil([&] { return engine.time.fixedTime > stepBefore; });
    EXPECT_FLOAT_EQ(velocity().x, 8);
}

TEST_F(Feel, WalkingIsHeardStepByStepAndStandingIsSilent) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 100), player(-40, -3.5f)})));
    frames(60);
    double t0 = now();
    frames(60);
    const double standing = rms(t0, now());
    down(Key::D);
    frames(10);
    t0 = now();
    frames(60);
    const double walking = rms(t0, now());
    EXPECT_LT(standing, 1e-4);
    EXPECT_GT(walking, 0.003);
}

}  // namespace
}  // namespace vx
