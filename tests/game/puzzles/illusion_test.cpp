// The door that lies: three zeros make it look shut and let the player through.
#include "game/puzzles/illusion.h"

#include "engine/physics2d/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/puzzles/lock_world.h"

namespace vx {
namespace {

// Puts the illusion on the same object as the door and drives it through three combo texts. What
// the player sees, the sprite, and what the player can walk through, the collider, are read
// separately, because this door is meant to make them disagree.
struct LyingDoor : test::LockWorld {
    bool make() {
        std::string slots = "[";
        std::vector<std::string> objs;
        for (int k = 0; k < 3; ++k) {
            objs.push_back(R"({"name": "Combo)" + std::to_string(k) + R"(", "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]}]})");
            slots += std::string(k ? ", " : "") + "\"Combo" + std::to_string(k) + "\"";
        }
        objs.push_back(R"({"template": "templates/door", "components": [{"type": "Door", "Opend": false}, {"type": "Illusion", "combos": )" + slots + "]}]}");
        return build(objs);
    }
    // All three texts are written before the single Check, so the door is judged on the whole code
    // and not on a half-written one.
    void show(const std::string& code) {
        for (int k = 0; k < 3; ++k)
            object("Combo" + std::to_string(k) + "/Text")->GetComponent<Text>()->text = code.substr((size_t)k, 1);
        object("door")->GetComponent<Illusion>()->Check();
    }
    bool looksShut() const {
        return object("door")->GetComponent<SpriteRenderer>()->sprite == theDoor()->closed;
    }
    bool blocks() const {
        auto* box = object("door")->GetComponent<BoxCollider2D>();
        // A collider that is disabled, or is only a trigger, does not stop a body, so either state
        // counts as passable.
        return box->enabled() && !box->isTrigger();
    }
};

TEST_F(LyingDoor, ZerosLookShutAndLetThroughAnythingElseLooksOpenAndBlocks) {
    ASSERT_TRUE(make());
    // The combos start at "0" and no Check has been called here, so the lock must have applied the
    // zero state during loading or the first frame.
    EXPECT_TRUE(looksShut());
    EXPECT_FALSE(blocks()) << "passable from the start";
    struct Case {
        const char* code;
        bool shut, blocking;
    } cases[] = {{"100", false, true}, {"007", false, true}, {"000", true, false}, {"000", true, false}, {"900", false, true}};
    // The second "000" shows that checking again keeps the state and does not toggle it. "100" and
    // "007" show that one non-zero digit at either end is enough.
    for (auto& c : cases) {
        show(c.code);
        EXPECT_EQ(looksShut(), c.shut) << c.code;
        EXPECT_EQ(blocks(), c.blocking) << c.code;
    }
}

}  // namespace
}  // namespace vx
