#pragma once
// How each level is played from its start to its exit, written once against the
// controls a player has (left, right, jump, E) so that the same route runs with
// the keyboard and with fingers on the phone's buttons.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/puzzles/another_door.h"
#include "game/player/legacy_character_base.h"
#include "game/player/player_movement.h"

namespace vx::test {

enum class Pad { Left, Right, Jump, E };

// Where each level's exit leads: the game's order, written out here rather than
// asked of the code that decides it.
struct NextScene {
    const char* level;
    const char* next;
};
inline constexpr NextScene kLevelOrder[] = {
    {"First Steps", "Early Jump"}, {"Early Jump", "Edge"},         {"Edge", "Second Wind"},
    {"Second Wind", "Upside Down"}, {"Upside Down", "Two Worlds"},  {"Two Worlds", "Mirror"},
    {"Mirror", "Doors"},            {"Doors", "Another door"},      {"Another door", "Heavyweight"},
    {"Heavyweight", "Ceiling Door"}, {"Ceiling Door", "Blink"}, {"Blink", "Rising Lift"},
    {"Rising Lift", "Menu"},
};

template <class World>
class LevelRun : public World {
protected:
    // Held until released; a press made through `tap` lasts one frame.
    virtual void hold(Pad p) = 0;
    virtual void release(Pad p) = 0;
    // Whether the control can be used now (an on-screen button may be hidden).
    virtual bool ready(Pad) const { return true; }

    // Opens `level`; `next` becomes the scene its exit leads to.
    void start(const std::string& level) {
        const auto* entry = std::find_if(std::begin(kLevelOrder), std::end(kLevelOrder),
                                         [&](const NextScene& n) { return level == n.level; });
        ASSERT_NE(entry, std::end(kLevelOrder)) << level << " has no place in the order";
        next = entry->next;
        ASSERT_TRUE(this->engine.loadSceneNow(this->engine.buildIndexOf(level))) << level;
        this->frames(1);
    }
    std::string next;
    bool at(const std::string& scene) const { return this->engine.activeScene().name == scene; }
    static GameObject* hero() { return GameObject::FindWithTag("Player"); }
    static Vec3 pos() { return hero()->transform.position(); }
    static Vec2 vel() {
        const GameObject* g = hero();
        return g->GetComponent<Rigidbody2D>()->velocity();
    }
    static bool grounded() {
        const GameObject* g = hero();
        if (auto* m = g->GetComponent<PlayerMovement>()) return m->isGrounded;
        return g->GetComponent<LegacyCharacterBase>()->grounded();
    }
    // How far the ground lies below the feet, along the way gravity pulls.
    static float groundBelow() {
        const GameObject* g = hero();
        const Bounds2D b = g->GetComponent<BoxCollider2D>()->bounds();
        const bool up = g->transform.localScale.y < 0;
        const Vec2 feet{b.center().x, up ? b.max.y : b.min.y};
        auto hit = Physics2D::Raycast(feet, {0, up ? 1.f : -1.f}, 20, LayerMaskUtil::GetMask({"Ground"}));
        return hit ? hit.distance : 20;
    }
    void tap(Pad p) {
        hold(p);
        tapped_.push_back(p);
    }
    // Runs `step` and a frame until `scene` is the active one; false after `limit` frames.
    bool playUntil(const std::string& scene, const std::function<void()>& step, int limit = 1800) {
        for (int i = 0; i < limit && !at(scene); ++i) {
            for (Pad p : tapped_) release(p);
            tapped_.clear();
            step();
            this->frames(1);
        }
        return at(scene);
    }

    // ---- the routes ----

    void playFirstSteps() {
        start("First Steps");
        hold(Pad::Right);
        const float step = this->object("Step")->transform.position().x - 2.5f;
        EXPECT_TRUE(playUntil(next, [&] {
            if (grounded() && pos().x > step && pos().x < step + 1) tap(Pad::Jump);
        }));
    }

    void playEarlyJump() {
        start("Early Jump");
        hold(Pad::Right);
        // One jump from the floor; every later press comes while still falling onto
        // the next step, never on it: only the buffer turns those into the hops up.
        bool offTheFloor = false, pressed = false;
        EXPECT_TRUE(playUntil(next, [&] {
            if (!offTheFloor && grounded()) {
                tap(Pad::Jump);
                offTheFloor = true;
            } else if (grounded()) {
                pressed = false;
            } else if (offTheFloor && !pressed && vel().y < 0 && groundBelow() < 0.5f) {
                tap(Pad::Jump);  // a few frames before the landing, once a fall
                pressed = true;
            }
        }));
    }

