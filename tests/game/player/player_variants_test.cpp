// The rest of the player family: the two worlds of PlayerSwitch, the player who
// cannot walk, the looks and their facing, death, and the older characters' quirks.
#include "engine/input/input.h"
#include "game/player/dimension.h"
#include "game/player/on_screen_char.h"
#include "game/player/player_animator.h"
#include "game/player/player_controller.h"
#include "game/player/player_ground_check.h"
#include "game/player/player_movement.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

// Loads a small JSON scene for each unusual character, drives it with keys, frames or direct
// component calls, and reads back speed, jump count, looks and object state. A tap or held key
// changes the input, and the frames run afterwards carry it through the movement, the animator and
// the physics. Lookups by name find active objects only, so an empty result is how a hidden world
// shows. The tests share no scene and may run in any order.
class Variants : public test::PlayWorld {
protected:
    // Also serves PlayerSwitch and PlayerOnlyJump, which this lookup finds as a PlayerMovement.
    // The OnScreenChar scene has no such component, so its test asks the character itself.
    bool grounded() const { return the<PlayerMovement>()->isGrounded; }
};

TEST_F(Variants, EachJumpOfPlayerSwitchSwapsTheWorldsStartingInTheFirst) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), R"({"name": "A"}, {"name": "B"})",
                           R"({"name": "Worlds", "components": [{"type": "Dimension", "_dimensions": ["A", "B"]}]})",
                           player(0, -3.5f, R"("type": "PlayerSwitch")")})));
    EXPECT_TRUE(object("A"));
    EXPECT_FALSE(object("B"));
    for (int jump = 1; jump <= 3; ++jump) {
        framesUntil([&] { return grounded(); });
        tap(Key::Space);
        // Odd jumps show B and even ones A: after jumps 1, 2 and 3 the visible world is B, A, B.
        EXPECT_EQ((bool)object("A"), jump % 2 == 0);
        EXPECT_EQ((bool)object("B"), jump % 2 == 1);
        // Lets the jump play out. Just after the tap grounded() can still be true, and the next
        // round would then press Space before the player has left the floor.
        frames(70);
    }
}

TEST_F(Variants, PlayerOnlyJumpCannotWalkButSteersInTheAir) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f, R"("type": "PlayerOnlyJump")")})));
    framesUntil([&] { return grounded(); });
    down(Key::D);
    frames(20);
    // D stays down from here to the end, so the same held key gives no walk on the floor, speed 8
    // in the air and 0 again after landing.
    EXPECT_NEAR(position().x, 0, 1e-3);
    tap(Key::Space);
    frames(10);
    EXPECT_FLOAT_EQ(velocity().x, 8);
    framesUntil([&] { return grounded(); });
    // Three frames are 0.05 s, enough for at least two physics steps of 0.02 s to clear the air
    // speed after the landing.
    frames(3);
    EXPECT_EQ(velocity().x, 0);
    up(Key::D);
}

TEST_F(Variants, PlayerButtonJumpLeavesTheJumpToTheMovementsOwnKeys) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f, R"("type": "PlayerMovement")",
                                                         R"("type": "PlayerButtonJump")")})));
    framesUntil([&] { return grounded(); });
    the<PlayerController>()->Jump();
    // Gives the movement a frame to pick up a request from the controller, so the zero below does
    // not merely come too early.
    frames(1);
    EXPECT_EQ(jumps(), 0);
    tap(Key::Space);
    EXPECT_EQ(jumps(), 1);
}

TEST_F(Variants, TheLooksFollowWalkingAndJumpingAndFaceTheWayWalked) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f)})));
    auto* animator = the<Animator>();
    framesUntil([&] { return grounded(); });
    frames(2);
    EXPECT_EQ(animator->currentState(), "Idle");
    down(Key::A);
    frames(5);
    EXPECT_EQ(the<PlayerAnimator>()->playerState(), PlayerState::Walk);
    EXPECT_EQ(animator->currentState(), "Walk");
    // Facing is the sign of the local x scale, here -1 for walking left under no parent.
    EXPECT_EQ(object("Player")->transform.localScale.x, -1);
    tap(Key::Space);
    frames(5);
    EXPECT_EQ(animator->currentState(), "Jump");
    up(Key::A);
}

