#pragma once
// How each level is played from its start to its exit, written once against the
// controls a player has (left, right, jump, E) so that the same route runs with
// the keyboard and with fingers on the phone's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/localization_manager.h"
#include "game/puzzles/another_door.h"
#include "game/player/legacy_character_base.h"
#include "game/player/player_movement.h"
#include "game/levels/move.h"
#include "tests/support/scripted_desktop.h"

namespace vx::test {

// The arrows steer falling crates; on the phone they are the movement buttons.
// The board keys slide a board's head; on the phone the board has buttons of its own.
// The dance steps are W, S, A and D too; on the phone the dance's own arrow buttons.
enum class Pad { Left, Right, Jump, E, Restart, ArrowLeft, ArrowRight, BoardUp, BoardDown, BoardLeft, BoardRight,
                 StepUp, StepDown, StepLeft, StepRight };
inline constexpr int kPadCount = (int)Pad::StepRight + 1;

// Where each level's exit leads: the game's order, written out here rather than
// asked of the code that decides it.
struct NextScene {
    const char* level;
    const char* next;
};
inline constexpr NextScene kLevelOrder[] = {
    {"First Steps", "Early Jump"}, {"Early Jump", "Edge"}, {"Edge", "Signposts"},
    {"Signposts", "Second Wind"}, {"Second Wind", "Faces"}, {"Faces", "Pit"},
    {"Pit", "Upside Down"}, {"Upside Down", "Out of Order"}, {"Out of Order", "Blink"},
    {"Blink", "Two Worlds"}, {"Two Worlds", "Illusion"}, {"Illusion", "Ferry"},
    {"Ferry", "Checkpoints"}, {"Checkpoints", "Mirror"}, {"Mirror", "Fence"},
    {"Fence", "Live Wire"}, {"Live Wire", "Doors"}, {"Doors", "Edges"},
    {"Edges", "Another door"}, {"Another door", "Heavyweight"}, {"Heavyweight", "Corners"},
    {"Corners", "Screen Time"}, {"Screen Time", "Countdown"}, {"Countdown", "Rolling"},
    {"Rolling", "Times First"}, {"Times First", "Drawbridge"}, {"Drawbridge", "Crates"},
    {"Crates", "Lamps"}, {"Lamps", "Night Sky"}, {"Night Sky", "Ceiling Door"},
    {"Ceiling Door", "Dots"}, {"Dots", "Hacker"}, {"Hacker", "Rising Lift"},
    {"Rising Lift", "Signs"}, {"Signs", "Cracked Ceiling"}, {"Cracked Ceiling", "Password"},
    {"Password", "Chains"}, {"Chains", "Turned Over"}, {"Turned Over", "Falling Box"},
    {"Falling Box", "Word Wall"}, {"Word Wall", "Hidden Cell"}, {"Hidden Cell", "Restless Window"},
    {"Restless Window", "Memory"}, {"Memory", "Console"}, {"Console", "Letter Numbers"},
    {"Letter Numbers", "Dance"}, {"Dance", "Copies"}, {"Copies", "Mask"},
    {"Mask", "Commands"}, {"Commands", "Clipboard"}, {"Clipboard", "Trail"},
    {"Trail", "Title Code"}, {"Title Code", "Goodbye"}, {"Goodbye", "Paperwork"},
    {"Paperwork", "Say Cheese"}, {"Say Cheese", "Offline"}, {"Offline", "Uninstall"},
    {"Uninstall", "Resolution"}, {"Resolution", "Round Trip"}, {"Round Trip", "Shut Behind"},
    {"Shut Behind", "Algorithm"}, {"Algorithm", "Last"},
};

template <class World>
class LevelRun : public World {
public:
    // A playthrough test: its name, and the route it plays.
    struct Route {
        const char* test;
        void (LevelRun::*play)();
        // Played with the keyboard only (its route types on the keyboard).
        bool keyboardOnly = false;
    };
    // Every level's route (the table below the routes).
    static const std::vector<Route>& routes();

protected:
    // Held until released; a press made through `tap` lasts one frame.
    virtual void hold(Pad p) = 0;
    virtual void release(Pad p) = 0;
    // Whether the control can be used now (an on-screen button may be hidden).
    virtual bool ready(Pad) const { return true; }
    // One press of a lock slot's up (or down) control, frames included: a finger on
    // the slot's button, or the keyboard focus moved to the slot and the arrow key.
    virtual void slotPress(GameObject* slot, bool upward) = 0;
    void slotPress(const std::string& slot, bool upward) { slotPress(this->object(slot), upward); }
    // Types a line into the text field being edited and sends it; false when the
    // player has no way to type now.
    virtual bool typeLine(const std::string& line) = 0;
    // An interface control pressed, frames included: a finger on it, or the keys that
    // reach it and press it. A text field pressed takes the typing that follows.
    virtual void pressControl(GameObject* control) = 0;
    void pressControl(const std::string& control) { pressControl(this->object(control)); }
    // A click on an interface element, frames included: the mouse, or a finger.
    // `across` is where along it (0 its left edge, 1 its right), a slider's far end say.
    virtual void click(GameObject* element, float across) = 0;
    void click(GameObject* element) { click(element, 0.5f); }
    // Takes hold of a thing of the world at `from` (a screen point) and lets go of it
    // at `to`, moving there over a few frames: the mouse, or a finger on the phone.
    virtual void drag(Vec2 from, Vec2 to) = 0;

    // Keys pressed together and let go, outside the game's own controls (the
    // desktop's Print Screen, Alt+F4); frames included.
    virtual void outsideKeys(std::initializer_list<Key>) { ADD_FAILURE() << "no keyboard to press"; }
    // Opens the pause panel.
    virtual void pauseGame() { ADD_FAILURE() << "no way to open the pause panel"; }
    // Leaves the game from the level the way its player can: on a phone the pause
    // panel's exit.
    virtual void leaveTheGame() {
        pauseGame();
        pressControl("MenuButton");
    }
    // The player goes to another program, does `there` in it and comes back: the
    // game loses the focus (on a phone, goes to the background) meanwhile.
    void elsewhere(const std::function<void()>& there) {
        this->engine.applicationPause(true);
        there();
        this->engine.applicationPause(false);
        this->frames(1);
    }
    // Not the game's first start: the menu shows no opening comic.
    void seenTheOpening() { this->engine.prefs().setInt("Played", 1); }
    // Starts the game from its start-up scene, up to its menu (the texts in the
    // player's language come from there).
    void launch() {
        seenTheOpening();
        ASSERT_TRUE(this->engine.loadSceneNow(0));
        EXPECT_TRUE(playUntil("Menu", [] {}, 600));
    }

