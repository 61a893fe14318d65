// The claw and the command list at work: what a run does with the character, the
// grid, the doors and the platforms, frame by frame on a headless world.
#include "engine/ui/input_field.h"
#include "game/devices/algorithm.h"
#include "game/devices/executor.h"
#include "game/devices/lever_script_executing.h"
#include "game/devices/programmer.h"
#include "game/levels/platform_mover.h"
#include "game/puzzles/door.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

// A claw over three cells in a row, with one extra cell behind the doors.
std::string clawRoom(bool reverse, bool closeDoor) {
    // The flags become JSON text that is spliced in at the end of the Algorithm component, so the
    // fields written before them must end with a comma.
    const std::string flags = std::string(R"("reverse": )") + (reverse ? "true" : "false") + R"(, "closeDoor": )" +
                              (closeDoor ? "true" : "false");
    // The field's cells are at x 0, 1 and 2, and Extra is at 3, so a claw that gets to 3 shows
    // that the extra cell was unlocked. The input field calls SaveCode on each change of value,
    // which is how setText in a test also saves the program.
    return room({ground(0, -5, 30, 2), player(0, -3.5),
                 R"({"name": "field", "children": [{"position": [0, 0]}, {"position": [1, 0]}, {"position": [2, 0]}]})",
                 R"({"name": "Extras", "children": [{"name": "Extra", "position": [3, 0]}]})",
                 R"({"name": "Fake", "position": [0, 0.5]})",
                 R"({"name": "Claw", "position": [0, 1.5], "components": [{"type": "SpriteRenderer"}]})",
                 R"({"name": "lever", "components": [{"type": "LeverScriptExecuting"}]})",
                 R"({"name": "door2", "components": [{"type": "Door", "Opend": false}]})",
                 R"({"name": "mainDoor", "components": [{"type": "Door", "Opend": false}]})",
                 R"({"name": "Screen", "components": [{"type": "Canvas"}], "children": [{"name": "Field", "components": [{"type": "RectTransform"}, {"type": "InputField", "lineType": "MultiLineNewline", "onValueChanged": [{"target": "Claw Machine", "component": "Algorithm", "method": "SaveCode"}]}]}]})",
                 R"({"name": "Claw Machine", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "Algorithm", "secondsForOperation": 0.1, "timeScaleToClaw": 40, "claw": "Claw", "fake": "Fake", "programText": "Screen/Field", "unlockPointsWithDoor": ["Extras/Extra"], )" +
                     flags + "}]}"});
}

class ClawRuns : public test::PlayWorld {
protected:
    void TearDown() override {
        // The saved program is static and outlives the scene. Left in place, the text typed in one
        // test could turn up in the field of the next.
        Algorithm::savedCode.clear();
        PlayWorld::TearDown();
    }
    // Calling this again loads a fresh room, so a pointer from an earlier call must not be used
    // afterwards. The loops over cases take the new one each time.
    Algorithm* open(bool reverse = false, bool closeDoor = false) {
        EXPECT_TRUE(load(clawRoom(reverse, closeDoor)));
        frames(2);
        return the<Algorithm>("Claw Machine");
    }
    InputField* field() const { return object("Field")->GetComponent<InputField>(); }
    // Types the program and pulls the lever; the cells the claw stood in, in order,
    // until the run is over.
    std::vector<IVec2> run(Algorithm* claw, const std::string& program) {
        field()->setText(program);
        // Goes through the lever's event instead of calling Lever() directly. The room's JSON
        // lists no listener for it, so this also shows that the claw machine has hooked itself up
        // to the lever.
        the<LeverScriptExecuting>("lever")->OnActive.Invoke();
        std::vector<IVec2> cells;
        framesUntil([&] {
            // Rounds to the nearest cell, so a claw at x 0.6 on its way already counts as being in
            // cell 1.
            const IVec2 at(std::lround(claw->clawCurrentPos.x), std::lround(claw->clawCurrentPos.y));
            // Adds a cell only when it differs from the last one. Many frames in one place give
            // one entry, yet a cell passed again on the way back is listed again.
            if (cells.empty() || cells.back() != at) cells.push_back(at);
            return claw->done;
        }, 1200);
        // The wait above also ends when its 1200 frames are used up, so the end of the run has to
        // be checked separately.
        EXPECT_TRUE(claw->done) << program << " never ended";
        return cells;
    }
    // The room puts the character at the top level, so having a parent means that the claw has
    // hold of it.
    bool held() const { return object("Player")->transform.parent() != nullptr; }
    bool doorOpen(const char* door) const { return the<Door>(door)->Enter; }
};