TEST_F(Variants, FacingCancelsAParentsMirroringAndHonoursItsOwnMirror) {
    ASSERT_TRUE(load(room({R"({"name": "Mirror", "scale": [-1, 1], "children": [
        {"name": "Player", "components": [{"type": "PlayerAnimator"}]},
        {"name": "Mirrored", "components": [{"type": "PlayerAnimator", "_mirror": true}]}]})"})));
    struct Case {
        const char* object;
        float look, worldX;
    };
    for (Case c : {Case{"Player", 1, 1}, Case{"Player", -1, -1}, Case{"Mirrored", 1, -1}, Case{"Mirrored", -1, 1}}) {
        SCOPED_TRACE(std::string(c.object) + " " + std::to_string(c.look));
        the<PlayerAnimator>(c.object)->setLookDirection(c.look);
        // World scale is parent times local. For "Player" looking right the parent gives -1, so
        // the local scale must become -1 as well: -1 * -1 = 1. "Mirrored" ends with the opposite
        // sign for the same look.
        EXPECT_EQ(object(c.object)->transform.lossyScale().x, c.worldX);
    }
    // A squashed-flat player still gets a facing, not a division by zero.
    object("Player")->transform.localScale.x = 0;
    the<PlayerAnimator>("Player")->setLookDirection(1);
    // The local scale is checked here, because a local 0 makes the world scale 0 too, which
    // carries no sign to work from.
    EXPECT_EQ(object("Player")->transform.localScale.x, 1);
}

TEST_F(Variants, DeathLeavesOnlyTheTransform) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f)})));
    frames(2);
    the<PlayerController>()->Death();
    frames(1);
    EXPECT_TRUE(log.contains("Death"));
    ASSERT_TRUE(object("Player"));
    EXPECT_TRUE(object("Player")->components().empty());
    // The ground check sits on a child object, so death has to clear the children as well as the
    // player itself.
    EXPECT_FALSE(object("Player")->GetComponentInChildren<PlayerGroundCheck>(true));
    frames(5);  // nothing left to run
}

// An OnScreenChar standing on the floor, with a moving platform ahead of it.
std::string onScreen() {
    // The lift's underside is at -2 - 0.25 = -2.25 and the hero's head at -3.5 + 0.48 = -3.02, so
    // a jump meets the platform after rising 0.77 units.
    return room({ground(0, -4.5f, 40),
                 R"({"name": "Lift", "tag": "Platform", "layer": "Ground", "position": [0, -2],
                     "components": [{"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "BoxCollider2D", "size": [3, 0.5]}]})",
                 R"({"name": "Hero", "tag": "Player", "layer": "Player", "position": [0, -3.5],
                     "components": [{"type": "Rigidbody2D", "constraints": "FreezeRotation", "gravityScale": 3},
                                    {"type": "BoxCollider2D", "size": [0.5, 0.96]},
                                    {"type": "OnScreenChar", "m_WhatIsGround": ["Ground"], "m_JumpForce": 800},
                                    {"type": "OnScreenCtrl"}],
                     "children": [{"name": "GroundCheck", "position": [0, -0.5]}, {"name": "CeilingCheck", "position": [0, 0.5]}]})"});
}

TEST_F(Variants, OnScreenCharJumpsOnlyFromItsButtonAndRidesPlatforms) {
    ASSERT_TRUE(load(onScreen()));
    auto* hero = the<OnScreenChar>("Hero");
    frames(30);
    ASSERT_TRUE(hero->grounded());
    tap(Key::Space);
    frames(5);
    EXPECT_EQ(jumps(), 0);
    EXPECT_TRUE(hero->grounded());
    hero->OnJump();
    EXPECT_EQ(jumps(), 1);
    // Gives up after 60 frames, so the assertion that follows catches a jump that never reaches
    // the lift.
    framesUntil([&] { return object("Hero")->transform.parent(); }, 60);
    ASSERT_TRUE(object("Hero")->transform.parent());
    EXPECT_EQ(object("Hero")->transform.parent()->gameObject->name, "Lift");
    // Off the lift again: its own object once more.
    object("Hero")->transform.setPosition({5, -3.5f, 0});
    // At x = 5 the hero is well clear of the lift, which ends at x = 1.5. The frames let the
    // physics notice that the contact is over and the parent be dropped.
    frames(10);
    EXPECT_FALSE(object("Hero")->transform.parent());
}

}  // namespace
}  // namespace vx
