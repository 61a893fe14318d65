// The ways a level kills: zones that restart or put the player back, hazards that
// go with what they hit, the crushing head, the shock, the endless fall, and the
// saved "deaths" counted only where a death is one.
#include "engine/input/input.h"
#include "engine/render/animator.h"
#include "game/levels/death_count.h"
#include "game/levels/destroy_on_coll.h"
#include "game/levels/time_travel.h"
#include "game/player/player_controller.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::room;

// The player on a floor at y = -1, and whatever a case adds.
std::string playerWith(const std::string& components = "", const std::string& children = "") {
    // Both arguments are bare JSON entries without outer brackets. The separators are added only
    // where there is something to separate, so an empty argument leaves valid JSON.
    return R"({"template": "templates/player_base", "position": [0, 0], "components": [{"type": "PlayerMovement"}, {"type": "PlayerController"})" +
           (components.empty() ? "" : ", " + components) + "]" + (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}
// The box is one unit wide and high, so a zone at x 6 reaches from 5.5 to 6.5. The component's
// JSON goes in as it is, after the collider.
std::string trigger(const std::string& name, float x, float y, const std::string& component, const std::string& tag = "Untagged") {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}, )" + component + "]}";
}
// A dynamic crate tagged "Stuff" at (x, y).
std::string crate(float x, float y, const std::string& name = "Crate") {
    return R"({"name": ")" + name + R"(", "tag": "Stuff", "position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})";
}

// A test opens a room, holds a key or lets things fall, and waits for one of three signs: a
// reload, a change in the saved death count, or an object that is gone.
class Death : public test::PlayWorld {
protected:
    // Loaded under the name of a shipped level, so that a restart loads something.
    void open(std::initializer_list<std::string> objects) {
        ASSERT_TRUE(load(room(objects), "Pit"));
        frames(1);
        // Kept for reloaded(), which takes any other load time as a restart. It must be read after
        // the room is loaded, or the first load would itself look like one.
        loadedAt_ = engine.time.levelLoadTime;
    }
    bool reloaded() const { return engine.time.levelLoadTime != loadedAt_; }
    // The count is in the saved preferences and survives a restart, so the loops set it back to 0
    // before each case.
    int deaths() { return engine.prefs().getInt("deaths"); }
    // Looked up anew on each call, because a restart replaces the player and a crushing removes
    // it; the result is null while there is none.
    GameObject* hero() const { return GameObject::FindWithTag("Player"); }
    double loadedAt_ = 0;
};

TEST_F(Death, ADeathZoneCountsAndRestartsOrWithChangePosPutsThePlayerBack) {
    for (bool changePos : {false, true}) {
        SCOPED_TRACE(changePos ? "ChangePos" : "restart");
        engine.prefs().setInt("deaths", 0);
        open({ground(0, -1, 30), playerWith(),
              trigger("Zone", 6, 0, std::string(R"({"type": "DeathZone", "ChangePos": )") + (changePos ? "true" : "false") + "}")});
        down(Key::D);
        // The player starts at x 0, so being below 1 means nothing until a death has been counted.
        // The two together show that it was put back.
        const int n = framesUntil([&] { return reloaded() || (hero()->transform.position().x < 1 && deaths() > 0); }, 200);
        up(Key::D);
        // framesUntil returns the number of frames it took, so 200 means that neither outcome
        // came.
        ASSERT_LT(n, 200);
        EXPECT_EQ(deaths(), 1);
        EXPECT_EQ(reloaded(), !changePos);
        if (changePos) {
            EXPECT_NEAR(hero()->transform.position().x, 0, 0.3f) << "back where the level began";
        }
    }
}

