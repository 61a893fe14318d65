// The level builder's props on a headless engine: each edge a level relies on.
#include <unistd.h>

#include <filesystem>

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/io/sqlite_prefs.h"
#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"
#include "game/levels/boxes.h"
#include "game/levels/broken_roof.h"
#include "game/levels/fall_dots.h"
#include "game/levels/higher_generate.h"
#include "game/levels/playable_check.h"
#include "game/levels/scene_pool.h"
#include "game/levels/rotate.h"
#include "game/levels/tiling.h"
#include "game/levels/time_travel.h"
#include "game/levels/timer.h"
#include "game/player/player_movement.h"
#include "tests/game/game_test.h"

namespace vx {
namespace {

// Builds small rooms from text, steps a headless engine through an exact number of frames and
// compares positions, texts and flags with values worked out by hand. Most tests count in frames
// of a sixtieth of a second, so a limit of two seconds is checked a little before and a little
// after frame 120. Where physics would only add noise, trigger methods are called directly on the
// component. The fixtures further down add a ready pool, or a player already riding a star, to the
// same helpers.
struct Props : test::GameTest {
    GameObject* obj(const std::string& n) { return GameObject::Find(n); }
    Vec3 at(const std::string& n) { return obj(n)->transform.position(); }
    // The step is passed in, not measured, so results do not depend on the speed of the machine.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

// ---- platform movers ----

TEST_F(Props, AMoverWithoutLoopStopsForGoodAtItsLastWaypoint) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "A", "position": [0, 0]}, {"name": "B", "position": [2, 0]},
        {"name": "P", "position": [0, 0], "components": [{"type": "PlatformMover", "platform": "P",
            "myWaypoints": ["A", "B"], "moveSpeed": 4, "waitAtWaypointTime": 0.1, "loop": false}]}]})"));
    // Two units at speed 4 take half a second, so two seconds leave ample room for the waits at
    // the waypoints.
    frames(120);
    EXPECT_FLOAT_EQ(at("P").x, 2);
    obj("P")->transform.setPosition({5, 0, 0});  // pushed off its path: it stays pushed
    frames(120);
    EXPECT_FLOAT_EQ(at("P").x, 5);
}

TEST_F(Props, AMoverWithoutWaypointsNeverMoves) {
    // Starts away from the origin, so a mover that fell back to zero would be noticed.
    ASSERT_TRUE(load(R"({"objects": [{"name": "P", "position": [1, 1],
        "components": [{"type": "PlatformMover", "platform": "P", "myWaypoints": []}]}]})"));
    frames(120);
    EXPECT_EQ(at("P"), Vec3(1, 1, 0));
}

TEST_F(Props, TheLiftNeverRisesFasterThanItsTopSpeedHoweverOftenOneJumps) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Top", "position": [0, 1000]}, {"name": "Map"}, {"name": "Lift",
        "components": [{"type": "HigherGenerate", "maps": ["Map"], "destination": "Top"}]}]})"));
    auto* lift = obj("Lift")->GetComponent<HigherGenerate>();
    float fastest = 0;
    int i = 0;
    // Space is down in one frame out of four, which makes 150 separate presses in 600 frames. The
    // feeder reads i by reference, so the loop below must advance it after each frame.
    engine.inputFeeder = [&](Engine& en) { en.input.keyEvent(Key::Space, i % 4 == 0); };
    for (; i < 600; ++i) {
        frames(1);
        // Sampled in each frame, as the speed may drop again between presses. The equality below
        // also demands that the limit is reached, not merely kept.
        fastest = std::max(fastest, lift->speed);
    }
    EXPECT_FLOAT_EQ(fastest, HigherGenerate::kTopSpeed);
    EXPECT_GT(at("Lift").y, 10);
}

TEST_F(Props, TheLiftWithNoMapsLogsAndStillRises) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Lift", "components": [{"type": "HigherGenerate", "maps": []}]}]})"));
    // Space is held down throughout; with an empty list there is no map to pick, yet the climb
    // must go on.
    engine.inputFeeder = [](Engine& en) { en.input.keyEvent(Key::Space, true); };
    frames(60);
    EXPECT_GT(at("Lift").y, 1);
    EXPECT_TRUE(log.contains("no maps"));
}

