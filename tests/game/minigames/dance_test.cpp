// The older dance, whole in one component: arrows only once it has begun, and from
// its own mat; keys held on an arrow score, keys with nothing there cost; -10 ends it.
#include "engine/core/prefab.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/localization/localization_manager.h"
#include "game/minigames/dance.h"
#include "game/minigames/dance_arrow.h"
#include "game/puzzles/door.h"
#include "tests/game/player/play_world.h"

namespace vx {
namespace {

// Loads a room whose "Floor" object carries both the solid ground and the dance's trigger, then
// gives the dance an arrow prefab built from text. Each test starts with the player standing in
// the trigger and the dance not yet begun.
class OlderDance : public test::PlayWorld {
protected:
    void SetUp() override {
        PlayWorld::SetUp();
        useLanguage("English");
        // The floor's solid box tops out at -1.25 + 0.25 = -1. The trigger is centred on (3,
        // -0.25) and spans x 2.7 to 3.3, around the player. Keys lists the letters and then the
        // arrow keys, both in the up, down, left, right order of ArrowsGood.
        ASSERT_TRUE(load(test::room({test::ground(0, -2, 30), R"(
          {"name": "Caption", "components": [{"type": "TextMesh"}]},
          {"name": "Points", "components": [{"type": "TextMesh"}]},
          {"template": "templates/door", "position": [9, -1], "components": [{"type": "Door", "Opend": false}]},
          {"name": "Floor", "position": [3, -1.25], "components": [
             {"type": "BoxCollider2D", "size": [3, 0.5]},
             {"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6], "offset": [0, 1]},
             {"type": "Dance", "Keys": ["W", "S", "A", "D", "UpArrow", "DownArrow", "LeftArrow", "RightArrow"],
              "ArrowsGood": ["DanceSprites/dance_good_up", "DanceSprites/dance_good_down", "DanceSprites/dance_good_left", "DanceSprites/dance_good_right"],
              "ArrowBad": "DanceSprites/dance_miss", "txt": "Caption", "ScoreTxt": "Points", "player": "Player", "door": "door"}],
           "children": [{"name": "Grid", "active": false}]})", test::player(3, -0.5)})));
        std::string error;
        // The "Stuff" tag is what arrows() searches by, and zero gravity keeps an arrow at the
        // height where it starts.
        auto arrow = Prefab::Parse("templates/dance_arrow_legacy", R"({"name": "DanceArrow", "tag": "Stuff", "components": [
            {"type": "SpriteRenderer"}, {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "BoxCollider2D", "isTrigger": true, "size": [0.4, 0.4]},
            {"type": "DanceArrow", "Type": ["DanceSprites/dance_up", "DanceSprites/dance_down", "DanceSprites/dance_left", "DanceSprites/dance_right"]}]})", error);
        ASSERT_TRUE(arrow) << error;
        // Set directly on the loaded component, so it has to happen before any test begins the
        // dance.
        dance()->arrow = arrow;
        frames(30);  // the player lands on the floor
    }
    // Looked up afresh on each call, and null once the dance has removed itself, so use it only
    // while the dance runs.
    static Dance* dance() { return GameObject::Find("Floor")->GetComponent<Dance>(); }
    static std::vector<GameObject*> arrows() {
        std::vector<GameObject*> out;
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Stuff"))
            if (g->GetComponent<DanceArrow>()) out.push_back(g);
        return out;
    }
    static std::string text(const char* name) { return GameObject::Find(name)->GetComponent<TextMesh>()->text; }
};

TEST_F(OlderDance, NoArrowComesBeforeTheDanceBegins) {
    frames(200);
    EXPECT_TRUE(arrows().empty());
    // Rules out the easy explanation: the player is in the zone, so arrows are absent only because
    // E was not pressed.
    EXPECT_TRUE(dance()->InZone);
    EXPECT_EQ(text("Caption"), localized("lvl_dance3"));
}

TEST_F(OlderDance, ArrowsComeFromTheMatAndAKeyHeldOnOneScoresIt) {
    tap(Key::E);
    frames(2);  // E let go: the dance begins, and its first arrow starts on the next frame
    ASSERT_TRUE(dance()->Used);
    // Find passes over inactive objects, and the grid is loaded inactive, so finding it shows that
    // the dance switched it on.
    EXPECT_TRUE(GameObject::Find("Grid"));
    ASSERT_EQ(arrows().size(), 1u);
    EXPECT_NEAR(arrows()[0]->transform.position().x, 3 - 4, 0.1f) << "the mat's centre less 4";
    // -0.25 is also the height of the trigger's centre, so the arrow travels level into it.
    EXPECT_NEAR(arrows()[0]->transform.position().y, -1.25f + 1, 0.01f);
    // Kept as a pointer because more arrows may appear during the wait, and its name changes once
    // it is hit.
    GameObject* first = arrows()[0];
    const int kind = first->GetComponent<DanceArrow>()->Num;
    tap(Key::W);  // nothing in the zone yet: a point lost
    EXPECT_EQ(dance()->Score, -1);
    while (first->transform.position().x < 3 - 0.1f) frames(1);
    const Key keys[] = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow};  // the alternatives
    // The loop above stops at x 2.9 or just past it, inside the trigger's 2.7 to 3.3, so this
    // press finds the arrow there.
    down(keys[kind]);
    frames(3);
    up(keys[kind]);
    frames(1);
    // The hit brings -1 back to 0. Holding the key for three frames still earns a single point.
    EXPECT_EQ(dance()->Score, 0);
    EXPECT_EQ(first->name, "UsedArrow");
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite, dance()->ArrowsGood[(size_t)kind]);
}

TEST_F(OlderDance, MinusTenEndsTheDanceWithTheDoorShut) {
    tap(Key::E);
    frames(1);
    // The first arrow starts 4 units away, so these quick taps find nothing in the zone. Each
    // costs one point, taking the score from 0 to -10.
    for (int i = 0; i < 10; ++i) tap(Key::S);
    frames(1);
    EXPECT_FALSE(GameObject::Find("Floor")->GetComponent<Dance>()) << "the dance removes itself";
    EXPECT_EQ(text("Caption"), localized("lvl_dance16"));
    EXPECT_FALSE(the<Door>("door")->Enter);
    // The grid is hidden again when the dance ends, so Find no longer sees it.
    EXPECT_FALSE(GameObject::Find("Grid"));
}

}  // namespace
}  // namespace vx