    // Opens `level`; `next` becomes the scene its exit leads to.
    void start(const std::string& level) {
        const auto* entry = std::find_if(std::begin(kLevelOrder), std::end(kLevelOrder),
                                         [&](const NextScene& n) { return level == n.level; });
        ASSERT_NE(entry, std::end(kLevelOrder)) << level << " has no place in the order";
        next = entry->next;
        ASSERT_TRUE(this->engine.loadSceneNow(this->engine.buildIndexOf(level))) << level << ": " << (this->log.lines.empty() ? "" : this->log.lines.back());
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
    // Runs `step` and a frame until `done`; false after `limit` frames.
    bool until(const std::function<bool()>& done, const std::function<void()>& step, int limit = 1800) {
        for (int i = 0; i < limit && !done(); ++i) {
            for (Pad p : tapped_) release(p);
            tapped_.clear();
            step();
            this->frames(1);
        }
        return done();
    }
    // Runs `step` and a frame until `scene` is the active one; false after `limit` frames.
    bool playUntil(const std::string& scene, const std::function<void()>& step, int limit = 1800) {
        return until([&] { return at(scene); }, step, limit);
    }
    // Walks right up to the middle of `thing`.
    bool walkTo(const char* thing) {
        const float x = this->object(thing)->transform.position().x;
        hold(Pad::Right);
        const bool there = until([&] { return pos().x > x - 0.3f; }, [] {}, 600);
        release(Pad::Right);
        this->frames(2);
        return there;
    }
    // Presses E once it can be pressed.
    bool pressE() {
        if (!until([&] { return ready(Pad::E); }, [] {}, 60)) return false;
        hold(Pad::E);
        this->frames(1);
        release(Pad::E);
        this->frames(2);
        return true;
    }
    bool useAt(const char* thing) { return walkTo(thing) && pressE(); }
    // Presses E once more (to step back from a terminal) and runs right to the exit.
    void leaveAndRunToTheExit() {
        EXPECT_TRUE(pressE());
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }
    static bool shown(const char* name) { return GameObject::Find(name) != nullptr; }
    // The level's door drawn open.
    bool doorShownOpen() const {
        const auto& sprite = this->object("door")->template GetComponent<SpriteRenderer>()->sprite;
        return sprite && sprite->name.find("open") != std::string::npos;
    }
    // The text shown on `name` or inside it.
    std::string textOf(const std::string& name) const {
        const GameObject* g = this->object(name);
        const Text* t = g ? g->template GetComponentInChildren<Text>() : nullptr;
        if (!t) ADD_FAILURE() << name << " shows no text";
        return t ? t->text : "";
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

    // ---- the code locks ----

    // What a slot shows now.
    static std::string shown(const GameObject* slot) {
        auto* t = slot->template GetComponentInChildren<Text>();
        return t ? t->text : "";
    }
    std::string shown(const std::string& slot) const { return shown(this->object(slot)); }
    // Presses up on the slot until `done` holds.
    template <class F> void pressUntil(GameObject* slot, F done) {
        for (int i = 0; i < 40 && !done(); ++i) slotPress(slot, true);
        EXPECT_TRUE(done()) << slot->name;
    }
    template <class F> void pressUntil(const std::string& slot, F done) { pressUntil(this->object(slot), done); }
    void setSlot(GameObject* slot, const std::string& want) {
        pressUntil(slot, [&] { return shown(slot) == want; });
    }
    void setSlot(const std::string& slot, const std::string& want) { setSlot(this->object(slot), want); }
    Image* image(const std::string& path) const {
        const auto slash = path.find('/');
        GameObject* g = this->object(path.substr(0, slash));
        if (g && slash != std::string::npos) g = g->transform.Find(path.substr(slash + 1))->gameObject;
        return g->template GetComponent<Image>();
    }
    void enter(const std::string& code, const std::string& stem = "Slot ") {
        for (size_t k = 0; k < code.size(); ++k) setSlot(stem + std::to_string(k), code.substr(k, 1));
    }
    // Out through the door, once it is open.
    void walkOut() {
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}, 600));
        release(Pad::Right);
    }
    bool lit(const std::string& lamp, const char* sprite = "Sprites/Props/lamp_on") const {
        return this->object(lamp)->template GetComponent<SpriteRenderer>()->sprite == Sprite::Load(sprite);
    }

    void playLamps() {
        start("Lamps");
        // Watch the lamps: each new set of lit lamps is a digit, the sum of their worths.
        std::string code, lastSeen;
        for (int f = 0; f < 60 * 12 && code.size() < 3; ++f) {
            std::string now;
            int sum = 0;
            for (int i = 0; i < 4; ++i)
                if (lit("Lamp " + std::to_string(i))) now += char('0' + i), sum += i + 1;
            if (!now.empty() && now != lastSeen) code += std::to_string(sum);
            lastSeen = now;
            this->frames(1);
        }
        ASSERT_EQ(code.size(), 3u);
        enter(code);
        walkOut();
    }

    void playTimesFirst() {
        start("Times First");
        // "x+y*z=": the product first.
        const std::string task = this->object("Task")->template GetComponent<Text>()->text;
        ASSERT_EQ(task.size(), 6u) << task;
        const int answer = (task[0] - '0') + (task[2] - '0') * (task[4] - '0');
        setSlot("Tens", answer >= 10 ? std::to_string(answer / 10) : "");
        setSlot("Ones", std::to_string(answer % 10));
        walkOut();
    }

    void playOutOfOrder() {
        start("Out of Order");
        // Each plate's digit goes to the slot its pips count.
        std::string code(3, '?');
        for (auto* plate : this->object("UI")->transform.children()) {
            if (plate->name.rfind("Plate", 0) != 0) continue;
            int pips = 0;
            std::string digit;
            for (auto* part : plate->transform.children())
                if (part->name.rfind("Mark", 0) == 0) ++pips;
                else digit = part->template GetComponent<Text>()->text;
            ASSERT_TRUE(pips >= 1 && pips <= 3 && digit.size() == 1);
            code[(size_t)pips - 1] = digit[0];
        }
        enter(code);
        walkOut();
    }

    void playEdges() {
        start("Edges");
        // The shapes' edges, counted off their pictures.
        std::string code;
        for (int k = 0; k < 4; ++k) {
            const auto& shown = this->object("Shape " + std::to_string(k))->template GetComponent<SpriteRenderer>()->sprite;
            for (int v = 1; v <= 6; ++v)
                if (shown == Sprite::Load("Sprites/Lock/edges_" + std::to_string(v))) code += std::to_string(v);
        }
        ASSERT_EQ(code.size(), 4u);
        enter(code);
        walkOut();
    }

    // The door looks locked; it is not.
    void playIllusion() {
        start("Illusion");
        walkOut();
    }

    void playDots() {
        start("Dots");
        // Count the lit dots each time the board changes.
        std::string code;
        int last = 0;
        for (int f = 0; f < 60 * 12 && code.size() < 3; ++f) {
            int on = 0;
            for (int i = 0; i < 9; ++i) on += lit("Dot " + std::to_string(i), "Sprites/Lock/dot_on");
            if (on && on != last) code += std::to_string(on);
            last = on;
            this->frames(1);
        }
        ASSERT_EQ(code.size(), 3u);
        enter(code);
        walkOut();
    }

    void playFence() {
        start("Fence");
        const std::string code = this->object("Code")->template GetComponent<Text>()->text;  // "a b c d"
        ASSERT_EQ(code.size(), 7u);
        for (size_t k = 0; k < 4; ++k) setSlot("Slot " + std::to_string(k), code.substr(k * 2, 1));
        walkOut();  // nothing to press: the door watches the slots
    }

    void playFaces() {
        start("Faces");
        for (int k = 0; k < 3; ++k) {
            const auto& portrait = this->object("Portrait " + std::to_string(k))->template GetComponent<SpriteRenderer>()->sprite;
            const std::string face = "Face " + std::to_string(k);
            pressUntil(face, [&] { return image(face + "/Picture")->sprite == portrait; });
        }
        walkOut();
    }

    void playTurnedOver() {
        start("Turned Over");
        // Each answer is its shown arrow turned upside down: the same picture, flipped
        // top to bottom (the up-pointing pictures look the same flipped sideways).
        for (int k = 0; k < 3; ++k) {
            GameObject* shownArrow = this->object("Shown " + std::to_string(k));
            const auto picture = shownArrow->template GetComponent<Image>()->sprite;
            const Vec3 s = shownArrow->transform.localScale;
            const bool symmetric = picture != Sprite::Load("Sprites/Lock/arrow_0");
            const std::string slot = "Arrow " + std::to_string(k);
            GameObject* arrow = this->object(slot)->transform.Find("Arrow")->gameObject;
            pressUntil(slot, [&] {
                const Vec3 t = arrow->transform.localScale;
                return arrow->template GetComponent<Image>()->sprite == picture && (t.y > 0) != (s.y > 0) &&
                       (symmetric || (t.x > 0) == (s.x > 0));
            });
        }
        walkOut();
    }