// ---- the roof ----

TEST_F(Props, TheRoofIgnoresGroundedTouchesAndDropsOnTheTenthAirborneOne) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Player", "tag": "Player", "components": [{"type": "BoxCollider2D"}, {"type": "PlayerMovement"}]},
        {"name": "Slab", "position": [0, 2], "components": [{"type": "Rigidbody2D", "constraints": "FreezeAll", "gravityScale": 0}]},
        {"name": "Bars"},
        {"name": "Hit", "components": [{"type": "AudioSource"}, {"type": "BrokenRoof", "Roof": "Slab", "Bad": ["Bars"]}]}]})"));
    frames(1);
    auto* roof = obj("Hit")->GetComponent<BrokenRoof>();
    auto* feet = obj("Player")->GetComponent<PlayerMovement>();
    auto& player = *obj("Player")->GetComponent<BoxCollider2D>();
    // The flag is set right before the call with no frame in between, so the movement component
    // has no chance to rewrite it.
    auto touch = [&](bool grounded) {
        feet->isGrounded = grounded;
        roof->OnTriggerEnter2D(player);
    };
    for (int i = 0; i < 5; ++i) touch(true);
    EXPECT_EQ(roof->hits(), 0);
    for (int i = 0; i < 9; ++i) touch(false);
    // Nine airborne touches lower the slab by 0.45, which is 0.05 each. The five grounded ones
    // before them must have moved nothing.
    EXPECT_NEAR(at("Slab").y, 2 - 0.45f, 1e-4);
    EXPECT_TRUE(obj("Bars"));
    touch(false);
    EXPECT_FALSE(roof->enabled());
    EXPECT_EQ(obj("Slab")->GetComponent<Rigidbody2D>()->constraints(), RigidbodyConstraints2D::None);
    // Gives the removal of the bars a frame to take effect before they are looked for.
    frames(1);
    EXPECT_FALSE(obj("Bars"));
    touch(false);  // a disabled roof still hears a direct call: nothing more happens
    // The tenth airborne touch was the last one counted; the eleventh leaves the number alone.
    EXPECT_EQ(roof->hits(), BrokenRoof::kHits);
    // The room gives the roof no sounds, and that must end in a log line while the drop still
    // happens.
    EXPECT_TRUE(log.contains("fewer than ten roof sounds"));
}

// ---- seen on the first visits ----

TEST(SeenOnFirstVisits, ThreeVisitsAcrossRunsOfTheGameThenHidden) {
    Log::setQuiet(true);
    // The process id keeps test programs that run side by side out of each other's store. Ids are
    // reused, so whatever an older run left there is removed first.
    auto dir = std::filesystem::temp_directory_path() / ("vx-seen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string store = (dir / "prefs.db").string();
    std::vector<bool> shown;
    for (int run = 0; run < 5; ++run) {
        // A new engine for each pass stands for a new run of the game. It is gone at the end of
        // the pass, so the store on disk is all that carries the count over.
        Engine e;
        e.setPrefs(openSqlitePrefs(store));
        installBackends(e);
        ASSERT_TRUE(e.loadSceneFromText(R"({"objects": [{"template": "templates/camera"},
            {"name": "Room", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/block"},
                                            {"type": "DisableSeen", "key": "seen_room", "count": 3}]}]})"));
        // Three frames in one run must count as a single visit; counted by frame, the room would
        // be hidden from the second run on.
        for (int i = 0; i < 3; ++i) e.frame(1.0 / 60);
        shown.push_back(GameObject::Find("Room") != nullptr);
        e.applicationQuit();
    }
    // With a count of 3, runs 0, 1 and 2 show the room and runs 3 and 4 hide it.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false}));
    std::filesystem::remove_all(dir);
}

// ---- timers ----

