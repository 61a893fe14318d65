// The standard player's controller beside its movement (one press, one jump), the
// freeze switches, the controller variants, the pick-up and the older characters.
#include "game/player/player_controller.h"

#include "engine/core/log.h"
#include "game/player/cyclops.h"
#include "game/player/legacy_character_2d.h"
#include "game/player/player_cyclop.h"
#include "game/player/player_ground_check.h"
#include "game/player/player_movement.h"
#include "game/player/player_sound.h"
#include "game/player/power_jump.h"
#include "game/player/strong_by_size.h"
#include "game/touch/interact_button.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

// Each test loads its own room before it touches anything, because the base set-up only builds the
// engine. Helpers that take no name look for an object called "Player"; the older characters are
// called "Hero" and must be asked for by that name.
class Controller : public test::PlayWorld {
protected:
    bool grounded() const { return the<PlayerMovement>()->isGrounded; }
    // The floor is one unit thick around y = -4.5, so its top is at -4 and the player starts just
    // above it. The two room calls are separate because room() puts a comma before each entry, and
    // an empty string would leave broken JSON. The wait gives up after 600 frames without failing.
    void standOnFloor(const std::string& extra = "") {
        ASSERT_TRUE(load(extra.empty() ? room({ground(0, -4.5f, 40), player(0, -3.5f)})
                                       : room({ground(0, -4.5f, 40), player(0, -3.5f), extra})));
        framesUntil([&] { return grounded(); });
    }
    // The loudness of what was heard over one jump sound from `t0` on.
    double loudness(double t0) { return rms(t0, t0 + the<PlayerSound>()->jumpSound()->length()); }
};

TEST_F(Controller, OnePressOfSpaceIsOneJumpOneCountAndOneSound) {
    standOnFloor();
    auto* sound = the<PlayerSound>();
    ASSERT_TRUE(sound->jumpSound());
    // Rounded up to whole frames at 60 a second, plus two spare, so the whole clip is heard before
    // it is measured: a 0.5 s clip gives 32 frames.
    const int clipFrames = (int)std::ceil(sound->jumpSound()->length() * 60) + 2;

    double t0 = now();
    tap(Key::Space);
    EXPECT_EQ(jumps(), 1);
    EXPECT_FLOAT_EQ(velocity().y, 13.12f);
    frames(clipFrames);
    const double pressed = loudness(t0);
    // Two more seconds keep the jump's own sound out of the reference recordings below.
    frames(120);

    t0 = now();
    sound->PlaySound(sound->jumpSound());
    frames(clipFrames);
    const double once = loudness(t0);
    // Two copies started together add up in step, so their loudness is double. A press that played
    // its sound twice would land near this value instead of near a single play.
    t0 = now();
    sound->PlaySound(sound->jumpSound());
    sound->PlaySound(sound->jumpSound());
    frames(clipFrames);
    const double twice = loudness(t0);

    // Without this, silence would pass both comparisons, as zero is near zero.
    ASSERT_GT(once, 0.01);
    EXPECT_NEAR(pressed, once, once * 0.05);
    EXPECT_NEAR(twice, 2 * once, once * 0.1);
}

TEST_F(Controller, FreezeStopsWalkingAndJumpingAndFreezeJumpOnlyJumping) {
    standOnFloor();
    auto* controller = the<PlayerController>();
    // D goes down once and is never released in this test, so the walking further on comes from
    // the same held key once the freeze is lifted.
    down(Key::D);
    frames(10);
    controller->freeze = true;
    frames(3);
    const float x = position().x;
    tap(Key::Space);
    frames(30);
    EXPECT_NEAR(position().x, x, 1e-4);
    EXPECT_EQ(jumps(), 0);
    EXPECT_TRUE(grounded());

    controller->freeze = false;
    controller->freezeJump = true;
    frames(20);
    // At 8 units a second, 20 frames cover about 2.67 units, so more than 2 shows a walk at nearly
    // full speed.
    EXPECT_GT(position().x, x + 2);
    tap(Key::Space);
    frames(30);
    EXPECT_EQ(jumps(), 0);

    // A key held through the freeze does not jump the moment it lifts.
    controller->freezeJump = false;
    frames(1);
    EXPECT_EQ(jumps(), 0);
    // A working jump at the end shows that the zero counts above came from the switches and not
    // from a dead key.
    tap(Key::Space);
    EXPECT_EQ(jumps(), 1);
}

