// Shapes 4 and 6 are never mirrored; the others are, either way, some of the time.
#include "game/puzzles/edges.h"

#include "engine/render/sprite_renderer.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Builds a lock scene over and over with different seeds, and reads which picture the lock gave to
// each of four renderers and how it was mirrored. The lock's code holds one digit per renderer,
// and that digit is the number in the sprite's name. This lets one test tally mirroring per shape
// and another copy the code into the slots.
struct EdgesLock : test::LockWorld {
    bool make(uint64_t seed) {
        std::vector<std::string> objs{canvas({"S0", "S1", "S2", "S3"}), door()};
        for (int i = 0; i < 4; ++i)
            objs.push_back(R"({"name": "Img)" + std::to_string(i) + R"(", "components": [{"type": "SpriteRenderer"}]})");
        objs.push_back(R"({"name": "Mover", "active": false})");
        std::string codes = "[";
        for (int v = 1; v <= 6; ++v) codes += std::string(v > 1 ? ", " : "") + "\"Sprites/Lock/edges_" + std::to_string(v) + "\"";
        objs.push_back(R"({"name": "Lock", "components": [{"type": "Edges", "codes": )" + codes + R"(], "_imgs": )" +
                       test::names("Img", 4) + R"(, "texts": ["UI/S0", "UI/S1", "UI/S2", "UI/S3"], "Mover": "Mover"}]})");
        return build(objs, seed);
    }
};

TEST_F(EdgesLock, FourAndSixAreNeverMirroredAndTheRestAreBothWays) {
    // Indexed directly by shape number, 1 to 6, so element 0 stays unused. Sixty seeds with four
    // pictures each give 240 draws to share among the six shapes.
    int flippedX[7] = {}, flippedY[7] = {}, count[7] = {};
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        ASSERT_TRUE(make(seed));
        const std::string code = object("Lock")->GetComponent<Edges>()->code;
        for (int i = 0; i < 4; ++i) {
            auto* img = object("Img" + std::to_string(i))->GetComponent<SpriteRenderer>();
            const int v = code[(size_t)i] - '0';
            EXPECT_EQ(img->sprite, Sprite::Load("Sprites/Lock/edges_" + std::to_string(v)));
            ++count[v];
            flippedX[v] += img->flipX;
            flippedY[v] += img->flipY;
        }
    }
    for (int v : {4, 6}) {
        EXPECT_GT(count[v], 0);
        EXPECT_EQ(flippedX[v] + flippedY[v], 0) << v << " was mirrored";
    }
    // Above zero proves the shape gets mirrored; below its count proves it is also left plain. The
    // second half is checked for X only.
    for (int v : {1, 2, 3, 5}) {
        EXPECT_GT(flippedX[v], 0) << v;
        EXPECT_LT(flippedX[v], count[v]) << v;
        EXPECT_GT(flippedY[v], 0) << v;
    }
}

TEST_F(EdgesLock, TheRightShapesOpenTheDoorAndSetTheMoverGoing) {
    ASSERT_TRUE(make(5));
    auto* lock = object("Lock")->GetComponent<Edges>();
    // Slot i takes the code's character i, so a code of "3164" puts "3" in S0 and "4" in S3.
    for (int i = 0; i < 4; ++i) set("S" + std::to_string(i), lock->code.substr((size_t)i, 1));
    lock->Check();
    EXPECT_TRUE(opened());
    EXPECT_TRUE(GameObject::Find("Mover"));
}

}  // namespace
}  // namespace vx