TEST_F(Props, TheTimerShowsFiveFiftyFirstAndClosesTheDoorOnce) {
    ASSERT_TRUE(load(R"({"objects": [
        {"template": "templates/door"},
        {"name": "Clock", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "Timer", "_text": "Clock", "_time": 5}]}]})"));
    auto* text = obj("Clock")->GetComponent<Text>();
    auto* door = FindObjectOfType<Door>();
    frames(1);
    EXPECT_EQ(text->text, "05:50");
    EXPECT_TRUE(door->Enter);
    // Together with the first frame this makes 299, one short of five seconds, so the door must
    // still be open. The two frames after that pass the limit.
    frames(60 * 5 - 2);
    EXPECT_EQ(text->text.size(), 5u);
    EXPECT_TRUE(door->Enter);
    frames(2);
    EXPECT_FALSE(door->Enter);
    EXPECT_EQ(text->text, "404");  // no language table in this room: the missing-key text
    // Opened by hand after the time ran out. A timer that went on checking for zero would shut the
    // door again within these two seconds.
    door->Open();
    frames(120);
    EXPECT_TRUE(door->Enter);
}

TEST(TimerText, WholeSecondsThenTenths) {
    // Both parts are rounded separately from the same time: 4.56 s gives 5 whole seconds, and its
    // 45.6 tenths give 46. The second part counts all the tenths, not those left over, so 12 s
    // reads 120 there.
    EXPECT_EQ(Timer::format(4.56f), "05:46");
    EXPECT_EQ(Timer::format(0.04f), "00:00");
    EXPECT_EQ(Timer::format(12.f), "12:120");
}

TEST_F(Props, ATimerOfZeroStillClosesTheDoor) {
    // This timer has no text to write to either, so closing the door must not depend on a label.
    ASSERT_TRUE(load(R"({"objects": [{"template": "templates/door"}, {"name": "Clock", "components": [{"type": "Timer", "_time": 0}]}]})"));
    frames(1);
    EXPECT_FALSE(FindObjectOfType<Door>()->Enter);
}

TEST_F(Props, TheTimeMachineKeepsToItsLimitAndNeverCountsBelowOne) {
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Copy", "tag": "Clone", "active": false},
        {"name": "Machine", "components": [{"type": "TimeTravel", "clone": "Copy", "vctr": [3, 0, 0], "max": 5}]}]})"));
    auto* machine = obj("Machine")->GetComponent<TimeTravel>();
    // The count starts at 1 and stops at 5, so ten calls make four copies. The search by tag finds
    // those four and not the inactive object they were made from.
    for (int i = 0; i < 10; ++i) machine->Generate();
    frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Clone").size(), 4u);
    EXPECT_EQ(machine->current(), 5);
    // Six more calls than there are copies: the count goes from 5 down to 1 and stays there.
    for (int i = 0; i < 10; ++i) machine->Decrease();
    EXPECT_EQ(machine->current(), 1);
}

// ---- clones at the exit ----

TEST_F(Props, ACloneInTheExitZoneKeepsTheDoorShut) {
    // The door starts shut, so it can be open later only because the zone opened it.
    ASSERT_TRUE(load(R"({"objects": [
        {"template": "templates/door", "components": [{"type": "Door", "Opend": false}]},
        {"name": "Player", "tag": "Player", "components": [{"type": "BoxCollider2D"}]},
        {"name": "Clone A", "tag": "Clone", "components": [{"type": "BoxCollider2D"}]},
        {"name": "Clone B", "tag": "Clone", "components": [{"type": "BoxCollider2D"}]},
        {"name": "Zone", "components": [{"type": "PlayableCheck", "_door": "door"}]}]})"));
    auto* zone = obj("Zone")->GetComponent<PlayableCheck>();
    auto* door = FindObjectOfType<Door>();
    auto& player = *obj("Player")->GetComponent<BoxCollider2D>();
    auto& a = *obj("Clone A")->GetComponent<BoxCollider2D>();
    auto& b = *obj("Clone B")->GetComponent<BoxCollider2D>();
    // Both copies enter before the player, so the zone has two to keep track of when the player
    // arrives.
    zone->OnTriggerEnter2D(a);
    zone->OnTriggerEnter2D(b);
    zone->OnTriggerEnter2D(player);
    EXPECT_FALSE(door->Enter);
    // The player steps out and in again so that the zone decides anew. One copy has left and one
    // remains, so a plain yes-or-no flag cleared by the first exit would open the door too early.
    zone->OnTriggerExit2D(player);
    zone->OnTriggerExit2D(a);
    zone->OnTriggerEnter2D(player);
    EXPECT_FALSE(door->Enter) << "one copy is still inside";
    zone->OnTriggerExit2D(player);
    zone->OnTriggerExit2D(b);
    zone->OnTriggerEnter2D(player);
    EXPECT_TRUE(door->Enter);
    // The open door lasts only while the player is in the zone.
    zone->OnTriggerExit2D(player);
    EXPECT_FALSE(door->Enter);
}