TEST_F(Controller, MirroredWalksFromTheTouchSetsHoldsAndStaysFrozenWhenFrozen) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f, R"("type": "PlayerMovement")",
                                                         R"("type": "PlayerMirrored")")})));
    framesUntil([&] { return grounded(); });
    // The touch hold goes in directly, not through the queued keys, and lasts until its release
    // call. That is why the test also ends with a release.
    InteractButton::pressDirection(Key::A);
    frames(10);
    EXPECT_FLOAT_EQ(velocity().x, -8);
    InteractButton::releaseDirection(Key::A);
    frames(5);
    EXPECT_EQ(velocity().x, 0);

    the<PlayerController>()->freeze = true;
    InteractButton::pressDirection(Key::D);
    frames(10);
    EXPECT_EQ(velocity().x, 0);
    InteractButton::releaseDirection(Key::D);
}

// A player whose looks turn the cyclops' eye, and the cyclops ahead of it.
std::string cyclopsRoom() {
    // The cyclops' trigger spans x 5.5 to 6.5 and reaches down to the floor, so a player walking
    // right along the ground must pass through it.
    return room({ground(0, -4.5f, 40),
                 R"({"name": "Player", "tag": "Player", "layer": "Player", "position": [0, -3.5],
                     "components": [{"type": "Rigidbody2D", "constraints": "FreezeRotation"},
                                    {"type": "BoxCollider2D", "size": [0.5, 0.96]},
                                    {"type": "PlayerMovement"}, {"type": "PlayerController"}, {"type": "PlayerCyclop"}],
                     "children": [{"name": "GroundCheck", "components": [{"type": "PlayerGroundCheck", "_collider": "Player",
                                   "_raycastSize": [0.45, 0.1], "_groundMask": ["Ground"], "_offset": 0.5}]}]})",
                 R"({"name": "Cyclops", "position": [6, -3],
                     "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/lamp_on"},
                                    {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
                                    {"type": "Cyclops", "_eyeRenderer": "Cyclops"}]})"});
}

TEST_F(Controller, CyclopsIsForfeitedByASingleLeftPressAnywhere) {
    for (bool lookLeft : {false, true}) {
        SCOPED_TRACE(lookLeft);
        ASSERT_TRUE(load(cyclopsRoom()));
        auto* cyclops = the<Cyclops>("Cyclops");
        auto* eye = the<SpriteRenderer>("Cyclops");
        framesUntil([&] { return grounded(); });
        if (lookLeft) {
            tap(Key::A);
            EXPECT_TRUE(eye->flipX);
            EXPECT_EQ(object("Player")->transform.localScale.x, -1);
        }
        // The release of A left over from the tap is delivered in this same frame, ahead of the
        // press of D, so the two directions are not held together.
        down(Key::D);
        framesUntil([&] { return position().x > 6; });
        up(Key::D);
        EXPECT_FALSE(eye->flipX);
        // The eye looks right again in both passes, yet the pass with the single A tap must still
        // lose the achievement: what counts is the earlier look, not the present one.
        EXPECT_EQ(cyclops->achievement(), !lookLeft);
    }
}

TEST_F(Controller, EachPowerJumpMultipliesTheJumpForceByOnePointFour) {
    const char* pickup = R"({"name": "%s", "position": [%d, -3.5],
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Props/coin"},
                       {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}, {"type": "PowerJump"}]})";
    char a[512], b[512];
    std::snprintf(a, sizeof a, pickup, "Power A", 2);
    std::snprintf(b, sizeof b, pickup, "Power B", 4);
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f), a, b})));
    framesUntil([&] { return grounded(); });
    down(Key::D);
    // The pick-ups are 0.5 wide at x = 2 and x = 4, so x = 3 lies between them and x = 5 beyond
    // both. The force goes from 13.12 to 18.368 and then to about 25.715.
    framesUntil([&] { return position().x > 3; });
    EXPECT_FLOAT_EQ(the<PlayerMovement>()->jumpForce, 13.12f * 1.4f);
    framesUntil([&] { return position().x > 5; });
    up(Key::D);
    EXPECT_FLOAT_EQ(the<PlayerMovement>()->jumpForce, 13.12f * 1.4f * 1.4f);
    tap(Key::Space);
    EXPECT_FLOAT_EQ(velocity().y, 13.12f * 1.4f * 1.4f);
    frames(200);
    EXPECT_EQ(object("Power A"), nullptr);
    EXPECT_EQ(object("Power B"), nullptr);
}