    void playSigns() {
        start("Signs");
        // The table on the wall: a letter, two spaces, its signs.
        std::map<std::string, std::string> letterOf;
        for (int i = 0; i < 6; ++i) {
            const std::string line = this->object("Legend " + std::to_string(i))->template GetComponent<Text>()->text;
            letterOf[line.substr(3)] = line.substr(0, 1);
        }
        std::string code, signs;
        std::istringstream message(this->object("Message")->template GetComponent<Text>()->text);
        while (message >> signs) code += letterOf.at(signs);
        ASSERT_EQ(code.size(), 3u);
        enter(code);
        walkOut();
    }

    void playCorners() {
        start("Corners");
        std::string code, letter;
        std::istringstream letters(this->object("Letters")->template GetComponent<Text>()->text);
        while (letters >> letter) {
            const auto& shape = this->object("Shape " + letter)->template GetComponent<SpriteRenderer>()->sprite;
            for (int n = 3; n <= 8; ++n)
                if (shape == Sprite::Load("Sprites/Lock/corners_" + std::to_string(n))) code += std::to_string(n);
        }
        ASSERT_EQ(code.size(), 3u);
        enter(code);
        walkOut();
    }

    void playHiddenCell() {
        start("Hidden Cell");
        auto grid = [&] {
            std::vector<std::string> g;
            for (int i = 0; i < 15; ++i) g.push_back(this->object("Cell " + std::to_string(i))->template GetComponent<Text>()->text);
            return g;
        };
        for (int k = 0; k < 8; ++k) {
            // Shuffle twice: the cell that stood still holds the next digit.
            slotPress("Shuffle", true);
            const auto a = grid();
            slotPress("Shuffle", true);
            const auto b = grid();
            std::string digit;
            int still = 0;
            for (size_t i = 0; i < a.size(); ++i)
                if (a[i] == b[i]) digit = a[i], ++still;
            ASSERT_EQ(still, 1) << "digit " << k << ": one cell, and only one, stands still";
            setSlot("Count " + std::to_string(k), digit);
        }
        walkOut();
    }

    void playSignposts() {
        start("Signposts");
        std::string code;
        for (int k = 0; k < 4; ++k) {
            const float z = this->object("Sign " + std::to_string(k))->transform.localEulerAngles().z;
            const int quarter = ((int)std::lround(z / 90) % 4 + 4) % 4;
            code += std::vector<std::string>{"→", "↑", "←", "↓"}[(size_t)quarter];
        }
        // Each slot steps through the four arrows; the code's arrows are 3 bytes each.
        for (size_t k = 0; k < 4; ++k) setSlot("Slot " + std::to_string(k), code.substr(k * 3, 3));
        walkOut();
    }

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

    void playWordWall() {
        start("Word Wall");
        auto text = [&](const std::string& name) {
            GameObject* g = this->object(name);
            return g ? g->template GetComponent<TextMesh>()->text : std::string();
        };
        // Knock down each brick by spelling its word, and read what it hid.
        std::string behind;
        for (int k = 0; k < 3; ++k) {
            const std::string word = text("Word " + std::to_string(k));
            GameObject* brick = this->object("Brick " + std::to_string(k));
            const float top = brick->transform.position().y;
            enter(word, "Letter ");
            for (int f = 0; f < 120 && brick->transform.position().y > top - 3; ++f) this->frames(1);
            ASSERT_LT(brick->transform.position().y, top - 3) << word << " did not fall";
            behind += text("Hidden " + std::to_string(k));
        }
        enter(behind, "Letter ");
        walkOut();
    }

