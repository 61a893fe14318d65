// The hidden-cell lock: the one cell that keeps its number, and eight digits to open.
#include "game/puzzles/re_random.h"

#include "game/puzzles/rand_click.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

struct HiddenCell : test::LockWorld {
    static constexpr int kCells = 12;  // fewer than 15: the digit must still sit on a cell
    bool make(uint64_t seed) {
        std::vector<std::string> cells;
        for (int k = 0; k < kCells; ++k) cells.push_back("Cell" + std::to_string(k));
        std::vector<std::string> objs{canvas(cells), door()};
        for (int k = 0; k < 8; ++k)
            objs.push_back(R"({"name": "Digit)" + std::to_string(k) + R"(", "components": [{"type": "RectTransform"}, {"type": "RandClick"}],
                "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
        std::string grids = "[", nums = "[";
        for (int k = 0; k < kCells; ++k) {
            grids += std::string(k ? ", " : "") + "\"UI/Cell" + std::to_string(k) + "\"";
            nums += std::string(k ? ", " : "") + "0";
        }
        objs.push_back(R"({"name": "Lock", "components": [{"type": "ReRandom", "grids": )" + grids + "], \"nums\": " + nums +
                       R"(], "clicks": )" + test::names("Digit", 8) + R"(, "door": "door"}]})");
        return build(objs, seed);
    }
    std::vector<std::string> grid() const {
        std::vector<std::string> g;
        for (int k = 0; k < kCells; ++k) g.push_back(text("Cell" + std::to_string(k))->text);
        return g;
    }
    ReRandom* lock() const {
        GameObject* g = object("Lock");
        return g ? g->GetComponent<ReRandom>() : nullptr;
    }
};

TEST_F(HiddenCell, OneCellKeepsItsNumberAcrossPressesAndTheEighthDigitOpens) {
    ASSERT_TRUE(make(4));
    for (int digit = 0; digit < 8; ++digit) {
        // Press twice and look for the cell that never changed: that is the digit.
        const auto a = grid();
        lock()->Generate();
        const auto b = grid();
        lock()->Generate();
        const auto c = grid();
        int kept = -1, keptCount = 0;
        for (int k = 0; k < kCells; ++k)
            if (a[(size_t)k] == b[(size_t)k] && b[(size_t)k] == c[(size_t)k]) kept = k, ++keptCount;
            else EXPECT_TRUE(a[(size_t)k] != b[(size_t)k] && b[(size_t)k] != c[(size_t)k]) << "cell " << k << " stood still once";
        ASSERT_EQ(keptCount, 1) << "digit " << digit;
        // The first press after a right digit moves the cell; later presses keep it.
        EXPECT_FALSE(opened()) << "open before the eighth digit";
        auto* slot = object("Digit" + std::to_string(digit))->GetComponent<RandClick>();
        while (std::to_string(slot->x) != c[(size_t)kept]) slot->Click();
        if (digit < 7) lock()->Generate();  // the cell moves to its new place on this press
    }
    EXPECT_TRUE(opened());
    frames(1);
    EXPECT_EQ(lock(), nullptr) << "removed once solved";
    object("Digit0")->GetComponent<RandClick>()->Click();  // a slot pressed after that does nothing harmful
}

}  // namespace
}  // namespace vx