// With three cells in the row, right(5) ends at cell 2 after two steps, and up(1) finds no cell
// above and adds nothing. In reverse the claw retraces those two steps and lets the character go;
// otherwise it keeps holding it.
TEST_F(ClawRuns, AStatementEndsAtTheEdgeOfTheGridAndTheWayBackIsTheStepsMade) {
    struct Case {
        bool reverse;
        std::vector<IVec2> cells;
        bool held;
    };
    const Case cases[] = {
        {false, {{0, 0}, {1, 0}, {2, 0}}, true},
        {true, {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reverse ? "reverse" : "forward");
        Algorithm* claw = open(c.reverse);
        EXPECT_EQ(run(claw, "right(5);up(1);"), c.cells);
        EXPECT_EQ(held(), c.held);
    }
}

// The way back is two steps, not the five asked for: the release comes soon after
// the claw is home, where five would have left three more waits.
TEST_F(ClawRuns, TheWayBackTakesTheCutCountNotTheTypedOne) {
    Algorithm* claw = open(true);
    field()->setText("right(5);");
    claw->Lever();
    // Waits for the far end first. The claw starts at x 0, so the next wait for x below 0.5 would
    // otherwise be over at once.
    framesUntil([&] { return claw->clawCurrentPos.x > 1.5f; });
    framesUntil([&] { return claw->clawCurrentPos.x < 0.5f; });
    const int toRelease = framesUntil([&] { return !held(); });
    EXPECT_LE(toRelease, 12) << "a wait of 0.1 s after the last step, not three more";
}

TEST_F(ClawRuns, UnlockdoorNeedsItsBracketsAndOpensTheWayUntilTheRunEnds) {
    struct Case {
        const char* program;
        bool closeDoor;
        bool opens;        // while the run goes on
        bool openAfter;    // once it is over
        int farthest;      // the last cell reached to the right
    };
    const Case cases[] = {
        {"unlockdoor;right(3);", false, false, false, 0},   // not run at all
        {"unlockdoor();right(3);", false, true, true, 3},
        {"unlockdoor();right(3);", true, true, false, 3},
        {"right(3);", false, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + (c.closeDoor ? " closeDoor" : ""));
        Algorithm* claw = open(false, c.closeDoor);
        bool opened = false;
        int farthest = 0;
        field()->setText(c.program);
        claw->Lever();
        framesUntil([&] {
            // Remembers whether both doors were open in the same frame at some point of the run.
            // With closeDoor they are shut again by the time it is over, so a look at the end
            // would miss it.
            opened = opened || (doorOpen("door2") && doorOpen("mainDoor"));
            farthest = std::max(farthest, (int)std::lround(claw->clawCurrentPos.x));
            return claw->done;
        });
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(doorOpen("door2"), c.openAfter);
        EXPECT_EQ(doorOpen("mainDoor"), c.openAfter);
        EXPECT_EQ(farthest, c.farthest);
    }
}

TEST_F(ClawRuns, AnEmptyProgramBringsTheCharacterHomeAndKeepsHoldingIt) {
    Algorithm* claw = open();
    // Taken before the run, because the run moves the claw object: the place to end up is eight
    // units below where it hangs now.
    const Vec3 home = object("Claw")->transform.position() - Vec3(0, 8, 0);
    // clawCurrentPos is the place on the grid, apart from the object's own position. With no
    // statements it stays at (0, 0), although the object itself travels.
    EXPECT_EQ(run(claw, ""), std::vector<IVec2>{IVec2(0)});
    EXPECT_TRUE(held());
    EXPECT_NEAR(glm::length(object("Claw")->transform.position() - home), 0, 1e-3f);
    EXPECT_NEAR(position().y, 0.5f, 0.01f) << "hanging where the marker showed";
}

TEST_F(ClawRuns, TheLeverPulledDuringARunChangesNothing) {
    Algorithm* claw = open();
    field()->setText("right(1);");
    auto* lever = the<LeverScriptExecuting>("lever");
    lever->OnActive.Invoke();
    frames(5);
    // The second pull has to fall within the first run; if that were already over, a new run would
    // be in order.
    ASSERT_FALSE(claw->done);
    field()->setText("right(2);");
    lever->OnDisactive.Invoke();
    lever->OnActive.Invoke();
    framesUntil([&] { return claw->done; });
    // Either a second go at the first program or a run of the newly typed one would bring the claw
    // to x 2.
    EXPECT_EQ(claw->clawCurrentPos, Vec2(1, 0)) << "the first program only, once";
}

// The text gets from the first room to the second through SaveCode, called by the field's change
// event; the field itself is a new one after the load.
TEST_F(ClawRuns, TheTypedProgramComesBackAfterAReload) {
    open();
    field()->setText("up(1);\nleft(2);");
    open();
    EXPECT_EQ(field()->text(), "up(1);\nleft(2);");
}

// ---- the command list ----

std::string commandRoom(const std::string& extra = "") {
    // The lift goes between First at x 0 and Second at x 6 with speed 4 and no waiting, so one way
    // takes 1.5 seconds.
    std::string objects = ground(0, -5, 40, 2) + ", " +
        R"({"template": "templates/legacy_base", "position": [-8.5, -2.213846], "components": [{"type": "LegacyCharacter2D", "m_WhatIsGround": ["Ground"]}]},
           {"name": "First", "position": [0, 2]}, {"name": "Second", "position": [6, 2]},
           {"template": "templates/platform", "name": "Lift", "position": [0, 2], "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}]},
           {"name": "Route", "components": [{"type": "PlatformMover", "platform": "Lift", "myWaypoints": ["First", "Second"], "moveSpeed": 4, "waitAtWaypointTime": 0}]},
           {"name": "Exe", "components": [{"type": "Executor", "Player": "Player"}]},
           {"name": "Errors", "components": [{"type": "Canvas"}], "children": [{"name": "ErrorText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
           {"name": "Program", "components": [{"type": "RectTransform"}, {"type": "InputField", "lineType": "MultiLineNewline"}, {"type": "Programmer", "Player": "Player", "Exe": "Exe", "Platforms": ["Route"], "ErrorText": "Errors/ErrorText"}]})";
    // The comma comes only with an extra object, since JSON allows none after the last entry.
    if (!extra.empty()) objects += ", " + extra;
    return R"({"objects": [{"template": "templates/camera"}, )" + objects + "]}";
}

class CommandRuns : public test::PlayWorld {
protected:
    Programmer* open(const std::string& extra = "") {
        EXPECT_TRUE(load(commandRoom(extra)));
        frames(2);
        return the<Programmer>("Program");
    }
    void read(const std::string& list) {
        the<InputField>("Program")->setText(list);
        // This room's field has no change event wired up, so the list has to be read by hand after
        // the text is set.
        the<Programmer>("Program")->Read();
    }
    Executor* exe() const { return the<Executor>("Exe"); }
    // An enabled Executor stands for a run under way; the tests take a disabled one as a finished
    // list.
    bool idle() const { return !exe()->enabled(); }
    Vec3 lift() const { return object("Lift")->transform.position(); }
};

TEST_F(CommandRuns, EveryRunStartsFromTheSameSpotWithThePlatformsAtTheirFirstWaypoint) {
    Programmer* p = open();
    read("right 2\nwait 1");
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        p->Run();
        // One frame lets the reset take effect. The tolerance of 0.1 leaves room for what player
        // and lift move in that frame.
        frames(1);
        EXPECT_NEAR(position().x, Programmer::kStart.x, 0.1f);
        EXPECT_NEAR(position().y, Programmer::kStart.y, 0.1f);
        EXPECT_NEAR(glm::length(lift() - Vec3(0, 2, 0)), 0, 0.1f);
        frames(40 + run * 30);  // each run cut off at another point of the list
        EXPECT_GT(lift().x, 1) << "the platform has been moving";
    }
}

TEST_F(CommandRuns, AWalkIntoAWallEndsItsStepAndTheListGoesOn) {
    Programmer* p = open(test::ground(-6.5, -2, 1, 3));  // its near face at -7
    read("right 5\nleft 1");
    p->Run();
    float nearest = Programmer::kStart.x;
    framesUntil([&] {
        nearest = std::max(nearest, position().x);
        // Being idle is not enough on its own: the walk must also have come close to the wall at
        // -7, or the test would prove nothing about being blocked.
        return nearest > -7.5f && idle();
    }, 600);
    ASSERT_TRUE(idle()) << "the blocked walk never handed over to the next line";
    // Measured from the farthest point reached, so the exact distance at which the wall stops the
    // player need not be known.
    EXPECT_NEAR(position().x, nearest - 1, 0.1f) << "then a step of one back";
}

TEST_F(CommandRuns, RunDuringARunReplacesItRatherThanAddingASecond) {
    Programmer* p = open();
    read("right 2\nright 2");
    p->Run();
    frames(30);
    p->Run();
    frames(360);
    EXPECT_TRUE(idle());
    // The second Run puts the player back at the start, so the ground walked in the first 30
    // frames does not count: 2 + 2 gives 4 from kStart.
    EXPECT_NEAR(position().x, Programmer::kStart.x + 4, 0.1f) << "two runs would walk it to +6 or beyond";
}

TEST_F(CommandRuns, TheWalkCoversTheSameGroundASecondAtAnyFrameRate) {
    for (const int fps : {30, 60, 144}) {
        SCOPED_TRACE(fps);
        Programmer* p = open();
        read("right 20");
        p->Run();
        // The first frame goes by before the measuring starts, so being put at the start spot is
        // not taken for walking.
        engine.frame(1.0 / fps);
        const float from = position().x;
        // As many frames as the rate make up one second, 30 of 1/30 or 144 of 1/144, so the
        // distance can be compared with the speed directly. The 20 asked for is more than that
        // second covers.
        for (int i = 0; i < fps; ++i) engine.frame(1.0 / fps);
        EXPECT_NEAR(position().x - from, Executor::kWalkSpeed, 0.1f);
    }
}

}  // namespace
}  // namespace vx