TEST_F(Death, KillZoneBehindSendsThePlayerToItsRespawnPoint) {
    open({ground(0, -1, 30), playerWith(), R"({"name": "Flag", "position": [3, 0]})",
          trigger("Zone", 6, 0, R"({"type": "KillZoneBehind", "_respawnPoint": "Flag"})")});
    down(Key::D);
    framesUntil([&] { return deaths() > 0; }, 200);
    EXPECT_EQ(deaths(), 1);
    EXPECT_FALSE(reloaded());
    // Read in the same frame in which the death is seen, before the key still held can carry the
    // player far from the flag.
    EXPECT_NEAR(hero()->transform.position().x, 3, 0.3f);
}

// Only the three death components count a death; the rest only restart or remove.
TEST_F(Death, DeathsAreCountedByTheZoneTheHazardAndTheHeadAndNowhereElse) {
    struct Case {
        const char* what;
        std::string zone;
        int deaths;
        bool reloads;
    } cases[] = {
        {"DeathZone", R"({"type": "DeathZone"})", 1, true},
        {"Restarter", R"({"type": "Restarter"})", 0, true},
        {"KillzoneTime", R"({"type": "KillzoneTime"})", 0, true},
        {"DestroyOnColl", R"({"type": "DestroyOnColl", "_tag": "Player"})", 1, false},
        {"PlayerDeath", R"({"type": "PlayerDeath", "ObjTag": "Player", "Electricity": true})", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine.prefs().setInt("deaths", 0);
        open({ground(0, -1, 30), playerWith(), trigger("Zone", 4, 0, c.zone)});
        down(Key::D);
        // DestroyOnColl does not restart, so its row waits the full 120 frames, which is what
        // makes the missing reload meaningful.
        framesUntil([&] { return reloaded(); }, 120);
        up(Key::D);
        EXPECT_EQ(deaths(), c.deaths);
        EXPECT_EQ(reloaded(), c.reloads);
    }
    // R restarts without a death, and the endless fall counts none either.
    engine.prefs().setInt("deaths", 0);
    // The level interface is in this room for its restart key; no zone is there to confuse the
    // count.
    open({ground(0, -1, 30), playerWith(), R"({"template": "templates/level_interface"})"});
    tap(Key::R);
    frames(2);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(deaths(), 0);
    // There is no floor here, so the player falls for all 90 frames with DeathCount on it.
    open({playerWith(R"({"type": "DeathCount"})")});
    frames(90);
    EXPECT_EQ(deaths(), 0);
}

TEST_F(Death, ACrateOnAJumpingHeadPushesAndOnAStandingHeadCrushesOnce) {
    open({ground(0, -1, 30),
          playerWith("", R"({"name": "HeadCollider", "position": [0, 0.48], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.45, 0.12]}, {"type": "PlayerDeath", "ObjTag": "Stuff", "Particles": "templates/death_particles"}]})"),
          crate(8, 0)});
    auto* controller = hero()->GetComponent<PlayerController>();
    tap(Key::Space);
    // A standing player has no upward speed either, so being off the ground is asked for too;
    // together they mean near the top of the jump or past it.
    ASSERT_LT(framesUntil([&] { return !controller->IsGrounded() && the<Rigidbody2D>()->velocity().y < 1; }, 60), 60);
    // At the top of the jump the crate lands on the head and stays there a while.
    GameObject* box = object("Crate");
    // The offset is 0.48 for the centre of the head box plus 0.4 for half the crate. The crate's
    // underside so lies in the middle of the head box and touches it at once.
    box->GetComponent<Rigidbody2D>()->setPosition(Vec2(hero()->transform.position()) + Vec2(0, 0.88f));
    // Takes away whatever speed the crate has gathered since the room opened, so it starts from
    // rest on the head.
    box->GetComponent<Rigidbody2D>()->setVelocity({0, 0});
    int airborneWithCrate = 0;
    // hero() has to be asked first: once the player is destroyed, controller points to nothing
    // valid. The limit of 60 keeps the loop from running on if the player never lands.
    while (hero() && !controller->IsGrounded() && airborneWithCrate < 60) {
        frames(1);
        ++airborneWithCrate;
    }
    // Shows that crate and head had several frames together in the air; without it, no deaths
    // could just mean no contact.
    EXPECT_GT(airborneWithCrate, 3);
    EXPECT_EQ(deaths(), 0) << "not while jumping";
    // Down on the ground under it, the same crate kills, once.
    framesUntil([&] { return !hero(); }, 120);
    // Gives the crate time to count a second death, should it do so while lying there.
    frames(30);
    EXPECT_FALSE(hero());
    EXPECT_EQ(deaths(), 1);
    EXPECT_TRUE(object("Death Particles(Clone)"));
}

// With no ObjTag set, the kind of body decides. Both weights come down on the same head in the
// same way, and only the dynamic one kills.
TEST_F(Death, AHeadWithoutATagIsCrushedOnlyByDynamicFallingBodies) {
    for (const char* body : {"Kinematic", "Dynamic"}) {
        SCOPED_TRACE(body);
        engine.prefs().setInt("deaths", 0);
        open({ground(0, -1, 30),
              playerWith("", R"({"name": "HeadCollider", "position": [0, 0.48], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [0.45, 0.12]}, {"type": "PlayerDeath"}]})"),
              std::string(R"({"name": "Weight", "position": [0, 2], "components": [{"type": "Rigidbody2D", "bodyType": ")") + body +
                  R"(", "gravityScale": 1}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})"});
        auto* w = object("Weight")->GetComponent<Rigidbody2D>();
        // Gravity does not move a kinematic body, so the speed is set by hand to bring both kinds
        // down onto the head.
        w->setVelocity({0, -4});
        frames(60);
        EXPECT_EQ(deaths(), std::string(body) == "Dynamic" ? 1 : 0);
    }
}