    void playLetterNumbers() {
        start("Letter Numbers");
        // The example pairs letters with numbers: the step most of its letters took is
        // the one the others took too, and the letters it shows apart are taken as shown.
        std::istringstream example(this->object("Example Text")->template GetComponent<Text>()->text);
        std::string word, equals;
        example >> word >> equals;
        std::map<int, char> known;
        std::map<int, int> steps;
        for (char c : word) {
            int n = 0;
            example >> n;
            known[n] = c;
            ++steps[n - (c - 'A' + 1)];
        }
        ASSERT_FALSE(steps.empty()) << "the room shows no example";
        const int step = std::max_element(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        for (int j = 0;; ++j) {
            GameObject* cell = this->object("Cell " + std::to_string(j));
            if (!cell) break;
            const int n = std::stoi(cell->transform.Find("Number")->gameObject->template GetComponent<Text>()->text);
            const char letter = known.count(n) ? known[n] : (char)('A' + n - 1 - step);
            setSlot(cell->transform.Find("Letter")->gameObject, std::string(1, letter));
        }
        walkOut();
    }

    void playMask() {
        start("Mask");
        // Lay the card over the board: the letter under hole n is the n-th of the word.
        std::string word;
        for (int n = 1; n <= 6; ++n)
            for (auto* hole : this->object("Card")->transform.children()) {
                if (!hole->activeSelf() || hole->template GetComponent<Text>()->text != std::to_string(n)) continue;
                const Vec2 at = hole->template GetComponent<RectTransform>()->anchoredPosition();
                for (auto* letter : this->object("Letter Board")->transform.children())
                    if (letter->activeSelf() && letter->template GetComponent<RectTransform>()->anchoredPosition() == at)
                        word += shown(letter);
            }
        ASSERT_EQ(word.size(), 6u);
        enter(word, "Letter ");
        walkOut();
    }

    // ---- the death levels: each run dies once on the way and still gets out ----

    // A player who is gone (the level does not restart by itself) presses restart.
    bool restartWhenGone() {
        if (hero()) return false;
        if (ready(Pad::Restart)) tap(Pad::Restart);
        return true;
    }

    // Walks into the pit first; the room starts again and the second run jumps it.
    void playPit() {
        start("Pit");
        hold(Pad::Right);
        bool fell = false, again = false;
        EXPECT_TRUE(playUntil(next, [&] {
            if (pos().y < -4.5f) fell = true;
            if (fell && pos().x < -7.5f) again = true;  // back at the start
            if (again && grounded() && pos().x > -3.6f && pos().x < -2.5f) tap(Pad::Jump);
        }));
        EXPECT_TRUE(again);
    }

    // Misses the second gap once: the fall puts the player back at the sign before it.
    void playCheckpoints() {
        start("Checkpoints");
        hold(Pad::Right);
        const float sign = this->object("Sign 2")->transform.position().x;
        bool fell = false, backAtSign = false;
        EXPECT_TRUE(playUntil(next, [&] {
            const float x = pos().x;
            if (pos().y < -5) fell = true;
            if (fell && grounded() && std::fabs(x - sign) < 0.5f) backAtSign = true;
            if (!grounded()) return;
            if ((x > -4.7f && x < -4) || (backAtSign && x > 3.8f && x < 4.5f)) tap(Pad::Jump);
        }));
        EXPECT_TRUE(backAtSign);
    }

    // Walks onto the wire and is shocked; after the restart the second run jumps it.
    void playLiveWire() {
        start("Live Wire");
        hold(Pad::Right);
        bool shocked = false;
        EXPECT_TRUE(playUntil(next, [&] {
            const auto& sprite = hero()->template GetComponent<SpriteRenderer>()->sprite;
            if (sprite && sprite->name.find("electro") != std::string::npos) shocked = true;
            if (shocked && grounded() && pos().x > -3.6f && pos().x < -2.9f) tap(Pad::Jump);
        }));
        EXPECT_TRUE(shocked);
    }

    // Meets the ball and is gone; restarts, and the second run jumps the ball.
    void playRolling() {
        start("Rolling");
        hold(Pad::Right);
        bool died = false;
        EXPECT_TRUE(playUntil(next, [&] {
            if (restartWhenGone()) {
                died = true;
                return;
            }
            const GameObject* ball = this->object("Ball");
            if (died && ball && grounded()) {
                const float ahead = ball->transform.position().x - pos().x;
                if (ahead > 0 && ahead < 2.8f) tap(Pad::Jump);
            }
        }));
        EXPECT_TRUE(died);
    }

    // Runs under the first crate and is crushed; restarts, waits for the crates to
    // land and jumps each of them.
    void playCrates() {
        start("Crates");
        hold(Pad::Right);
        bool crushed = false;
        int waited = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            if (restartWhenGone()) {
                crushed = true;
                release(Pad::Right);
                return;
            }
            if (!crushed) return;
            if (++waited < 60) return;  // until they are down
            hold(Pad::Right);
            if (!grounded()) return;
            for (const char* name : {"Crate 1", "Crate 2", "Crate 3"}) {
                const float ahead = this->object(name)->transform.position().x - pos().x;
                if (ahead > 0 && ahead < 1.6f) tap(Pad::Jump);
            }
        }));
        EXPECT_TRUE(crushed);
    }

    // Jumps off the end of the floor every time: while the brick hangs too high the
    // jump ends in the pit and starts the run again, and each fall sinks the brick,
    // until the jump lands on it and a second one reaches the far side.
    void playChains() {
        start("Chains");
        hold(Pad::Right);
        const GameObject* brick = this->object("Brick");
        const float edge = this->object("Floor Left")->transform.position().x + 3.5f;
        const float startY = brick->transform.position().y;
        bool fell = false;
        float brickY = startY;  // read while the room is there: the exit takes the brick with it
        EXPECT_TRUE(playUntil(next, [&] {
            if (pos().y < -6) fell = true;
            brickY = brick->transform.position().y;
            if (!grounded()) return;
            const float x = pos().x, bx = brick->transform.position().x;
            if ((x > edge - 0.8f && x < edge) || (std::fabs(x - bx) < 0.75f && x > bx + 0.2f)) tap(Pad::Jump);
        }, 3600));
        EXPECT_TRUE(fell);
        EXPECT_LT(brickY, startY) << "the way across was the sunken brick";
    }

    // Full jumps: the button is held until the rise ends, then let go.
    void jumpHigh() {
        hold(Pad::Jump);
        jumping_ = true;
    }
    void endJumpAtTop() {
        if (jumping_ && !grounded() && vel().y <= 0) {
            release(Pad::Jump);
            jumping_ = false;
        }
    }
    // Whether what the player stands on ends just in front of their feet.
    static bool edgeAhead() {
        const Bounds2D b = hero()->GetComponent<BoxCollider2D>()->bounds();
        return !Physics2D::Raycast({b.max.x + 0.1f, b.min.y + 0.05f}, {0, -1}, 0.3f, LayerMaskUtil::GetMask({"Ground"}));
    }
    // Hops up a row of ledges, each given by the middle of where to land and the
    // height of its top: run, jump from far enough back to clear its edge, stop above.
    bool hopAlong(const std::vector<Vec2>& ledges, size_t& next) {
        endJumpAtTop();
        if (next >= ledges.size()) return true;
        const Vec2 l = ledges[next];
        if (grounded() && pos().y - 0.48f > l.y - 0.1f) {
            ++next;
            release(Pad::Right);
            return next >= ledges.size();
        }
        if (grounded() && !jumping_) {
            hold(Pad::Right);
            if (pos().x > l.x - 4.4f || edgeAhead()) jumpHigh();
        } else if (!grounded() && pos().x > l.x - 0.3f) {
            release(Pad::Right);
        }
        return false;
    }

    void playFerry() {
        start("Ferry");
        GameObject* ferry = this->object("Ferry");
        const Vec3 west = this->object("Stop West")->transform.position();
        const Vec3 east = this->object("Stop East")->transform.position();
        auto at = [&](Vec3 stop) { return glm::length(ferry->transform.position() - stop) < 0.01f; };
        int docked = 0;  // frames the ferry has stood at the west bank
        enum { ToEdge, Board, Ride, Out } phase = ToEdge;
        EXPECT_TRUE(playUntil(next, [&] {
            docked = at(west) ? docked + 1 : 0;
            const Vec3 f = ferry->transform.position();
            if (phase == ToEdge) {
                hold(Pad::Right);
                if (pos().x > west.x - 2.4f) {
                    release(Pad::Right);
                    phase = Board;
                }
            } else if (phase == Board) {
                if (docked > 0 && docked < 30) hold(Pad::Right);  // it has just come in: on
                if (pos().x > f.x - 0.5f && pos().y > f.y) {
                    release(Pad::Right);
                    phase = Ride;
                }
            } else if (phase == Ride && at(east)) {
                hold(Pad::Right);
                phase = Out;
            }
        }));
    }

    void playCountdown() {
        start("Countdown");
        const float hurdles[] = {this->object("Hurdle 1")->transform.position().x,
                                 this->object("Hurdle 2")->transform.position().x};
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [&] {
            endJumpAtTop();
            for (float h : hurdles)
                if (grounded() && pos().x > h - 2.2f && pos().x < h) jumpHigh();
        }));
    }

    void playCrackedCeiling() {
        start("Cracked Ceiling");
        GameObject* roof = this->object("Roof");
        const float crackX = this->object("Crack")->transform.position().x;
        const float ceiling = roof->transform.position().y;
        const float attic = this->object("Ceiling East")->transform.position().x;
        enum { ToCrack, Knock, Settle, Climb, Attic } phase = ToCrack;
        float lastY = 0;
        int still = 0;
        size_t hop = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            endJumpAtTop();
            const float y = roof->transform.position().y;
            if (phase == ToCrack) {
                hold(Pad::Right);
                if (pos().x > crackX - 0.2f) {
                    release(Pad::Right);
                    phase = Knock;
                }
            } else if (phase == Knock) {
                if (y < ceiling - 1) phase = Settle;  // it gave way
                else if (grounded() && !jumping_) jumpHigh();
            } else if (phase == Settle) {
                still = std::fabs(y - lastY) < 0.001f ? still + 1 : 0;
                hold(Pad::Left);  // out from under the slab to get a run at it
                if (still > 20 && pos().x < roof->transform.position().x - 4) {
                    release(Pad::Left);
                    phase = Climb;
                }
            } else if (phase == Climb) {
                const float slabTop = y + 0.25f;
                if (hopAlong({{roof->transform.position().x - 0.6f, slabTop}, {attic - 3.2f, ceiling + 0.25f}}, hop)) phase = Attic;
            } else {
                hold(Pad::Right);
            }
            lastY = y;
        }, 3000));
    }

    void playFallingBox() {
        start("Falling Box");
        GameObject* box = this->object("Box");
        GameObject* crate = this->object("Crate");
        const float shelfLeft = this->object("Shelf")->transform.position().x - 2.5f;
        const float shelfTop = this->object("Shelf")->transform.position().y + 1.75f;
        int frame = 0;
        size_t hop = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            ++frame;
            if (!crate->CompareTag("Brick")) {
                // Beside the shelf, flush with it, and otherwise keep clear below.
                if (box->transform.position().x < shelfLeft - 0.6f && frame % 2) tap(Pad::ArrowRight);
                return;
            }
            const Vec3 c = crate->transform.position();
            if (hopAlong({{c.x, c.y + 0.5f}, {shelfLeft + 1.5f, shelfTop}}, hop)) hold(Pad::Right);
        }));
    }

    void playMemory() {
        start("Memory");
        // What the chalk shows on the first visits is where the steps are.
        GameObject* chalk = this->object("Chalk");
        ASSERT_TRUE(chalk) << "no chalk marks on the first visit";
        std::vector<Vec2> ledges;
        for (const GameObject* g : {chalk, this->object("Chalk 2")}) ledges.push_back({g->transform.position().x, g->transform.position().y + 0.25f});
        const Vec3 shelf = this->object("Shelf")->transform.position();
        ledges.push_back({shelf.x - 2, shelf.y + 0.5f});
        size_t hop = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            if (hopAlong(ledges, hop)) hold(Pad::Right);
        }));
    }

    void playCopies() {
        start("Copies");
        const Vec3 drop = this->object("Drop Mark")->transform.position();
        const float spikes = this->object("Spikes")->transform.position().x;
        const Vec3 shelf = this->object("Shelf")->transform.position();
        size_t hop = 0;
        int wait = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            const auto copies = GameObject::FindGameObjectsWithTag("Clone");
            if (copies.size() < 2) {  // two doubles, one on the other, under the mark
                if (++wait > 40 && ready(Pad::E)) {
                    tap(Pad::E);
                    wait = 0;
                }
                return;
            }
            if (wait >= 0 && ++wait < 60) return;  // let them settle
            wait = -1;
            if (grounded() && !jumping_ && pos().x > spikes - 2.6f && pos().x < spikes) jumpHigh();  // over the spikes
            const float shelfTop = shelf.y + 0.5f;
            if (hop == 0) {
                hopAlong({{drop.x, -4 + 0.96f * 2}}, hop);
            } else if (grounded() && !jumping_ && pos().y < shelfTop) {
                release(Pad::Right);
                jumpHigh();  // straight up off the doubles: the shelf overhangs them
            } else if (pos().y - 0.48f > shelfTop + 0.1f) {
                hold(Pad::Right);
            }
        }));
    }

    void playNightSky() {
        start("Night Sky");
        const Vec3 shelf = this->object("Shelf")->transform.position();
        const float reach = this->object("Floor")->transform.position().y + 1 + 2.8f;  // the highest top a jump lands on
        Ref<GameObject> star;  // the one to catch; it burns out after a while
        int aboard = 0;
        enum { Watch, Board, Aboard } phase = Watch;
        EXPECT_TRUE(playUntil(next, [&] {
            endJumpAtTop();
            if (phase == Aboard) {
                if (grounded() && !jumping_ && pos().y < shelf.y && ++aboard > 10) {
                    hold(Pad::Right);
                    jumpHigh();
                }
                return;
            }
            if (!star) {
                phase = Watch;
                // A falling star low enough to catch from the ground and near enough to the shelf.
                for (Move* m : FindObjectsOfType<Move>()) {
                    const Vec3 p = m->transform().position();
                    if (!star && p.x > 1.6f && p.x < 4.8f && p.y + 0.25f < reach && p.y + 0.25f > shelf.y - 1.7f) star = m->gameObject;
                }
                release(Pad::Left);
                release(Pad::Right);
                return;
            }
            const Vec3 s = star->transform.position();
            const float top = s.y + 0.25f;
            if (phase == Watch) {
                const float dx = s.x - 1.8f - pos().x;
                release(dx > 0 ? Pad::Left : Pad::Right);
                if (std::fabs(dx) > 0.2f) hold(dx > 0 ? Pad::Right : Pad::Left);
                else release(dx > 0 ? Pad::Right : Pad::Left);
                if (top < shelf.y - 1.7f) star = {};  // gone too low: wait for another
                else if (grounded() && std::fabs(dx) < 0.3f) {
                    hold(Pad::Right);
                    jumpHigh();
                    phase = Board;
                }
            } else {
                if (!grounded() && pos().x > s.x - 0.1f) release(Pad::Right);
                if (grounded() && !jumping_) {
                    release(Pad::Right);
                    if (pos().y - 0.48f > top - 0.15f && std::fabs(pos().x - s.x) < 0.8f) phase = Aboard;
                    else {  // missed it
                        star = {};
                        phase = Watch;
                    }
                }
            }
        }, 3600));
    }

    // The terminal switched on shows that the door's lock is released.
    void playScreenTime() {
        start("Screen Time");
        ASSERT_TRUE(useAt("terminal"));
        EXPECT_TRUE(shown("Screen"));
        leaveAndRunToTheExit();
    }

    // The lever lays the bridge over the pit.
    void playDrawbridge() {
        start("Drawbridge");
        ASSERT_FALSE(shown("Bridge"));
        ASSERT_TRUE(useAt("lever"));
        EXPECT_TRUE(shown("Bridge"));
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }

    // Reads the password off the first computer and types it into the lock.
    void playPassword() {
        start("Password");
        ASSERT_TRUE(walkTo("computer"));  // standing by is enough
        ASSERT_TRUE(shown("Data"));
        const std::string text = this->object("Data")->template GetComponent<TextMesh>()->text;
        const std::string prefix = "Password: ";
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
        ASSERT_TRUE(useAt("lock"));
        ASSERT_TRUE(shown("Screen"));
        ASSERT_TRUE(typeLine(text.substr(prefix.size())));
        leaveAndRunToTheExit();
    }

    // Presses E until the screen has typed the break-in through and the door shows open.
    void playHacker() {
        start("Hacker");
        auto doorOpen = [&] { return doorShownOpen(); };
        ASSERT_FALSE(doorOpen());
        int frame = 0;
        ASSERT_TRUE(until(doorOpen, [&] {
            if (++frame % 2 == 0 && ready(Pad::E)) tap(Pad::E);
        }, 1500));
        EXPECT_TRUE(shown("Unlocked"));
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }

    // Asks the console for a door, and walks through it.
    void playConsole() {
        start("Console");
        ASSERT_FALSE(shown("Portal"));
        ASSERT_TRUE(useAt("terminal"));
        ASSERT_TRUE(shown("Screen"));
        ASSERT_TRUE(typeLine("door"));
        EXPECT_TRUE(shown("Portal"));
        leaveAndRunToTheExit();
    }

    // Types the claw's way past the shut door into the terminal, pulls the lever, and
    // is carried over the wall and let go by the exit.
    void playAlgorithm() {
        start("Algorithm");
        runClaw("unlockdoor(); right(5); down(1); release();");
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}, 3600));
    }

    // Types `program` at the claw's terminal, steps back and pulls the lever.
    void runClaw(const std::string& program) {
        ASSERT_TRUE(useAt("terminal"));
        ASSERT_TRUE(shown("Screen"));
        ASSERT_TRUE(typeLine(program));
        EXPECT_TRUE(pressE());
        ASSERT_TRUE(useAt("lever"));
    }
    // A program with a fault in `level`: the lever shows error `error`, the claw never
    // comes down, and walking `away` a while never reaches the exit.
    void refusedProgram(const char* level, const std::string& program, int error, Pad away) {
        start(level);
        ASSERT_FALSE(shown("ErrorPanel"));
        runClaw(program);
        ASSERT_TRUE(shown("ErrorPanel"));
        EXPECT_EQ(this->object("LogText")->template GetComponent<Text>()->text, localized("lvl_algoritm_error" + std::to_string(error)));
        const float clawY = this->object("Claw")->transform.position().y;
        hold(away);
        EXPECT_FALSE(playUntil(next, [] {}, 900));
        EXPECT_EQ(this->object("Claw")->transform.position().y, clawY) << "the claw never came down";
    }

    // A statement without its brackets: the error shows, the claw stays up and the
    // way stays shut.
    void playAlgorithmWrongProgram() {
        refusedProgram("Algorithm", "unlockdoor(); right(5); release;", 0, Pad::Right);
        if (this->HasFatalFailure()) return;
        EXPECT_LT(pos().x, 5) << "still on the near side of the wall";
    }

    // Only the way out to the button over the spikes fits on the screen: the claw
    // brings the character back along it by itself, and the button has laid the step
    // up to the exit.
    void playRoundTrip() {
        start("Round Trip");
        ASSERT_FALSE(shown("Step"));
        runClaw("right(3);up(1);right(2);down(2);");
        if (this->HasFatalFailure()) return;
        hold(Pad::Left);
        EXPECT_TRUE(playUntil(next, [&] {
            endJumpAtTop();
            GameObject* step = GameObject::Find("Step");
            if (!hero() || !step || !grounded() || jumping_) return;
            const float stepEnd = step->transform.position().x + 0.75f, stepTop = step->transform.position().y + 1;
            const bool onFloor = pos().y - 0.48f < stepTop - 0.5f;
            if (onFloor ? pos().x < stepEnd + 1.2f : pos().x < stepEnd - 0.9f) jumpHigh();
        }, 3600));
    }

    // The last ";" left out: the error shows, the claw stays up and the step never comes.
    void playRoundTripWrongProgram() {
        refusedProgram("Round Trip", "right(3);up(1);right(2);down(2)", 4, Pad::Left);
        EXPECT_FALSE(shown("Step"));
    }

    // Over the wall through the door the claw unlocks, let go on the ledge beyond; the
    // trapdoor that opened with it shuts when the run ends, and the way to the exit
    // lies over it.
    void playShutBehind() {
        start("Shut Behind");
        runClaw("unlockdoor(); right(3); release();");
        if (this->HasFatalFailure()) return;
        // Let go on the ledge: wait there until the trapdoor is back under the way on.
        EXPECT_TRUE(until([&] { return hero() && pos().x > 0 && grounded() && doorShut("door2"); }, [] {}, 1800));
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}, 900));
    }

    // A count in words is no number: the error shows, nothing opens and the claw
    // stays up.
    void playShutBehindWrongProgram() {
        refusedProgram("Shut Behind", "unlockdoor(); right(three); release();", 6, Pad::Right);
        if (this->HasFatalFailure()) return;
        EXPECT_TRUE(doorShut("mainDoor"));
        EXPECT_LT(pos().x, 0) << "still on the near side of the wall";
    }
    bool doorShut(const char* door) const {
        const auto& sprite = this->object(door)->template GetComponent<SpriteRenderer>()->sprite;
        return sprite && sprite->name.find("closed") != std::string::npos;
    }

    // Nobody steers here: the list walks the character onto the ferry once it has
    // come across, rides it back and jumps up to the door from it.
    void playCommands() {
        start("Commands");
        pressControl("List");
        for (const char* line : {"wait 3", "right 4", "wait 4", "right 2", "jump", "right 6"}) ASSERT_TRUE(typeLine(line));
        pressControl("Run");
        EXPECT_TRUE(playUntil(next, [] {}, 1200));
    }

    // A line that is no command: its error shows, the rest walks straight into the
    // pit before the ferry is there, and the door is never reached.
    void playCommandsWrongList() {
        start("Commands");
        pressControl("List");
        ASSERT_TRUE(typeLine("walk 5"));
        ASSERT_TRUE(typeLine("right 4"));
        pressControl("Run");
        this->frames(2);
        ASSERT_TRUE(shown("ErrorText"));
        EXPECT_EQ(this->object("ErrorText")->template GetComponent<Text>()->text, "ERROR! \nUnknown command: walk 5");
        EXPECT_FALSE(playUntil(next, [] {}, 900));
        EXPECT_LT(pos().y, -3) << "down in the pit";
    }

    // The dance, played as it is seen: every arrow on the lane is read by its
    // picture, and its step pressed as it reaches the middle of the check zone.
    // The arrows come from the song's steps; nothing here knows when.
    void playDance() {
        this->useLanguage("English");
        start("Dance");
        ASSERT_TRUE(walkTo("Mat"));
        ASSERT_TRUE(pressE());
        ASSERT_EQ(hero(), nullptr) << "the dancer stands in for the player";
        const float zoneX = this->object("Check Zone")->transform.position().x;
        const std::pair<const char*, Pad> looks[] = {
            {"up", Pad::StepUp}, {"down", Pad::StepDown}, {"left", Pad::StepLeft}, {"right", Pad::StepRight}};
        std::map<const GameObject*, float> lastX;  // a pooled arrow starting over shows as a jump back
        std::set<const GameObject*> answered;
        std::string speech, score;
        int steps = 0;
        EXPECT_TRUE(playUntil(next, [&] {
            if (!at("Dance")) return;
            speech = this->object("Speech")->template GetComponent<TextMesh>()->text;
            score = this->object("Score")->template GetComponent<TextMesh>()->text;
            if (hero()) {  // the dance is over and the player walks again
                hold(Pad::Right);
                return;
            }
            for (GameObject* arrow : GameObject::FindGameObjectsWithTag("Stuff")) {
                const float x = arrow->transform.position().x;
                if (lastX.count(arrow) && x < lastX[arrow] - 1) answered.erase(arrow);
                lastX[arrow] = x;
                if (answered.count(arrow) || x < zoneX - 0.1f || x > zoneX + 0.5f) continue;
                const auto* shown = arrow->template GetComponent<SpriteRenderer>()->sprite.get();
                for (auto [word, step] : looks)
                    if (shown == Sprite::Load(std::string("DanceSprites/dance_") + word).get()) {
                        tap(step);
                        answered.insert(arrow);
                        ++steps;
                    }
            }
        }, 6000));
        EXPECT_EQ(speech, localized("lvl_dance14"));
        EXPECT_EQ(score, localized("score_text") + "150");
        EXPECT_GE(steps, 150);
    }

    // ---- the rooms solved outside the game ----

    // Where a thing of the world is on the screen now.
    static Vec2 onScreen(Vec3 world) {
        const Vec3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Walks right for a while: true when that reached the next scene.
    bool walkOnFor(int frames) {
        hold(Pad::Right);
        const bool out = playUntil(next, [] {}, frames);
        release(Pad::Right);
        this->frames(1);
        return out;
    }
    // Where the room needs what this platform lacks: it says so, and its skip goes on.
    void skipRoom(const std::string& level) {
        start(level);
        ASSERT_TRUE(shown("Needs Computer"));
        ASSERT_TRUE(shown("Skip"));
        EXPECT_FALSE(walkOnFor(240)) << "the door itself stays shut";
        pressControl("Skip");
        EXPECT_TRUE(playUntil(next, [] {}, 60));
    }

    // The small window stands floor to ceiling in the low passage: pulled up by its
    // title bar, it lets the player under. On a desktop the game window keeps
    // jumping the while; where there is no window the room plays the same.
    void restlessWindow(bool desktop) {
        std::optional<DesktopScript> script;
        if (desktop) script.emplace();
        start("Restless Window");
        EXPECT_FALSE(walkOnFor(240)) << "the small window is in the way";
        GameObject* popup = this->object("Popup");
        const Vec3 bar = this->object("Title Bar")->transform.position();
        drag(onScreen(bar), onScreen(bar + Vec3(0, 3.8f, 0)));
        EXPECT_GT(popup->transform.position().y, 1) << "pulled up out of the passage";
        if (desktop) {
            // The real window has been jumping about near the screen's top-left corner.
            EXPECT_GE(script->desktop.moves, 10);
            EXPECT_GE(script->desktop.windowAt.x, -100);
            EXPECT_LE(script->desktop.windowAt.x, 99);
            EXPECT_GE(script->desktop.windowAt.y, -100);
            EXPECT_LE(script->desktop.windowAt.y, 99);
        }
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}, 600));
    }
    void playRestlessWindow() { restlessWindow(true); }
    void playRestlessWindowWithoutAWindow() { restlessWindow(false); }

    // The code stands in the game window's title bar; entered, the title is the
    // game's name again.
    void playTitleCode() {
        DesktopScript script;
        start("Title Code");
        this->frames(1);
        EXPECT_FALSE(shown("Needs Computer"));
        const std::string code = script.desktop.title;
        ASSERT_EQ(code.size(), 4u) << code;
        ASSERT_TRUE(std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) << code;
        EXPECT_FALSE(walkOnFor(120));
        enter(code);
        EXPECT_EQ(script.desktop.title, "Vexmoor");
        walkOut();
    }
    void playTitleCodeOnAPhone() { skipRoom("Title Code"); }

    // The wall names a file; made outside the game, it opens the door and is gone.
    void playPaperwork() {
        DesktopScript script;
        ScratchDataFolder data(this->engine, "paperwork");
        start("Paperwork");
        EXPECT_FALSE(shown("Needs Computer"));
        const std::filesystem::path wanted = textOf("Path");
        EXPECT_EQ(wanted, data.path / "Vexmoor.txt");
        EXPECT_FALSE(walkOnFor(240)) << "shut without the file";
        std::ofstream(wanted).put('\n');
        EXPECT_TRUE(walkOnFor(600));
        EXPECT_FALSE(std::filesystem::exists(wanted)) << "taken away again";
    }
    void playPaperworkOnAPhone() { skipRoom("Paperwork"); }

    // The rival's file sits in the data folder, as the wall shows; deleted outside
    // the game and the room restarted, the door opens.
    void playUninstall() {
        DesktopScript script;
        ScratchDataFolder data(this->engine, "uninstall");
        start("Uninstall");
        const std::filesystem::path rival = textOf("Status");
        EXPECT_EQ(rival, data.path / "Joymoor.exe");
        ASSERT_TRUE(std::filesystem::exists(rival));
        EXPECT_FALSE(walkOnFor(240)) << "shut while it is installed";
        std::filesystem::remove(rival);
        EXPECT_FALSE(walkOnFor(60)) << "decided when the room starts";
        bool restarted = false;
        ASSERT_TRUE(until([&] { return restarted && textOf("Status") == "Deleted!"; }, [&] {
            if (!restarted && ready(Pad::Restart)) {
                tap(Pad::Restart);
                restarted = true;
            }
        }, 120));
        EXPECT_FALSE(std::filesystem::exists(rival)) << "not put back";
        walkOut();
    }
    // A phone's folder is not the player's: nothing is put there, and the door is open.
    void playUninstallOnAPhone() {
        ScratchDataFolder data(this->engine, "uninstall-phone");
        start("Uninstall");
        EXPECT_EQ(textOf("Status"), "Deleted!");
        EXPECT_TRUE(std::filesystem::is_empty(data.path));
        walkOut();
    }

    // Walks up to the shut door, copies the wrong word and then the game's name (in
    // another letter case, spaced) onto the computer's clipboard, and goes through.
    void playClipboard() {
        DesktopScript outside;
        start("Clipboard");
        hold(Pad::Right);
        EXPECT_FALSE(playUntil(next, [] {}, 240)) << "the shut door holds the way";
        release(Pad::Right);
        EXPECT_FALSE(doorShownOpen());
        elsewhere([&] { outside.desktop.clipboard = "Vexmor"; });
        this->frames(30);
        EXPECT_FALSE(doorShownOpen()) << "a word that is not the name";
        elsewhere([&] { outside.desktop.clipboard = "VEX moor "; });
        EXPECT_TRUE(until([&] { return doorShownOpen(); }, [] {}, 30));
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }

    // Walled in: leaves the game from the room, starts it again, and on the way
    // back the bars are down.
    void playGoodbye() {
        launch();
        start("Goodbye");
        EXPECT_EQ(textOf("Before"), localized("lvl_goodbye_before"));
        hold(Pad::Right);
        EXPECT_FALSE(playUntil(next, [] {}, 300)) << "the bars hold the way";
        release(Pad::Right);
        leaveTheGame();
        EXPECT_TRUE(this->engine.quitRequested()) << "the game was left";
        launch();
        start("Goodbye");
        EXPECT_FALSE(shown("Bars"));
        EXPECT_TRUE(shown("Fallen Bars"));
        EXPECT_EQ(textOf("After"), localized("lvl_goodbye_after"));
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }

    // Takes a picture of the screen: the room flashes and the door opens.
    void playSayCheese() {
        DesktopScript outside;
        start("Say Cheese");
        EXPECT_FALSE(shown("Needs Computer"));
        hold(Pad::Right);
        EXPECT_FALSE(playUntil(next, [] {}, 240)) << "the shut door holds the way";
        release(Pad::Right);
        EXPECT_FALSE(doorShownOpen());
        outsideKeys({Key::Print});
        EXPECT_TRUE(shown("Flash"));
        EXPECT_TRUE(doorShownOpen());
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
        EXPECT_FALSE(shown("Flash")) << "a flash lasts a second";
    }
    // No Print Screen key reaches a phone's game: the room says so and is skipped.
    void playSayCheeseOnAPhone() { skipRoom("Say Cheese"); }

    // Online, the guard and the wall stand; the network pulled and the level
    // checked again, the way is free.
    void playOffline() {
        DesktopScript outside;
        launch();
        start("Offline");
        EXPECT_TRUE(until([&] { return textOf("Check") == "Nothing happened"; }, [] {}, 60));
        EXPECT_TRUE(until([&] { return textOf("Check") == "Check!"; }, [] {}, 180));
        EXPECT_TRUE(shown("Guard"));
        EXPECT_FALSE(shown("Dino"));
        hold(Pad::Right);
        EXPECT_FALSE(playUntil(next, [] {}, 240)) << "the wall holds the way";
        release(Pad::Right);
        outside.desktop.online = false;
        click(this->object("Check"));  // "Check!" asks again
        EXPECT_TRUE(until([&] { return shown("Dino"); }, [] {}, 120));
        EXPECT_FALSE(shown("Guard"));
        EXPECT_FALSE(shown("Wall"));
        this->frames(1);
        EXPECT_EQ(textOf("Free"), localized("lvl_offline_free"));
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
        EXPECT_EQ(outside.desktop.probes, 2) << "one question to the network a visit";
    }

    // Frozen at a coarse picture: through the pause panel to the menu, the render
    // quality pushed to the top in the settings, and the level played again (the
    // level select's own run picks levels; here it is opened straight away).
    void playResolution() {
        launch();
        start("Resolution");
        EXPECT_EQ(textOf("Notice"), localized("lvl_quality1"));
        const float x = pos().x;
        hold(Pad::Right);
        this->frames(60);
        release(Pad::Right);
        EXPECT_EQ(pos().x, x) << "frozen";
        pauseGame();
        pressControl("MenuButton");
        ASSERT_TRUE(until([&] { return at("Menu"); }, [] {}, 120));
        pressControl("Settings");
        pressControl("Display Tab");
        click(this->object("Render"), 0.99f);
        EXPECT_TRUE(shown("Full") && !shown("Reduced")) << "the settings say the picture is full";
        start("Resolution");
        EXPECT_EQ(textOf("Notice"), localized("lvl_quality2"));
        EXPECT_TRUE(doorShownOpen());
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }

    // The board opened at the terminal shows its three blocked cells marked; a search
    // over the slides from what it shows finds where to start and which way to go,
    // and the last slide opens the door.
    void playTrail() {
        start("Trail");
        ASSERT_TRUE(useAt("terminal"));
        ASSERT_TRUE(shown("Panel"));
        ASSERT_FALSE(shown("Player"));
        Board board;
        int taken = 0;
        for (int r = 0; r < Board::kSide; ++r)
            for (int c = 0; c < Board::kSide; ++c) {
                const auto& sprite = this->object(Board::name(r, c))->template GetComponent<Image>()->sprite;
                taken += board.marked[r][c] = sprite && sprite->name.find("marked") != std::string::npos;
            }
        ASSERT_EQ(taken, 3) << "the board shows its blocked cells";
        const auto [from, slides] = board.solve();
        ASSERT_FALSE(slides.empty()) << "no sweep over the board it shows";
        click(this->object(from));
        for (Pad slide : slides) {
            this->frames(7);  // the head takes keys again after a tenth of a second
            ASSERT_TRUE(ready(slide));
            hold(slide);
            this->frames(1);
            release(slide);
        }
        this->frames(2);
        EXPECT_TRUE(shown("Player")) << "the solved board closes";
        hold(Pad::Right);
        EXPECT_TRUE(playUntil(next, [] {}));
    }

