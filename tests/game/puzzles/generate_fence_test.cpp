// The fence lock looks at its slots every frame and builds its fence in a checkerboard.
#include "game/puzzles/generate_fence.h"

#include <cmath>

#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Sets up a lock that polls its four slots during the frame update and also lays out a fence from
// two piece templates. One test changes slot texts and steps frames without calling the lock; the
// other looks for pieces among the scene's root objects by position and name.
struct FenceLock : test::LockWorld {
    bool make() {
        return build({canvas({"Code", "S0", "S1", "S2", "S3"}), door(),
                      R"({"name": "Lock", "components": [{"type": "GenerateFence", "text": "UI/Code", "code": ["UI/S0", "UI/S1", "UI/S2", "UI/S3"],
                          "first": "templates/fence_dark", "second": "templates/fence_light", "countX": 2.5, "countY": 2, "step": 0.5, "x": -1, "y": 0}]})"},
                     11);
    }
};

TEST_F(FenceLock, TheDoorOpensInTheFrameTheLastSlotBecomesRightWithoutAPress) {
    ASSERT_TRUE(make());
    const std::string shown = text("Code")->text;  // "a b c d"
    // Four digits with a space between them make seven characters, so digit i sits at index 2 * i
    // and the last one at 6.
    ASSERT_EQ(shown.size(), 7u);
    for (int i = 0; i < 3; ++i) set("S" + std::to_string(i), shown.substr((size_t)i * 2, 1));
    set("S3", shown[6] == '9' ? "0" : "9");
    // S3 holds a digit chosen to differ from the right one, so these frames must all reject the
    // entry.
    frames(3);
    EXPECT_FALSE(opened());
    set("S3", shown.substr(6, 1));
    frames(1);
    EXPECT_TRUE(opened());
}

TEST_F(FenceLock, TheFenceIsColumnsOfAlternatingPiecesEachColumnStartingOnTheOther) {
    ASSERT_TRUE(make());
    // countX 2.5 gives three columns, countY 2 two rows, from (-1, 0) in steps of 0.5.
    std::vector<std::pair<Vec2, bool>> want = {{{-0.5f, 0.5f}, true},  {{-0.5f, 1}, false}, {{0, 0.5f}, false},
                                               {{0, 1}, true},         {{0.5f, 0.5f}, true}, {{0.5f, 1}, false}};
    for (auto& [at, dark] : want) {
        // Requiring exactly one match catches a missing piece as well as two stacked on the same
        // spot. Positions are compared within 0.0001 because they are floats.
        int found = 0;
        for (auto* piece : engine.activeScene().roots())
            if (std::fabs(piece->transform.position().x - at.x) < 1e-4f && std::fabs(piece->transform.position().y - at.y) < 1e-4f) {
                EXPECT_EQ(piece->name, dark ? "fence_dark(Clone)" : "fence_light(Clone)") << at.x << "," << at.y;
                ++found;
            }
        EXPECT_EQ(found, 1) << at.x << "," << at.y;
    }
}

}  // namespace
}  // namespace vx