TEST_F(Death, TheShockFreezesThePlayerPlaysTheZapAndRestartsWhenItEnds) {
    open({ground(0, -1, 30), playerWith(),
          trigger("Wire", 2, 0, R"({"type": "PlayerDeath", "ObjTag": "Player", "Electricity": true, "DeathSounds": ["Sounds/zap"]})")});
    down(Key::D);
    // The animator's Electro flag marks the start of the shock; the checks below must fall between
    // it and the restart.
    framesUntil([&] { return hero()->GetComponent<Animator>()->GetBool("Electro"); }, 60);
    up(Key::D);
    // The body's own pose: the drawn one trails it by up to a step while it settles.
    const float x = hero()->GetComponent<Rigidbody2D>()->position().x;
    EXPECT_FALSE(hero()->GetComponent<PlayerController>()->enabled());
    const double shockedAt = now();
    frames(30);
    EXPECT_FLOAT_EQ(hero()->GetComponent<Rigidbody2D>()->position().x, x) << "frozen where it stands";
    // Measures the sound over just those 30 frames, from the start of the shock on, so anything
    // heard earlier does not count.
    EXPECT_GT(rms(shockedAt, now()), 0.01) << "the zap is heard";
    EXPECT_FALSE(reloaded());
    framesUntil([&] { return reloaded(); }, 120);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(deaths(), 1);
}

// The same component is tried on either side. On the enemy, a touch by the player removes the
// enemy alone; on the player, a touch by a plain enemy restarts the level without counting a
// death.
TEST_F(Death, DestroyMeTakesOnlyTheEnemyButOnThePlayerRestarts) {
    const std::string enemy = R"({"name": "Enemy", "tag": "Enemy", "position": [3, -0.1], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}, {"type": "DestroyMe", "_tag": "Player"}]})";
    open({ground(0, -1, 30), playerWith(), enemy});
    down(Key::D);
    framesUntil([&] { return !object("Enemy"); }, 120);
    up(Key::D);
    EXPECT_FALSE(object("Enemy"));
    EXPECT_TRUE(hero());
    EXPECT_FALSE(reloaded());

    // This enemy has no DestroyMe, so the restart below can only come from the one on the player.
    const std::string plain = R"({"name": "Enemy", "tag": "Enemy", "position": [3, -0.1], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.8, 0.8]}]})";
    open({ground(0, -1, 30), playerWith(R"({"type": "DestroyMe", "_tag": "Enemy"})"), plain});
    down(Key::D);
    framesUntil([&] { return reloaded(); }, 120);
    up(Key::D);
    EXPECT_TRUE(reloaded());
    EXPECT_EQ(deaths(), 0);
}