// ---- pooled copies ----

struct PooledProps : Props {
    ScenePool* pool = nullptr;
    // A failed check here keeps the test body from running, so the tests can use the pool pointer
    // without looking at it again.
    void SetUp() override {
        Props::SetUp();
        // One copy is made in advance, and the tests rely on getting that same one back. The stray
        // object carries the same kind of timer but did not come from the pool.
        ASSERT_TRUE(load(R"({"objects": [{"name": "Pool", "components": [{"type": "ScenePool",
            "prefab": "tests/levels/pooled", "warmUp": 1}]},
            {"name": "Stray", "components": [{"type": "PoolDestroyTimer", "_destroyTime": 2}]}]})"));
        pool = obj("Pool")->GetComponent<ScenePool>();
    }
};

TEST_F(PooledProps, ACopyGoesBackToThePoolItsDelayAfterEachTake) {
    GameObject* copy = pool->Get({1, 2, 0});
    ASSERT_TRUE(copy);
    frames(110);  // 1.83 s
    EXPECT_TRUE(copy->activeSelf());
    // 125 frames in all, about 2.08 s, just past the delay.
    frames(15);
    EXPECT_FALSE(copy->activeSelf()) << "back after 2 s";
    EXPECT_EQ(pool->Get({0, 0, 0}), copy) << "and handed out again";
    // The wait has to start again with each take. Started once when the copy was made, it would
    // have run out long before this second take.
    frames(110);
    EXPECT_TRUE(copy->activeSelf()) << "the second take has its own 2 s";
    frames(15);
    EXPECT_FALSE(copy->activeSelf());
}

TEST_F(PooledProps, AnEarlierTakesWaitDoesNotCutALaterTakeShort) {
    GameObject* copy = pool->Get({0, 0, 0});
    frames(60);
    ASSERT_TRUE(pool->Return(copy));  // given back by hand after 1 s
    // The first take's wait still has a second to run here. Left alive, it would send the copy
    // back 60 frames into the 90 that follow.
    ASSERT_EQ(pool->Get({0, 0, 0}), copy);
    frames(90);  // 2.5 s after the first take, 1.5 s after the second
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(PooledProps, PausedTheWaitHolds) {
    GameObject* copy = pool->Get({0, 0, 0});
    Time::setTimeScale(0);
    // Five seconds of frames, more than twice the delay, with time standing still: the wait has to
    // follow scaled time.
    frames(300);
    Time::setTimeScale(1);
    EXPECT_TRUE(copy->activeSelf());
}

TEST_F(PooledProps, AnObjectNotFromThePoolIsDestroyedNotTakenIn) {
    // 130 frames are about 2.17 s, past the stray object's two seconds.
    frames(130);
    EXPECT_FALSE(obj("Stray"));
    EXPECT_TRUE(log.contains("not from the level's pool"));
    GameObject* copy = pool->Get({0, 0, 0});
    // rfind with position 0 asks whether the name begins with "Pooled". Had the stray object been
    // taken in, the pool could hand it out here.
    EXPECT_EQ(copy->name.rfind("Pooled", 0), 0u) << "the pool hands out only its own copies";
}

// ---- falling things ----

TEST_F(Props, BoxesFallOnlyAtTheNormalSpeedOfTime) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Box", "components": [{"type": "Boxes"}]}]})"));
    // Stopped, slowed and hastened time all have to hold the box in place, so the fall depends on
    // a scale of exactly 1 and does not grow with it.
    for (float scale : {0.f, 0.5f, 2.f}) {
        Time::setTimeScale(scale);
        frames(30);
        EXPECT_FLOAT_EQ(at("Box").y, 0) << "time scale " << scale;
    }
    Time::setTimeScale(1);
    frames(30);
    // The 90 frames before this added nothing; these 30 each lower the box by one kFall.
    EXPECT_NEAR(at("Box").y, -30 * Boxes::kFall, 1e-4);
}

