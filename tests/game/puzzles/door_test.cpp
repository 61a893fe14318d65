// The level's door, the ordered doors and the doors of "Another door".
#include "engine/input/input.h"
#include "game/puzzles/door.h"

#include "game/puzzles/another_door.h"
#include "game/puzzles/door_change.h"
#include "game/puzzles/doors.h"
#include "game/puzzles/doors_helper.h"
#include "game/player/player_movement.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

using test::ground;
using test::player;
using test::room;

// Checks three kinds of door through what a player would meet: whether the box blocks, which
// sprite or colour shows, what is heard and where the way leads. The level's door is opened
// directly or by the Doors puzzle, which collects digits from its DoorsHelper doors and opens it
// once the code appears. AnotherDoor and DoorChange instead break at x = 8.5, and AnotherDoor also
// swaps rooms on E. The scenes are built from JSON by the helpers between the tests, and a frame
// has to run after loading before dealt digits or broken doors can be read.
class Doors_ : public test::PlayWorld {
protected:
    Door* door() const { return the<Door>("door"); }
    // A door counts as passable both when its solid box is gone and when the box is only disabled.
    // The object must exist and be active, since the result of the lookup is dereferenced
    // unchecked.
    bool solid(const std::string& name = "door") const { return solidBox(*object(name)) && solidBox(*object(name))->enabled(); }
    // Measures the loudness over one clip length from t0, so the caller must first run enough
    // frames to cover that stretch.
    double heard(double t0, const Asset<AudioClip>& clip) { return rms(t0, t0 + clip->length()); }
};

std::string doorAt(float x, bool open) {
    // The component entry sets the start state on top of the template; "Opend" is the key as the
    // scene data spells it.
    return R"({"template": "templates/door", "position": [)" + std::to_string(x) +
           R"(, -3], "components": [{"type": "Door", "Opend": )" + (open ? "true" : "false") + "}]}";
}

TEST_F(Doors_, AClosedDoorBlocksTheWayToTheExitBehindItAndAnOpenOneLeadsOut) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f), doorAt(3, false)})));
    down(Key::D);
    frames(60);
    // At 8 units a second the 60 frames would carry the player to about x = 8, so staying short of
    // 2.6 shows that the door at x = 3 holds it.
    EXPECT_LT(position().x, 2.6f);
    door()->Open();
    // D is still down, so once the door opens the player walks on into the exit with no further
    // input. A result of 60 would mean the menu never loaded.
    EXPECT_LT(framesUntil([&] { return engine.activeScene().name == "Menu"; }, 60), 60);
    up(Key::D);
}

TEST_F(Doors_, ADoorIsHeardOnlyWhenAskedAndOnlyOnAChange) {
    ASSERT_TRUE(load(room({doorAt(3, false)})));
    Door* d = door();
    auto* look = the<SpriteRenderer>("door");
    EXPECT_FALSE(d->Enter);
    EXPECT_TRUE(solid());
    EXPECT_EQ(look->sprite, d->closed);

    double t0 = now();
    d->Open();
    frames(30);
    EXPECT_TRUE(d->Enter);
    EXPECT_FALSE(solid());
    EXPECT_EQ(look->sprite, d->opened);
    EXPECT_EQ(log.count("Door open"), 1);
    // SFX has not been set yet, so even a real change from closed to open must stay silent.
    EXPECT_LT(heard(t0, d->openSFX), 1e-4);

    d->SFX = true;
    t0 = now();
    d->Open();  // already open: logs, plays nothing
    frames(30);
    EXPECT_EQ(log.count("Door open"), 2);
    EXPECT_LT(heard(t0, d->openSFX), 1e-4);

    // The clip's length in frames, rounded down, plus two so that the measured stretch is fully
    // played: a clip of 0.5 s gives 30 + 2 = 32.
    const int clipFrames = (int)(d->closeSFX->length() * 60) + 2;
    t0 = now();
    d->Close();
    frames(clipFrames);
    const double closing = heard(t0, d->closeSFX);
    EXPECT_FALSE(d->Enter);
    EXPECT_TRUE(solid());
    EXPECT_EQ(look->sprite, d->closed);
    t0 = now();
    d->Close();
    frames(clipFrames);
    EXPECT_LT(heard(t0, d->closeSFX), 1e-4);

    // The closing was one play of the clip.
    t0 = now();
    the<AudioSource>("door")->PlayOneShot(d->closeSFX);
    frames(clipFrames);
    const double once = heard(t0, d->closeSFX);
    // Without this a silent clip would pass the comparison below, as zero is near zero. Two plays
    // on top of each other would be too loud for the 5% margin.
    ASSERT_GT(once, 0.01);
    EXPECT_NEAR(closing, once, once * 0.05);
}