private:
    // The board as the player reads it, and a depth-first search over its slides.
    struct Board {
        static constexpr int kSide = 10;
        bool marked[kSide][kSide] = {};
        static std::string name(int r, int c) { return std::to_string(r) + std::to_string(c); }
        struct Plan {
            std::string from;
            std::vector<Pad> slides;
        };
        Plan solve() {
            for (int r = 0; r < kSide; ++r)
                for (int c = 0; c < kSide; ++c) {
                    if (marked[r][c]) continue;
                    Plan plan{name(r, c), {}};
                    marked[r][c] = true;
                    if (sweep(r, c, plan.slides)) return plan;
                    marked[r][c] = false;
                }
            return {};
        }
        bool sweep(int r, int c, std::vector<Pad>& slides) {
            bool done = true;
            for (auto& row : marked) done = done && std::all_of(std::begin(row), std::end(row), [](bool m) { return m; });
            if (done) return true;
            static constexpr struct { int dr, dc; Pad pad; } kWays[] = {
                {-1, 0, Pad::BoardUp}, {1, 0, Pad::BoardDown}, {0, -1, Pad::BoardLeft}, {0, 1, Pad::BoardRight}};
            for (const auto& w : kWays) {
                int n = 0;
                auto open = [&](int k) {
                    const int rr = r + k * w.dr, cc = c + k * w.dc;
                    return rr >= 0 && rr < kSide && cc >= 0 && cc < kSide && !marked[rr][cc];
                };
                while (open(n + 1)) ++n;
                if (n == 0) continue;
                for (int k = 1; k <= n; ++k) marked[r + k * w.dr][c + k * w.dc] = true;
                slides.push_back(w.pad);
                if (sweep(r + n * w.dr, c + n * w.dc, slides)) return true;
                slides.pop_back();
                for (int k = 1; k <= n; ++k) marked[r + k * w.dr][c + k * w.dc] = false;
            }
            return false;
        }
    };

    bool jumping_ = false;
    std::vector<Pad> tapped_;
};

