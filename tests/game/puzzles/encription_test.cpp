// The letter cipher keyed by "VEXER", and the centred row of numbered cells it lays out.
#include "game/puzzles/encription.h"

#include "engine/ui/rect_transform.h"
#include "game/puzzles/letters_check.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Runs a lock on a single word, so its outcome is fixed, and checks both the cipher and the row of
// numbers that shows it. The lock clones a template cell under the canvas, one per letter, and
// hides the template. It also hands the plain word and the letter texts to a separate checker,
// which is what opens the door.
struct Cipher : test::LockWorld {
    bool make(const std::string& word) {
        return build({door(), R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
            {"name": "Cell", "components": [{"type": "RectTransform", "anchoredPosition": [0, 40], "sizeDelta": [100, 200]}], "children": [
                {"name": "Letter", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "A"}]},
                {"name": "Number", "components": [{"type": "RectTransform"}, {"type": "Text", "text": ""}]}]}]})",
                      R"({"name": "Check", "components": [{"type": "LettersCheck"}]})",
                      R"({"name": "Lock", "components": [{"type": "Encription", "words": [")" + word +
                          R"("], "lettersCheck": "Check", "comb": "UI/Cell", "distanceBetween": 20}]})"});
    }
    // What the row shows, left to right.
    std::vector<std::pair<float, std::string>> row() const {
        // The hidden template is still a child of the canvas, so inactive children are skipped.
        // Sorting the pairs orders them by x, which makes the result independent of the order in
        // which the cells were created.
        std::vector<std::pair<float, std::string>> out;
        for (auto* cell : object("UI")->transform.children())
            if (cell->activeSelf())
                out.push_back({cell->GetComponent<RectTransform>()->anchoredPosition().x,
                               cell->transform.Find("Number")->gameObject->GetComponent<Text>()->text});
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(Cipher, LettersAfterTheBaseWordStepBackAndTheRestStepForward) {
    ASSERT_TRUE(make("WAY"));
    auto* lock = object("Lock")->GetComponent<Encription>();
    // W, F, Y and S each directly follow a letter of VEXER and step back, so "FEW" gives E, F, V:
    // E itself follows no key letter and goes forward. Z goes forward to "[", the next character
    // in ASCII, with no wrap to A.
    struct Case {
        const char *plain, *secret;
    } cases[] = {{"WAY", "VBX"}, {"FEW", "EFV"}, {"SYZ", "RX["}, {"", ""}};
    for (auto& c : cases) EXPECT_EQ(lock->Encript(c.plain), c.secret) << c.plain;
}

TEST_F(Cipher, ZooShowsTwentySevenSixteenSixteenInACentredRowAndTheWordOpens) {
    ASSERT_TRUE(make("ZOO"));
    const auto cells = row();
    ASSERT_EQ(cells.size(), 3u);
    // Numbers count from A as 1 after enciphering: Z becomes "[", which is 27, and O becomes P,
    // which is 16.
    EXPECT_EQ(cells[0].second, "27");
    EXPECT_EQ(cells[1].second, "16");
    EXPECT_EQ(cells[2].second, "16");
    // Cells are 100 wide with a gap of 20, so centres lie 120 apart, and three of them centred on
    // 0 start at -120.
    EXPECT_FLOAT_EQ(cells[0].first, -120);
    EXPECT_FLOAT_EQ(cells[1].first, 0);
    EXPECT_FLOAT_EQ(cells[2].first, 120);
    EXPECT_FALSE(object("UI/Cell")->activeSelf()) << "the template cell is hidden";

    auto* check = object("Check")->GetComponent<LettersCheck>();
    ASSERT_EQ(check->texts.size(), 3u);
    EXPECT_EQ(check->correct, "ZOO");
    check->texts[0]->text = "Z";
    check->texts[1]->text = "O";
    check->Check();
    EXPECT_FALSE(opened());
    check->texts[2]->text = "O";
    check->Check();
    EXPECT_TRUE(opened());
    // Two checks ran, the first with an incomplete word, so a count of one shows that the failed
    // check logged no "win".
    EXPECT_EQ(log.count("win"), 1);
}

}  // namespace
}  // namespace vx
