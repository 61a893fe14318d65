// Every level played from its start to the next scene with the keyboard alone, as a
// player would: hold a direction, jump where the room asks for it, press E at doors.
#include <functional>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "game/core/another_door.h"
#include "game/core/doors.h"
#include "game/core/doors_helper.h"
#include "game/core/next_level.h"
#include "game/player/legacy_character_base.h"
#include "game/player/player_movement.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

class Playthrough : public test::PlayWorld {
protected:
    // Opens `level`; `next` becomes the scene its exit leads to.
    void start(const std::string& level) {
        const int b = engine.buildIndexOf(level);
        ASSERT_TRUE(engine.loadSceneNow(b)) << level;
        const int following = NextLevel::following(b);
        next = following >= 0 ? engine.buildList()[(size_t)following].name : "Menu";
        frames(1);
    }
    std::string next;
    bool at(const std::string& scene) const { return engine.activeScene().name == scene; }
    GameObject* hero() const { return GameObject::FindWithTag("Player"); }
    Vec3 pos() const { return hero()->transform.position(); }
    Vec2 vel() const { return hero()->GetComponent<Rigidbody2D>()->velocity(); }
    bool grounded() const {
        if (auto* m = hero()->GetComponent<PlayerMovement>()) return m->isGrounded;
        return hero()->GetComponent<LegacyCharacterBase>()->grounded();
    }
    // How far the ground lies below the feet, along the way gravity pulls.
    float groundBelow() const {
        auto* box = hero()->GetComponent<BoxCollider2D>();
        const Bounds2D b = box->bounds();
        const bool up = hero()->transform.localScale.y < 0;
        const Vec2 feet{b.center().x, up ? b.max.y : b.min.y};
        auto hit = Physics2D::Raycast(feet, {0, up ? 1.f : -1.f}, 20, LayerMaskUtil::GetMask({"Ground"}));
        return hit ? hit.distance : 20;
    }
    // A press of one frame; it is let go at the start of the next.
    void press(Key k) {
        down(k);
        pressed_.push_back(k);
    }
    // Runs `step` and a frame until `scene` is the active one; false after `limit` frames.
    bool playUntil(const std::string& scene, const std::function<void()>& step, int limit = 1800) {
        for (int i = 0; i < limit && !at(scene); ++i) {
            for (Key k : pressed_) up(k);
            pressed_.clear();
            step();
            frames(1);
        }
        return at(scene);
    }

private:
    std::vector<Key> pressed_;
};

TEST_F(Playthrough, EarlyJump) {
    start("Early Jump");
    down(Key::RightArrow);
    // Jump from the floor, then press again just before every landing: the buffer
    // keeps the hops going up the steps.
    EXPECT_TRUE(playUntil(next, [&] {
        if (grounded() || (vel().y < 0 && groundBelow() < 0.6f)) press(Key::Space);
    }));
}

TEST_F(Playthrough, Edge) {
    start("Edge");
    down(Key::RightArrow);
    int sinceLeaving = -1;
    EXPECT_TRUE(playUntil(next, [&] {
        if (sinceLeaving < 0 && !grounded() && pos().x > -2.5f) sinceLeaving = 0;
        if (sinceLeaving >= 0 && ++sinceLeaving == 4) press(Key::Space);  // off the edge, in the grace period
    }));
}

TEST_F(Playthrough, SecondWind) {
    start("Second Wind");
    down(Key::D);
    bool jumped = false, again = false;
    EXPECT_TRUE(playUntil(next, [&] {
        if (!jumped && grounded() && pos().x > -3.2f) {
            press(Key::Space);
            jumped = true;
        } else if (jumped && !again && !grounded() && vel().y < 1) {
            press(Key::Space);
            again = true;
        }
    }));
}

TEST_F(Playthrough, UpsideDown) {
    start("Upside Down");
    down(Key::D);
    int flips = 0;
    EXPECT_TRUE(playUntil(next, [&] {
        if (!grounded()) return;
        if ((flips == 0 && pos().x > -3) || (flips == 1 && pos().x > 2)) {
            press(Key::Space);
            ++flips;
        }
    }));
    EXPECT_EQ(flips, 2);
}