// Stands in for the code lock where the code locks are not built into this program.
struct LockStandIn : Component {
    // Static, so that the test can read them without knowing the lock's real type. They outlast a
    // test and need a reset before use.
    static inline int enabledTimes = 0;
    static inline float enabledAt = -1;
    void OnEnable() override {
        ++enabledTimes;
        enabledAt = Time::time();
    }
};

TEST_F(Props, TheDotsWakeTheirLockOnceFourSecondsAfterStart) {
    if (!TypeRegistry::get().find(FallDots::kLock)) static Registrar<LockStandIn> standIn(FallDots::kLock);
    LockStandIn::enabledTimes = 0;
    std::string rows, ends, objects;
    // Seven rows start at height 10, and row i is to end at height i. Each object is followed by a
    // comma, which is valid because the "Dots" object comes after the last of them; the two name
    // lists instead put the comma before each entry but the first.
    for (int i = 0; i < 7; ++i) {
        const std::string n = std::to_string(i);
        objects += R"({"name": "Row )" + n + R"(", "position": [0, 10]}, {"name": "End )" + n + R"(", "position": [0, )" + n + "]},";
        rows += std::string(i ? ", " : "") + "\"Row " + n + "\"";
        ends += std::string(i ? ", " : "") + "\"End " + n + "\"";
    }
    ASSERT_TRUE(load(R"({"objects": [)" + objects + R"({"name": "Dots", "components": [{"type": ")" +
                     std::string(FallDots::kLock) + R"(", "enabled": false}, {"type": "FallDots", "raws": [)" + rows +
                     "], \"ends\": [" + ends + "]}]}]}"));
    Component* lock = obj("Dots")->GetComponent(FallDots::kLock);
    // Counted from here, so that an enabling during the load would not be mistaken for the one
    // awaited.
    const int before = LockStandIn::enabledTimes;
    // 238 frames are 3.97 s and the next four make 4.03 s, so the waking is caught between the
    // two.
    frames(60 * 4 - 2);
    EXPECT_FALSE(lock->enabled());
    frames(4);
    EXPECT_TRUE(lock->enabled());
    if (dynamic_cast<LockStandIn*>(lock)) {
        EXPECT_EQ(LockStandIn::enabledTimes - before, 1);
        EXPECT_NEAR(LockStandIn::enabledAt, 4, 0.02);
    }
    // Five more seconds show that the lock stays awake and give the rows time to settle.
    frames(300);
    EXPECT_TRUE(lock->enabled());
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(at("Row " + std::to_string(i)).y, i, 0.1) << i;
}

// ---- the same motion on any screen ----

class SameMotionAtAnyRate : public Props, public ::testing::WithParamInterface<int> {};

TEST_P(SameMotionAtAnyRate, ASecondCoversWhatItCoversAtSixty) {
    const int fps = GetParam();
    ASSERT_TRUE(load(R"({"objects": [
        {"name": "Spin", "components": [{"type": "Rotate", "Speed": 0.5}]},
        {"name": "Box", "components": [{"type": "Boxes"}]},
        {"name": "Grow", "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Tiles/block", "drawMode": "Tiled"},
                                        {"type": "Tiling", "Speed": 0.01, "StartPosX": 1, "StartPosY": 1, "EndPosX": 50, "EndPosY": 50}]}]})"));
    frames(1, 1.0 / fps);  // the start-up frame
    // Measured after the start-up frame, so the differences below cover exactly one second.
    const float a0 = obj("Spin")->transform.eulerAngles().z, y0 = at("Box").y;
    const float w0 = obj("Grow")->GetComponent<SpriteRenderer>()->size.x;
    // As many frames as fit in a second, each that much shorter or longer.
    frames(fps, 1.0 / fps);
    // The speed is meant per frame at sixty, which makes 30 degrees in a second at any rate. At 30
    // frames a second each one has to turn by 1 degree, at 144 by about 0.21. The total stays well
    // below 360, so the angle does not wrap.
    EXPECT_NEAR(obj("Spin")->transform.eulerAngles().z - a0, 0.5f * 60, 0.01f);
    EXPECT_NEAR(y0 - at("Box").y, Boxes::kFall * 60, 1e-3f);
    EXPECT_NEAR(obj("Grow")->GetComponent<SpriteRenderer>()->size.x - w0, 0.01f * 60, 1e-3f);
}
// Sixty is the reference rate; the others lie on either side of it.
INSTANTIATE_TEST_SUITE_P(Rates, SameMotionAtAnyRate, ::testing::Values(30, 60, 144));