// The exit door and a Doors row of four doors and tables; `player` may stand in it.
std::string doorsRoom(const std::string& extra = "") {
    std::string row = R"({"name": "Doors", "components": [{"type": "Doors", "text": "Code",
        "tables": ["Table 0", "Table 1", "Table 2", "Table 3"], "doors": ["Door 0", "Door 1", "Door 2", "Door 3"],
        "sprites": [{"number": "0", "sprite": "Sprites/Props/coin"}, {"number": "1", "sprite": "Sprites/Props/key"},
                    {"number": "2", "sprite": "Sprites/Props/lamp_on"}, {"number": "3", "sprite": "Sprites/Props/lever_on"}]}]},
        {"name": "Code", "components": [{"type": "TextMesh"}]})";
    for (int i = 0; i < 4; ++i) {
        // Places the four pairs at x = -6, -2, 2 and 6, each table above its door. A player
        // starting at x = 0 thus meets Door 2 first when walking right.
        const std::string n = std::to_string(i), x = std::to_string(-6 + 4 * i);
        row += R"(, {"name": "Table )" + n + R"(", "position": [)" + x + R"(, 0], "components": [{"type": "SpriteRenderer"}]})";
        row += R"(, {"name": "Door )" + n + R"(", "position": [)" + x + R"(, -3],
            "components": [{"type": "BoxCollider2D", "isTrigger": true, "size": [1, 2]},
                           {"type": "DoorsHelper", "main": "Doors", "exit": [0, -3.5]}]})";
    }
    return room({ground(0, -4.5f, 40), doorAt(9, false), row, extra});
}

TEST_F(Doors_, TheDoorsAreDealtDistinctDigitsAndTheCodeIsFiveOfThem) {
    ASSERT_TRUE(load(doorsRoom(ground(30, 0, 1))));
    frames(1);
    auto* doors = the<Doors>("Doors");
    std::string dealt;
    for (int i = 0; i < 4; ++i) {
        const std::string n = the<DoorsHelper>("Door " + std::to_string(i))->number;
        ASSERT_EQ(n.size(), 1u);
        dealt += n;
        const char* sprites[] = {"coin", "key", "lamp_on", "lever_on"};
        // Table i must show the picture of the digit dealt to Door i: digit "2" picks index 2,
        // lamp_on.
        EXPECT_EQ(the<SpriteRenderer>("Table " + std::to_string(i))->sprite->name, sprites[n[0] - '0']);
    }
    std::sort(dealt.begin(), dealt.end());
    // Sorting removes the order of the deal, so this holds only if each digit was dealt exactly
    // once.
    EXPECT_EQ(dealt, "0123");
    ASSERT_EQ(doors->code.size(), 5u);
    // The code may repeat digits, and with five places for four digits it has to.
    EXPECT_EQ(doors->code.find_first_not_of("0123"), std::string::npos);
    EXPECT_EQ(the<TextMesh>("Code")->text, doors->code);
}

TEST_F(Doors_, WrongEntriesStayButTheCodeOpensTheDoorWhereverItAppears) {
    ASSERT_TRUE(load(doorsRoom(ground(30, 0, 1))));
    frames(1);
    auto* doors = the<Doors>("Doors");
    // Replaces the dealt code with a known one. The entries grow to 103312, where 03312 starts at
    // the second place, so the wrong first 1 does no harm and only the sixth entry opens the door.
    doors->code = "03312";
    const char* entries[] = {"1", "0", "3", "3", "1", "2"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(door()->Enter);
        doors->Add(entries[i]);
    }
    EXPECT_TRUE(door()->Enter);
    EXPECT_TRUE(door()->SFX);
    EXPECT_EQ(doors->decode, "103312");
}