TEST_F(Playthrough, TwoWorlds) {
    start("Two Worlds");
    const float doorX = object("door")->transform.position().x;
    float lastX = pos().x;
    int stuck = 0;
    // Walk to the door; wherever a wall stops the way, jump into the other world.
    EXPECT_TRUE(playUntil(next, [&] {
        const bool overshot = pos().x > doorX;
        up(overshot ? Key::D : Key::A);
        down(overshot ? Key::A : Key::D);
        stuck = std::fabs(pos().x - lastX) < 0.01f ? stuck + 1 : 0;
        lastX = pos().x;
        if (grounded() && stuck > 3) {
            press(Key::Space);
            stuck = -30;  // not again before the jump has had its effect
        }
    }));
}

TEST_F(Playthrough, Mirror) {
    start("Mirror");
    down(Key::D);  // on the screen the player walks left
    EXPECT_TRUE(playUntil(next, [&] {
        if (grounded() && pos().x > -2 && pos().x < 0) press(Key::Space);
    }));
}

TEST_F(Playthrough, Doors) {
    start("Doors");
    frames(1);
    auto* doors = object("Doors")->GetComponent<Doors>();
    std::vector<float> ledgeOf(4);
    for (int i = 0; i < 4; ++i) {
        auto* helper = the<DoorsHelper>("Door " + std::to_string(i));
        ledgeOf[helper->number[0] - '0'] = helper->transform().position().x;
    }
    // Into each door of the code in turn: from the middle, stand off the ledge,
    // jump towards it and let go above it.
    size_t entered = 0;
    enum { Walk, Jump, Fall } phase = Walk;
    Key toward = Key::None;
    EXPECT_TRUE(playUntil(next, [&] {
        if (entered == doors->code.size()) {
            down(Key::RightArrow);  // the door is open: out
            return;
        }
        const float ledge = ledgeOf[doors->code[entered] - '0'];
        const float side = ledge > 0 ? -1.f : 1.f;
        const float stand = ledge + side * 2.8f;
        toward = side < 0 ? Key::RightArrow : Key::LeftArrow;
        const Key away = side < 0 ? Key::LeftArrow : Key::RightArrow;
        if (doors->decode.size() > entered) {
            entered = doors->decode.size();
            up(toward);
            up(away);
            phase = Walk;
            return;
        }
        if (phase == Walk) {
            if (!grounded()) return;
            const float dx = stand - pos().x;
            if (std::fabs(dx) > 0.15f) {
                up(dx > 0 ? Key::LeftArrow : Key::RightArrow);
                down(dx > 0 ? Key::RightArrow : Key::LeftArrow);
            } else {
                up(Key::LeftArrow);
                up(Key::RightArrow);
                down(toward);
                press(Key::Space);
                phase = Jump;
            }
        } else if (phase == Jump && std::fabs(pos().x - ledge) < 0.3f) {
            up(toward);
            phase = Fall;
        }
    }));
}

TEST_F(Playthrough, AnotherDoor) {
    start("Another door");
    auto* door = the<AnotherDoor>("door1");
    ASSERT_TRUE(door);
    bool used = false;
    EXPECT_TRUE(playUntil(next, [&] {
        if (!used && !door->InZone()) down(Key::D);
        else if (!used) {
            up(Key::D);
            press(Key::E);
            used = true;
        } else {
            down(Key::D);
        }
    }));
    EXPECT_TRUE(used);
}

TEST_F(Playthrough, Heavyweight) {
    start("Heavyweight");
    down(Key::D);
    bool jumped = false;
    EXPECT_TRUE(playUntil(next, [&] {
        if (!jumped && grounded() && pos().x > 0.8f) {
            press(Key::Space);
            jumped = true;
        }
    }));
}

TEST_F(Playthrough, CeilingDoor) {
    start("Ceiling Door");
    down(Key::D);
    bool flipped = false;
    EXPECT_TRUE(playUntil(next, [&] {
        if (!flipped && grounded() && pos().x > 2.8f) {
            press(Key::Space);
            flipped = true;
        }
    }));
}

}  // namespace
}  // namespace vx
