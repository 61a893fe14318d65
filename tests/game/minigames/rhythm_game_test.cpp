// The dance's rules on a small room: which arrow a key judges, what a miss costs,
// where the score ends the game, when the song starts, and the faults a careless
// version of it would have.
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/prefab.h"
#include "engine/io/resources.h"
#include "game/minigames/player_dance.h"
#include "tests/game/minigames/dance_world.h"

namespace vx {
namespace {

using test::trackAt;

class Rhythm : public test::DanceWorld {};

// Arrows at 0.5 s and 0.6 s of the song stand in the zone together.
const std::string kPair = "rate 22050\n" + trackAt("Arrows", {0.5, 0.6, 20});

TEST_F(Rhythm, WithTwoArrowsInTheZoneAKeyJudgesExactlyOne) {
    struct Case {
        Key key;
        bool older;    // the older arrow is the one judged
        bool correct;  // and it was hit
    };
    // The older is an up arrow, the newer a down arrow.
    const Case cases[] = {{Key::W, true, true}, {Key::UpArrow, true, true}, {Key::S, false, true},
                          {Key::A, false, false}, {Key::D, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE((int)c.key);
        room();
        begin(kPair);
        ASSERT_TRUE(untilInZone(2));
        RhythmArrow* arrows[2] = {check()->currentArrows()[0].get(), check()->currentArrows()[1].get()};
        arrows[0]->type = Arrow::Up;
        arrows[1]->type = Arrow::Down;
        tap(c.key);
        RhythmArrow* judged = arrows[c.older ? 0 : 1];
        EXPECT_EQ(shown(*judged), c.correct ? judged->_correctSprite : judged->_wrongSprite);
        EXPECT_EQ(shown(*arrows[c.older ? 1 : 0]), arrows[c.older ? 1 : 0]->_normalSprite);
        ASSERT_EQ(check()->currentArrows().size(), 1u);
        EXPECT_EQ(check()->currentArrows()[0].get(), arrows[c.older ? 1 : 0]);
        EXPECT_EQ(game()->Score(), c.correct ? 1 : -1);
        EXPECT_EQ(text("Score"), localized("score_text") + (c.correct ? "1" : "-1"));
    }
}

TEST_F(Rhythm, APressWithNoArrowInTheZoneCostsNothing) {
    room();
    begin("rate 22050\n" + trackAt("Arrows", {5, 20}));
    frames(30);
    for (Key k : {Key::W, Key::S, Key::A, Key::D, Key::UpArrow, Key::LeftArrow}) tap(k);
    EXPECT_EQ(game()->Score(), 0);
    EXPECT_EQ(text("Speech"), "");
}

TEST_F(Rhythm, AnArrowThatLeavesUnjudgedCostsAPoint) {
    room();
    begin("rate 22050\n" + trackAt("Arrows", {0.5, 20}));
    ASSERT_TRUE(untilInZone(1));
    RhythmArrow* arrow = check()->currentArrows()[0].get();
    ASSERT_TRUE(untilInZone(0));
    frames(2);
    EXPECT_EQ(game()->Score(), -1);
    EXPECT_EQ(shown(*arrow), arrow->_wrongSprite);
    EXPECT_EQ(log.count("WRONG"), 1);
}

// The score at -10 still dances; at -11 the dance is lost, and the song's end after
// that keeps the loss on show.
TEST_F(Rhythm, MinusTenGoesOnMinusElevenLosesAndTheEndKeepsTheLoss) {
    room();
    begin("rate 22050\n" + trackAt("Arrows", {20, 21}));
    frames(2);
    for (int i = 0; i < 10; ++i) game()->Wrong();
    EXPECT_EQ(game()->Score(), -10);
    EXPECT_FALSE(game()->GameOver());
    game()->Wrong();
    EXPECT_TRUE(game()->GameOver());
    EXPECT_EQ(text("Speech"), localized("lvl_dance16"));
    game()->End(0);
    EXPECT_EQ(text("Speech"), localized("lvl_dance16"));
    EXPECT_FALSE(the<Door>("door")->Enter);
    EXPECT_TRUE(GameObject::FindWithTag("Player")) << "the player walks again";
}

TEST_F(Rhythm, OneHundredFiftyWinsAtOnceAndTheSongsEndOnlyConfirmsIt) {
    room();
    begin("rate 22050\n" + trackAt("Arrows", {20, 21}));
    frames(2);
    for (int i = 0; i < 150; ++i) game()->Correct();
    EXPECT_FALSE(game()->GameOver());
    frames(1);
    EXPECT_TRUE(game()->GameOver());
    EXPECT_TRUE(the<Door>("door")->Enter);
    EXPECT_EQ(text("Speech"), localized("lvl_dance14"));
    EXPECT_TRUE(GameObject::FindWithTag("Player"));
    EXPECT_FALSE(GameObject::Find("Dancer"));
    EXPECT_FALSE(check()->enabled());
    game()->End(0);
    EXPECT_EQ(text("Speech"), localized("lvl_dance14"));
    EXPECT_FALSE(game()->DanceMaster()) << "two steps, one arrow: 150 is not every arrow";
}

TEST_F(Rhythm, TheSongsEndWithTooFewPointsIsNotEnough) {
    room();
    begin("rate 22050\n" + trackAt("Arrows", {20, 21}));
    frames(2);
    game()->Correct();
    game()->End(0);
    EXPECT_TRUE(game()->GameOver());
    EXPECT_EQ(text("Speech"), localized("lvl_dance15"));
    EXPECT_FALSE(the<Door>("door")->Enter);
}

// A track of 151 steps gives 150 arrows (the last step never spawns one); hitting
// every one wins and, at the song's end, is the master's dance.
TEST_F(Rhythm, OneHundredFiftyOneStepsGiveOneHundredFiftyArrowsAndAllHitIsMastery) {
    room(true);
    std::vector<double> at;
    for (int i = 0; i < 151; ++i) at.push_back(0.5 + 0.3 * i);
    std::string track = "track Arrows";
    for (double s : at) track += " " + std::to_string((long)(s * 22050));
    begin("rate 22050\n" + track + "\n" + trackAt("EndTrack", {47}), 48);
    std::map<const GameObject*, float> lastX;
    int spawned = 0;
    for (int frame = 0; frame < 60 * 50; ++frame) {
        for (GameObject* g : GameObject::FindGameObjectsWithTag("Stuff")) {
            const float x = g->transform.position().x;
            if (!lastX.count(g) || x < lastX[g] - 1) ++spawned;
            lastX[g] = x;
        }
        for (const auto& a : check()->currentArrows())
            if (a && a->transform().position().x > -0.05f) check()->CheckIfCorrect(a->type);
        frames(1);
        for (auto& [g, x] : lastX)  // a copy back in the pool is not on the lane
            if (!g->activeSelf()) x = 1e9f;
    }
    EXPECT_EQ(spawned, 150);
    EXPECT_EQ(game()->Score(), 150);
    EXPECT_TRUE(game()->GameOver());
    EXPECT_TRUE(game()->DanceMaster());
    EXPECT_EQ(log.count("WRONG"), 0);
}

// The lead-in runs on real time: a paused game still starts the song on time,
// earlier by the player's event delay; a lead-in shorter than the delay starts it at once.
TEST_F(Rhythm, TheSongStartsAfterTheLeadInOfRealTimeEvenWhilePaused) {
    struct Case {
        bool globalPlayer;
        float delay, leadIn;
        int frames;  // until the song plays
    };
    const Case cases[] = {{false, 0, 1, 60}, {true, 0.25f, 1, 45}, {true, 0.5f, 0.25f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        room(c.globalPlayer, c.delay);
        engine.time.timeScale = 0;
        begin("rate 22050\n" + trackAt("Arrows", {5, 20}), 30, c.leadIn);
        int n = 0;
        while (!song()->isPlaying() && n < 200) frames(1), ++n;
        EXPECT_NEAR(n, c.frames, 1);
        engine.time.timeScale = 1;
    }
}

TEST_F(Rhythm, AStillArrowTemplateIsRefusedWithALineAndTheArrowsStillArrive) {
    room();
    auto arrow = nlohmann::json::parse(*Resources::readText("templates/dance_arrow.json"));
    for (auto& c : arrow["components"])
        if (c["type"] == "RhythmArrow") c["moveSpeed"] = 0;
    std::string error;
    auto still = Prefab::Parse("templates/dance_arrow", arrow.dump(), error);
    ASSERT_TRUE(still) << error;
    game()->_arrow = still;
    begin("rate 22050\n" + trackAt("Arrows", {0.5, 20}));
    EXPECT_TRUE(log.contains("moveSpeed is 0"));
    EXPECT_TRUE(untilInZone(1, 300));
}

// After a win the check zone is off: arrows leaving it unjudged change nothing.
TEST_F(Rhythm, AfterTheWinArrowsLeavingTheZoneCostNothing) {
    room();
    begin("rate 22050\n" + trackAt("Arrows", {0.5, 20}));
    ASSERT_TRUE(untilInZone(1));
    for (int i = 0; i < 150; ++i) game()->Correct();
    frames(60);
    EXPECT_EQ(game()->Score(), 150);
    EXPECT_EQ(log.count("WRONG"), 0);
}

// Whoever asked for a track's events and is gone is never called again; the ones
// still there are, once per event.
TEST_F(Rhythm, TheSongsPlayerCallsOnlyThoseStillThere) {
    room(true);
    int gone = 0, kept = 0;
    GameObject* leaving = engine.createObject("Leaving");
    auto* early = leaving->AddComponent<PlayerDance>();
    auto* player = inactive("Rhythm Game")->GetComponent<ChoreographyPlayer>();
    begin("rate 22050\n" + trackAt("Arrows", {20, 21}) + trackAt("Beat", {1.5, 2, 2.5}), 30, 1);
    player->Register("Beat", *early, [&](long) { ++gone; });
    player->Register("Beat", *game(), [&](long) { ++kept; });
    Object::Destroy(leaving);
    frames(60 * 4);
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(kept, 3);
}

TEST_F(Rhythm, TheDancerMovesOnEachStepAndWrapsToTheFirstFrame) {
    room(true);
    begin("rate 22050\n" + trackAt("Arrows", {20, 21}) + trackAt("PlayerDanceTrack", {0.1, 0.6, 1.1}), 30, 0.5f);
    auto* dancer = GameObject::Find("Dancer")->GetComponent<PlayerDance>();
    EXPECT_EQ(dancer->CurSprite(), 0);
    frames(60 * 2);
    EXPECT_EQ(dancer->CurSprite(), 1);  // three moves over two frames: 1, 0, 1
    EXPECT_EQ(dancer->GetComponent<SpriteRenderer>()->sprite, Sprite::Load("Sprites/Player/dance_1"));
}

TEST_F(Rhythm, TheMatSaysWhatEDoesAndEStartsTheDance) {
    room();
    frames(3);
    EXPECT_EQ(text("Mat Caption"), localized("lvl_dance3")) << "the player starts on the mat";
    GameObject::FindWithTag("Player")->transform.setPosition({-3, 0, 0});
    frames(3);
    EXPECT_EQ(text("Mat Caption"), localized("lvl_dance1"));
    tap(Key::E);
    EXPECT_FALSE(GameObject::Find("Rhythm Game")) << "E off the mat does nothing";
    GameObject::FindWithTag("Player")->transform.setPosition({-8, 0, 0});
    frames(3);
    tap(Key::E);
    frames(1);
    EXPECT_TRUE(GameObject::Find("Rhythm Game"));
    EXPECT_FALSE(GameObject::Find("Mat"));
    EXPECT_EQ(text("Mat Caption"), localized("lvl_dance17"));
    EXPECT_FALSE(GameObject::FindWithTag("Player")) << "the dancer stands in";
    EXPECT_TRUE(GameObject::Find("Dancer"));
}

}  // namespace
}  // namespace vx