TEST_F(Doors_, WalkingIntoADoorEntersItsDigitHidesTheCluesAndSendsThePlayerBack) {
    ASSERT_TRUE(load(doorsRoom(player(0, -3.5f))));
    frames(2);
    const std::string digit = the<DoorsHelper>("Door 2")->number;  // the first on the way right
    down(Key::D);
    framesUntil([&] { return !the<Doors>("Doors")->decode.empty(); }, 120);
    up(Key::D);
    EXPECT_EQ(the<Doors>("Doors")->decode, digit);
    // The exit is at x = 0. The margin allows for a frame of walking, 8 / 60 = 0.13 units, as D
    // was still down when the player was sent back.
    EXPECT_NEAR(position().x, 0, 0.2f);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(object("Table " + std::to_string(i)));  // inactive: not found
}

// Two doors of "Another door", one just short of the breaking point and one on it.
std::string anotherDoor(const std::string& name, float x, const std::string& fields = "") {
    // Makes one door with a solid box and a wider trigger zone that reaches 0.3 units past it on
    // both sides, so a player stopped by the box is already in the zone. Text in `fields` must
    // begin with a comma, as it is pasted behind the type.
    return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) + R"(, -3],
        "components": [{"type": "SpriteRenderer", "sprite": "Sprites/Door/closed"},
                       {"type": "BoxCollider2D", "size": [1, 2]}, {"type": "BoxCollider2D", "isTrigger": true, "size": [1.6, 2]},
                       {"type": "AnotherDoor")" + fields + "}]}";
}

TEST_F(Doors_, AnotherDoorEnabledFromXEightAndAHalfIsBrokenRedAndPassable) {
    ASSERT_TRUE(load(room({anotherDoor("Kept", 8.49f), anotherDoor("Broken", 8.5f)})));
    frames(1);
    EXPECT_TRUE(solid("Kept"));
    EXPECT_EQ(the<SpriteRenderer>("Kept")->color, Color::white());
    // The limit is inclusive: 8.49 keeps its box and 8.5 loses it. The box is removed here, not
    // just disabled.
    EXPECT_FALSE(solidBox(*object("Broken")));
    EXPECT_EQ(the<SpriteRenderer>("Broken")->color, Color(1, 0, 0, 1));
    EXPECT_EQ(object("Broken")->GetComponents<BoxCollider2D>().size(), 1u);  // the zone stays
}

TEST_F(Doors_, EAtAnotherDoorOpensOnTheOtherRoomAndBringsItsPairAlong) {
    ASSERT_TRUE(load(room({ground(0, -4.5f, 40), player(0, -3.5f),
                           R"({"name": "Room 1"}, {"name": "Room 2", "active": false}, {"name": "Pair", "position": [-5, -3]})",
                           anotherDoor("door1", 2, R"(, "room1": "Room 1", "room2": "Room 2", "pair": "Pair",
                                                      "hint": ["lvl_door_far", "lvl_door_near", "lvl_door_used"])")})));
    frames(2);
    // The zone begins at 2 - 0.8 = 1.2 and the player's right side is at 0.25, so this press is
    // out of reach.
    tap(Key::E);  // out of its zone: nothing
    EXPECT_TRUE(object("Room 1"));
    down(Key::D);
    framesUntil([&] { return the<AnotherDoor>("door1")->InRange(); }, 60);
    up(Key::D);
    tap(Key::E);
    EXPECT_FALSE(object("Room 1"));
    EXPECT_TRUE(object("Room 2"));
    EXPECT_EQ(object("Pair")->transform.position(), object("door1")->transform.position());
}

TEST_F(Doors_, TheFirstDoorPushedPastEightAndAHalfLosesItsBoxAndFreezes) {
    // Gravity is off because there is no floor to hold the doors. door2 starts at x = 9, already
    // past the limit, to show that position alone does not break a door.
    ASSERT_TRUE(load(room({R"({"name": "door1", "position": [6, 0], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                                {"type": "BoxCollider2D", "size": [1, 2]}, {"type": "DoorChange"}]},
                              {"name": "door2", "position": [9, 4], "components": [{"type": "Rigidbody2D", "gravityScale": 0},
                                {"type": "BoxCollider2D", "size": [1, 2]}, {"type": "DoorChange"}]})"})));
    frames(2);
    EXPECT_TRUE(solid("door1"));
    object("door1")->transform.setPosition({8.5f, 0, 0});
    frames(3);
    EXPECT_FALSE(solidBox(*object("door1")));
    // With its box gone nothing would stop the door any more, so all its movement is frozen where
    // it broke.
    EXPECT_EQ(the<Rigidbody2D>("door1")->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_TRUE(solid("door2"));  // only the door named "door1" breaks
}

}  // namespace
}  // namespace vx
