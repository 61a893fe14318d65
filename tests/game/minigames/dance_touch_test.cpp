// The dance level on a phone: its arrow buttons judge one arrow per tap, however
// long the finger stays, and show their lit picture until it lifts.
#include "engine/ui/image.h"
#include "game/minigames/rhythm_arrow.h"
#include "game/minigames/rhythm_check.h"
#include "game/minigames/rhythm_game.h"
#include "game/minigames/rhythm_trigger.h"
#include "tests/game/touch/touch_world.h"

namespace vx {
namespace {

class DanceOnThePhone : public test::TouchWorld {
protected:
    RhythmCheck* check = nullptr;
    float zoneX = 0;
    // The first arrow in the zone that has reached its middle; none after `limit` frames.
    RhythmArrow* arrowAtTheMiddle(int limit = 300) {
        for (int i = 0; i < limit; ++i, frames(1))
            for (const auto& a : check->currentArrows())
                if (a && a->transform().position().x >= zoneX - 0.1f) return a.get();
        return nullptr;
    }
    static GameObject* buttonFor(Arrow a) {
        static const char* names[] = {"DanceUp", "DanceDown", "DanceLeft", "DanceRight"};
        return GameObject::Find(names[(int)a]);
    }
    static std::string word(Arrow a) { return std::vector<std::string>{"up", "down", "left", "right"}[(size_t)a]; }
};

TEST_F(DanceOnThePhone, EachTapJudgesOneArrowAndTheLitArrowShowsUntilTheFingerLifts) {
    useLanguage("English");
    ASSERT_TRUE(engine.loadSceneNow(engine.buildIndexOf("Dance")));
    frames(2);
    FindObjectOfType<RhythmTrigger>()->Activate();
    frames(1);
    check = FindObjectOfType<RhythmCheck>();
    const RhythmGame* game = FindObjectOfType<RhythmGame>();
    zoneX = object("Check Point")->transform.position().x;

    RhythmArrow* first = arrowAtTheMiddle();
    ASSERT_TRUE(first);
    const Arrow kind = first->type;
    GameObject* button = buttonFor(kind);
    ASSERT_TRUE(button);
    const Vec2 at = centre(button);
    touchDown(1, at);
    frames(1);
    EXPECT_EQ(game->Score(), 1);
    EXPECT_EQ(first->GetComponent<SpriteRenderer>()->sprite, first->_correctSprite);

    // The finger stays down while the next arrow comes into the zone: it is not judged.
    bool nextIn = false;
    for (int i = 0; i < 60 && !nextIn; ++i, frames(1)) nextIn = !check->currentArrows().empty();
    ASSERT_TRUE(nextIn);
    frames(3);
    EXPECT_EQ(game->Score(), 1);
    EXPECT_EQ(check->currentArrows().size(), 1u);
    EXPECT_EQ(button->GetComponent<Image>()->sprite, Sprite::Load("DanceSprites/dance_good_" + word(kind)));
    EXPECT_FLOAT_EQ(button->transform.localScale.x, 0.8f);
    touchUp(1, at);
    frames(1);
    EXPECT_EQ(button->GetComponent<Image>()->sprite, Sprite::Load("DanceSprites/dance_" + word(kind)));
    EXPECT_FLOAT_EQ(button->transform.localScale.x, 1);

    // A fresh tap on the next arrow's own button judges that one, and only it.
    RhythmArrow* second = arrowAtTheMiddle(60);
    ASSERT_TRUE(second);
    const Vec2 next = centre(buttonFor(second->type));
    touchDown(2, next);
    frames(1);
    touchUp(2, next);
    frames(1);
    EXPECT_EQ(game->Score(), 2);
    EXPECT_EQ(second->GetComponent<SpriteRenderer>()->sprite, second->_correctSprite);
}

}  // namespace
}  // namespace vx