TEST_F(Props, ATilingThatOvershootsItsEndStartsOver) {
    // Steps of 0.3 from 1 go 1.3, 1.6, 1.9 and then 2.2, so the width does not land on its end of
    // 2. A test for equality would let it grow on; it has to start over on passing the end.
    ASSERT_TRUE(load(R"({"objects": [{"name": "Grow", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/Tiles/block", "drawMode": "Tiled"},
        {"type": "Tiling", "Speed": 0.3, "StartPosX": 1, "StartPosY": 1, "EndPosX": 2, "EndPosY": 3}]}]})"));
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // Taken after each frame, so even one frame wider than the end would be caught.
        widest = std::max(widest, obj("Grow")->GetComponent<SpriteRenderer>()->size.x);
    }
    EXPECT_LT(widest, 2);
}

// ---- riding what goes away ----

// A falling star the player stands on burns out under them: they drop, they do not
// go with it.
struct Riding : Props {
    // The player comes first: a room torn down in file order reaches them while they
    // still hang under the star.
    static constexpr const char* kSky = R"({"objects": [
        {"template": "templates/player", "position": [0, 1]},
        {"name": "Star", "layer": "Ground", "tag": "Ground", "position": [0, 0], "components": [
            {"type": "BoxCollider2D", "size": [3, 0.5]}, {"type": "Attach"},
            {"type": "DestroyTimer", "MinTime": 1, "MaxTime": 1}]}]})";
    // Searches afresh on each call and gives null once no player is left, which the last test
    // relies on.
    GameObject* rider() { return GameObject::FindWithTag("Player"); }
    void SetUp() override {
        Props::SetUp();
        ASSERT_TRUE(load(kSky));
        // Waits for the player to fall onto the star and become its child. The limit of 50 frames
        // stays under the star's life of 60, so the star is still there when the ride begins.
        for (int i = 0; i < 50 && rider()->transform.parent() == nullptr; ++i) frames(1);
        ASSERT_NE(rider()->transform.parent(), nullptr) << "landed on the star and rides it";
    }
};

TEST_F(Riding, TheStarGoesAndTheRiderStays) {
    // A Ref turns empty when its object is destroyed, so it can be asked afterwards; a plain
    // pointer could not.
    Ref<GameObject> player = rider();
    Ref<GameObject> star = obj("Star");
    // The star lives one second from its start and part of that went into the landing, so it is
    // gone by the end of these frames.
    frames(60);
    EXPECT_FALSE(star);
    ASSERT_TRUE(player);
    // The same object as before, not a new player put in its place.
    EXPECT_EQ(rider(), player.get());
    EXPECT_EQ(player->transform.parent(), nullptr);
    EXPECT_TRUE(player->activeInHierarchy());
}

// The room unloaded with the player on the star takes the player too: nothing of
// it is left over in the next room.
TEST_F(Riding, LeavingTheRoomLeavesNoRiderBehind) {
    Ref<GameObject> player = rider();
    // Unloading also destroys the star, but here the rider must not be let go and saved as in the
    // test above.
    ASSERT_TRUE(load(R"({"objects": []})"));
    EXPECT_FALSE(player);
    // The Ref shows that the old player is gone; the search by tag shows that no other is left in
    // the empty room.
    EXPECT_EQ(rider(), nullptr);
}

}  // namespace
}  // namespace vx