    void playEdge() {
        start("Edge");
        hold(Pad::Right);
        int sinceLeaving = -1;
        EXPECT_TRUE(playUntil(next, [&] {
            if (sinceLeaving < 0 && !grounded() && pos().x > -2.5f) sinceLeaving = 0;
            if (sinceLeaving >= 0 && ++sinceLeaving == 4) tap(Pad::Jump);  // off the edge, in the grace period
        }));
    }

    void playSecondWind() {
        start("Second Wind");
        hold(Pad::Right);
        bool jumped = false, again = false;
        EXPECT_TRUE(playUntil(next, [&] {
            if (!jumped && grounded() && pos().x > -3.2f) {
                tap(Pad::Jump);
                jumped = true;
            } else if (jumped && !again && !grounded() && vel().y < 1) {
                tap(Pad::Jump);
                again = true;
            }
        }));
    }

    void playUpsideDown() {
        start("Upside Down");
        hold(Pad::Right);
        int flips = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            if (!grounded()) return;
            if ((flips == 0 && pos().x > -3) || (flips == 1 && pos().x > 2)) {
                tap(Pad::Jump);
                ++flips;
            }
        }));
        EXPECT_EQ(flips, 2);
    }

    void playTwoWorlds() {
        start("Two Worlds");
        const float doorX = this->object("door")->transform.position().x;
        float lastX = pos().x;
        int stuck = 0;
        // Walk to the door; wherever a wall stops the way, jump into the other world.
        EXPECT_TRUE(playUntil(next, [&] {
            const bool overshot = pos().x > doorX;
            release(overshot ? Pad::Right : Pad::Left);
            hold(overshot ? Pad::Left : Pad::Right);
            stuck = std::fabs(pos().x - lastX) < 0.01f ? stuck + 1 : 0;
            lastX = pos().x;
            if (grounded() && stuck > 3) {
                tap(Pad::Jump);
                stuck = -30;  // not again before the jump has had its effect
            }
        }));
    }

    void playMirror() {
        start("Mirror");
        // As the player sees it: the door shows on one side of the screen, and in
        // this room the way there is the key for the other side.
        const Camera* view = Camera::main();
        ASSERT_TRUE(view);
        const float doorSide = view->WorldToScreenPoint(this->object("door")->transform.position()).x -
                               view->WorldToScreenPoint(pos()).x;
        const Pad way = doorSide < 0 ? Pad::Right : Pad::Left;
        hold(way);
        const float step = this->object("Step")->transform.position().x;
        EXPECT_TRUE(playUntil(next, [&] {
            if (grounded() && std::fabs(pos().x - step) < 3.5f && std::fabs(pos().x - step) > 1.5f) tap(Pad::Jump);
        }));
    }

    void playDoors() {
        start("Doors");
        this->frames(1);
        // What the room shows before the first door: the code, and over each door the
        // picture of its digit (the pictures go once a door is entered).
        const std::map<std::string, char> legend = {{"coin", '0'}, {"key", '1'}, {"lamp_on", '2'}, {"lever_on", '3'}};
        const std::string code = this->object("Code")->template GetComponent<TextMesh>()->text;
        ASSERT_FALSE(code.empty());
        std::map<char, float> ledgeOf;
        for (int i = 0; i < 4; ++i) {
            const auto* picture = this->object("Table " + std::to_string(i))->template GetComponent<SpriteRenderer>();
            ASSERT_TRUE(picture && picture->sprite);
            const auto digit = legend.find(picture->sprite->name);
            ASSERT_NE(digit, legend.end()) << picture->sprite->name;
            ledgeOf[digit->second] = this->object("Door " + std::to_string(i))->transform.position().x;
        }
        // Into each door of the code in turn: from the middle, stand off the ledge,
        // jump towards it and let go above it. A door entered sends the player back
        // to the middle of the room.
        size_t entered = 0;
        enum { Walk, Jump, Fall } phase = Walk;
        float lastX = pos().x;
        EXPECT_TRUE(playUntil(next, [&] {
            const bool sentBack = std::fabs(pos().x - lastX) > 1;  // further than a frame's walk
            lastX = pos().x;
            if (entered == code.size()) {
                release(Pad::Left);
                hold(Pad::Right);  // the door is open: out
                return;
            }
            const float ledge = ledgeOf[code[entered]];
            const float side = ledge > 0 ? -1.f : 1.f;
            const float stand = ledge + side * 2.8f;
            const Pad toward = side < 0 ? Pad::Right : Pad::Left;
            const Pad away = side < 0 ? Pad::Left : Pad::Right;
            if (sentBack) {
                ++entered;
                release(toward);
                release(away);
                phase = Walk;
                return;
            }
            if (phase == Walk) {
                if (!grounded()) return;
                const float dx = stand - pos().x;
                if (std::fabs(dx) > 0.15f) {
                    release(dx > 0 ? Pad::Left : Pad::Right);
                    hold(dx > 0 ? Pad::Right : Pad::Left);
                } else {
                    release(away);
                    hold(toward);
                    tap(Pad::Jump);
                    phase = Jump;
                }
            } else if (phase == Jump && std::fabs(pos().x - ledge) < 0.3f) {
                release(toward);
                phase = Fall;
            }
        }));
    }

    void playAnotherDoor() {
        start("Another door");
        auto* door = this->template the<AnotherDoor>("door1");
        ASSERT_TRUE(door);
        bool used = false;
        EXPECT_TRUE(playUntil(next, [&] {
            if (!used && !door->InRange()) {
                hold(Pad::Right);
            } else if (!used) {
                release(Pad::Right);
                if (!ready(Pad::E)) return;
                tap(Pad::E);
                used = true;
            } else {
                hold(Pad::Right);
            }
        }));
        EXPECT_TRUE(used);
    }

    // The three below jump once at a place and otherwise walk right.
    void playJumpingOnceAt(const std::string& level, float x) {
        start(level);
        hold(Pad::Right);
        bool jumped = false;
        EXPECT_TRUE(playUntil(next, [&] {
            if (!jumped && grounded() && pos().x > x) {
                tap(Pad::Jump);
                jumped = true;
            }
        }));
    }
    void playHeavyweight() { playJumpingOnceAt("Heavyweight", 0.8f); }
    void playCeilingDoor() { playJumpingOnceAt("Ceiling Door", 2.8f); }

    void playBlink() {
        start("Blink");
        GameObject* stone = this->object("Blinking Platform");
        auto shown = [&] { return stone->template GetComponent<SpriteRenderer>()->enabled(); };
        const float ledge = this->object("Ledge")->transform.position().x - 3.25f;
        bool wasShown = true;
        enum { ToStone, Wait, OnStone, Out } phase = ToStone;
        EXPECT_TRUE(playUntil(next, [&] {
            const bool now = shown();
            const bool appeared = now && !wasShown;
            wasShown = now;
            if (phase == ToStone) {
                hold(Pad::Right);
                if (pos().x > -1.2f) {
                    release(Pad::Right);
                    phase = Wait;
                }
            } else if (phase == Wait && appeared && grounded()) {
                hold(Pad::Right);  // on as it comes
                tap(Pad::Jump);
                phase = OnStone;
            } else if (phase == OnStone && pos().x > stone->transform.position().x - 0.3f) {
                release(Pad::Right);
                if (grounded() && pos().y > -2.3f) {
                    hold(Pad::Right);
                    tap(Pad::Jump);
                    phase = Out;
                }
            } else if (phase == Out && pos().x > ledge) {
                hold(Pad::Right);
            }
        }));
    }

    void playRisingLift() {
        start("Rising Lift");
        GameObject* lift = this->object("Lift");
        const float top = this->object("Lift Top")->transform.position().y;
        bool aboard = false;
        EXPECT_TRUE(playUntil(next, [&] {
            const float liftX = lift->transform.position().x;
            if (!aboard) {
                hold(Pad::Right);
                if (grounded() && pos().x > liftX - 2.6f && pos().y < -3) tap(Pad::Jump);
                if (pos().x > liftX - 0.3f && pos().y > -3.6f) {
                    release(Pad::Right);
                    aboard = true;
                }
            } else if (lift->transform.position().y <= top) {
                if (grounded()) tap(Pad::Jump);  // every jump speeds it up
            } else {
                hold(Pad::Right);
            }
        }, 2400));
    }

private:
    std::vector<Pad> tapped_;
};

}  // namespace vx::test