// The levels with their routes: adding a level is its route above and a row here
// (and its place in kLevelOrder); the keyboard and touch playthroughs are both made
// from this table.
template <class World>
const std::vector<typename LevelRun<World>::Route>& LevelRun<World>::routes() {
    static const std::vector<Route> table = {
        {"FirstSteps", &LevelRun::playFirstSteps},
        {"EarlyJump", &LevelRun::playEarlyJump},
        {"Edge", &LevelRun::playEdge},
        {"SecondWind", &LevelRun::playSecondWind},
        {"UpsideDown", &LevelRun::playUpsideDown},
        {"TwoWorlds", &LevelRun::playTwoWorlds},
        {"Mirror", &LevelRun::playMirror},
        {"Doors", &LevelRun::playDoors},
        {"AnotherDoor", &LevelRun::playAnotherDoor},
        {"Heavyweight", &LevelRun::playHeavyweight},
        {"CeilingDoor", &LevelRun::playCeilingDoor},
        {"Lamps", &LevelRun::playLamps},
        {"TimesFirst", &LevelRun::playTimesFirst},
        {"OutOfOrder", &LevelRun::playOutOfOrder},
        {"Edges", &LevelRun::playEdges},
        {"Illusion", &LevelRun::playIllusion},
        {"Dots", &LevelRun::playDots},
        {"Fence", &LevelRun::playFence},
        {"Faces", &LevelRun::playFaces},
        {"TurnedOver", &LevelRun::playTurnedOver},
        {"Signs", &LevelRun::playSigns},
        {"Corners", &LevelRun::playCorners},
        {"HiddenCell", &LevelRun::playHiddenCell},
        {"Signposts", &LevelRun::playSignposts},
        {"WordWall", &LevelRun::playWordWall},
        {"LetterNumbers", &LevelRun::playLetterNumbers},
        {"Mask", &LevelRun::playMask},
        {"Blink", &LevelRun::playBlink},
        {"RisingLift", &LevelRun::playRisingLift},
        {"Pit", &LevelRun::playPit},
        {"Checkpoints", &LevelRun::playCheckpoints},
        {"LiveWire", &LevelRun::playLiveWire},
        {"Rolling", &LevelRun::playRolling},
        {"Crates", &LevelRun::playCrates},
        {"Chains", &LevelRun::playChains},
        {"Ferry", &LevelRun::playFerry},
        {"Countdown", &LevelRun::playCountdown},
        {"CrackedCeiling", &LevelRun::playCrackedCeiling},
        {"FallingBox", &LevelRun::playFallingBox},
        {"Memory", &LevelRun::playMemory},
        {"NightSky", &LevelRun::playNightSky},
        {"Copies", &LevelRun::playCopies},
        {"ScreenTime", &LevelRun::playScreenTime},
        {"Drawbridge", &LevelRun::playDrawbridge},
        {"Password", &LevelRun::playPassword},
        {"Hacker", &LevelRun::playHacker},
        {"Console", &LevelRun::playConsole},
        {"Algorithm", &LevelRun::playAlgorithm},
        {"AlgorithmWrongProgram", &LevelRun::playAlgorithmWrongProgram, true},
        {"RoundTrip", &LevelRun::playRoundTrip},
        {"RoundTripWrongProgram", &LevelRun::playRoundTripWrongProgram, true},
        {"ShutBehind", &LevelRun::playShutBehind},
        {"ShutBehindWrongProgram", &LevelRun::playShutBehindWrongProgram, true},
        {"Commands", &LevelRun::playCommands},
        {"CommandsWrongList", &LevelRun::playCommandsWrongList, true},
        {"Dance", &LevelRun::playDance},
        {"Trail", &LevelRun::playTrail},
        {"RestlessWindow", &LevelRun::playRestlessWindow},
        {"RestlessWindowWithoutAWindow", &LevelRun::playRestlessWindowWithoutAWindow},
        {"TitleCode", &LevelRun::playTitleCode},
        {"TitleCodeOnAPhone", &LevelRun::playTitleCodeOnAPhone},
        {"Paperwork", &LevelRun::playPaperwork},
        {"PaperworkOnAPhone", &LevelRun::playPaperworkOnAPhone},
        {"Uninstall", &LevelRun::playUninstall},
        {"UninstallOnAPhone", &LevelRun::playUninstallOnAPhone},
        {"Clipboard", &LevelRun::playClipboard},
        {"Goodbye", &LevelRun::playGoodbye},
        {"SayCheese", &LevelRun::playSayCheese},
        {"SayCheeseOnAPhone", &LevelRun::playSayCheeseOnAPhone},
        {"Offline", &LevelRun::playOffline},
        {"Resolution", &LevelRun::playResolution},
    };
    return table;
}

// One test of `suite` per route, named after it, each on a fresh `Fixture` (a LevelRun
// that says how its player presses the controls). For a test file's namespace scope:
//   const bool keyboardRoutes = registerPlaythroughs<Playthrough>("Playthrough", true);
// The keyboard-only routes join only a suite whose player has the keyboard.
template <class Fixture>
bool registerPlaythroughs(const char* suite, bool keyboard = false) {
    using Play = decltype(Fixture::Route::play);
    struct Played : Fixture {
        explicit Played(Play p) : play(p) {}
        void TestBody() override { (this->*play)(); }
        Play play;
    };
    for (const auto& route : Fixture::routes())
        if (keyboard || !route.keyboardOnly)
            testing::RegisterTest(suite, route.test, nullptr, nullptr, __FILE__, __LINE__,
                                  [play = route.play]() -> testing::Test* { return new Played(play); });
    return true;
}

}  // namespace vx::test