// An older character with the ground and ceiling checks it looks for.
std::string legacy(const std::string& character, const std::string& control, const std::string& body = "") {
    // The character argument is the inside of a JSON object and may carry extra fields, while
    // control is a bare type name. The body text is placed straight before "components", so it
    // must be empty or end with a comma.
    return R"({"name": "Hero", "layer": "Player", "position": [0, -3.5], )" + body +
           R"("components": [{"type": "Rigidbody2D", "constraints": "FreezeRotation", "gravityScale": 3},
                            {"type": "BoxCollider2D", "size": [0.5, 0.96]},
                            {)" + character + R"(, "m_WhatIsGround": ["Ground"]}, {"type": ")" + control + R"("}],
             "children": [{"name": "GroundCheck", "position": [0, -0.5]}, {"name": "CeilingCheck", "position": [0, 0.5]}]})";
}

TEST_F(Controller, TheOldCharacterTakesEachPressOnceHoweverManyStepsAFrameRuns) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40),
                           legacy(R"("type": "LegacyCharacter2D", "DoubleJump": true)", "LegacyUserControl2D")})));
    auto* hero = the<LegacyCharacter2D>("Hero");
    framesUntil([&] { return hero->grounded(); });
    frames(5);
    // A slow frame of two physics steps, then another: the press reaches one step only.
    down(Key::Space);
    engine.frame(0.04);
    up(Key::Space);
    engine.frame(0.04);
    EXPECT_EQ(log.count("regular jump"), 1);
    // By the second step the hero may already be in the air with DoubleJump on, so a press applied
    // twice would show up here as a second jump.
    EXPECT_EQ(log.count("Second Jump"), 0);
    // A fast frame without a step: the press waits for the next one.
    frames(6);
    down(Key::Space);
    engine.frame(0.002);
    // The release arrives before the next step can run, so the press has to be remembered; reading
    // the key at the step would miss it.
    up(Key::Space);
    frames(2);
    EXPECT_EQ(log.count("Second Jump"), 1);
    EXPECT_EQ(jumps(), 1);

    // Slowed down, a press on the ground can only be the second jump.
    frames(120);
    ASSERT_TRUE(hero->grounded());
    hero->SecondJump = true;
    engine.time.timeScale = 0.5;
    tap(Key::Space);
    // At half speed a frame advances about 0.0083 s, so a 0.02 s step can take three frames to
    // come round. The tap's frame and these three make sure one runs.
    frames(3);
    engine.time.timeScale = 1;
    EXPECT_EQ(log.count("regular jump"), 1);
    EXPECT_EQ(log.count("Second Jump"), 2);
}

TEST_F(Controller, StrongBySizeJumpsWithItsScaleTimes650) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40),
                           legacy(R"("type": "StrongBySize")", "StrongControl", R"("scale": [2, 2], )")})));
    auto* hero = the<StrongBySize>("Hero");
    auto* body = the<Rigidbody2D>("Hero");
    body->setMass(4);
    framesUntil([&] { return hero->grounded(); }, 120);
    frames(10);
    EXPECT_FLOAT_EQ(hero->m_JumpForce, 1300);
    // Facing left turns the x scale negative; the force stays.
    tap(Key::LeftArrow);
    frames(2);
    ASSERT_LT(object("Hero")->transform.localScale.x, 0);
    // The force must follow the size of the scale without its sign: 2 x 650 = 1300, where a plain
    // -2 would give -1300.
    EXPECT_FLOAT_EQ(hero->m_JumpForce, 1300);
    frames(10);
    tap(Key::Space);
    const double stepBefore = engine.time.fixedTime;
    // fixedTime moves only with physics steps, so this stops right after the next one. The
    // expected speed is 6.5 - 0.59 = 5.91, and one step more would take off another 0.59, far
    // outside the tolerance.
    framesUntil([&] { return engine.time.fixedTime > stepBefore; });
    // One step of 1300 on a mass of 4, less a step of gravity.
    EXPECT_NEAR(body->velocity().y, 1300.f / 4 * 0.02f - 3 * 9.81f * 0.02f, 0.05);
}

}  // namespace
}  // namespace vx