// The crates fall from the same height at x -1 and 1 onto a mine that reaches from -2 to 2, so
// both touch it in one step. Each matches a tag, yet one death is counted.
TEST_F(Death, AHazardKillsOnceEvenWhenTwoThingsTouchItInOneStep) {
    open({ground(0, -1, 30), playerWith(), R"({"name": "Mine", "position": [0, 3], "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [4, 1]}, {"type": "DestroyOnColl", "_tag": "Stuff", "_tag2": "Enemy", "Delete": true, "particles": "templates/death_particles"}]})",
          crate(-1, 4.5, "A"), crate(1, 4.5, "B")});
    frames(60);
    EXPECT_EQ(deaths(), 1);
    EXPECT_FALSE(object("Mine"));
    EXPECT_FALSE(object("A")) << "Delete takes what touched it";
    EXPECT_TRUE(object("Death Particles(Clone)"));
    EXPECT_TRUE(hero()) << "a hazard not on the player leaves the player be";
}

// The room has no player, so the clone is the only body that can set off the zone. The ghost
// itself is inactive and serves as the pattern for the copy.
TEST_F(Death, KillzoneTimeTakesACloneWithoutARestartAndGivesItBackToTheMachine) {
    open({ground(0, -1, 30),
          R"({"name": "Ghost", "tag": "Clone", "active": false, "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D", "size": [0.5, 0.9]}]})",
          R"({"name": "Machine", "components": [{"type": "TimeTravel", "clone": "Ghost", "vctr": [0, 0, 0]}]})",
          trigger("Zone", 0, -0.2f, R"({"type": "KillzoneTime", "btn": "Machine"})")});
    auto* machine = the<TimeTravel>("Machine");
    machine->Generate();
    // 2 while the clone is out and 1 once the zone has taken it: the machine gets its use back.
    ASSERT_EQ(machine->current(), 2);
    frames(5);
    EXPECT_FALSE(object("Ghost(Clone)"));
    EXPECT_FALSE(reloaded());
    EXPECT_EQ(machine->current(), 1);
}

// Without a floor the player drops out of the room. Only two entries are given in Chains, which is
// too few, so it is lifted back up.
TEST_F(Death, TheEndlessFallDropsABodySinksTheBrickAndLiftsThePlayerBackWithTooFewChains) {
    open({R"({"name": "Brick", "position": [2, 0], "components": [{"type": "AudioSource", "playOnAwake": false}]})",
          playerWith(R"({"type": "DeathCount", "brick": "Brick", "flesh": "templates/death_particles", "Chains": ["Sounds/click", "Sounds/coin"]})")});
    // The frame the player drops below the room it is lifted back, so watch the brick.
    ASSERT_LT(framesUntil([&] { return object("Brick")->transform.position().y < 0; }, 300), 300);
    EXPECT_GT(hero()->transform.position().y, -1) << "back at the top";
    // The brick began at (2, 0), so both values show a move: across to x 0 and half a unit down.
    EXPECT_FLOAT_EQ(object("Brick")->transform.position().x, 0);
    EXPECT_FLOAT_EQ(object("Brick")->transform.position().y, -0.5f);
    const GameObject* body = object("Death Particles(Clone)");
    ASSERT_TRUE(body);
    // The body's place is checked only as a span of x, three units wide and left of the middle,
    // not as an exact spot.
    EXPECT_GE(body->transform.position().x, -3.75f);
    EXPECT_LE(body->transform.position().x, -0.75f);
}

}  // namespace
}  // namespace vx
