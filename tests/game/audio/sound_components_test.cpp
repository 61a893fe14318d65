// The small sound components: volume-aware sources, random one-shots, hit knocks,
// the loudness platform, and the levels that swap or remove the music.
#include <cmath>
#include <optional>
#include <set>

#include "engine/physics2d/box_collider2d.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/audio/hit_sound.h"
#include "game/audio/play_random.h"
#include "tests/game/audio/music_world.h"

namespace vx {
namespace {

using test::makeClip;
using test::MusicWorld;
using test::sine;

using SoundComponents = MusicWorld;

TEST_F(SoundComponents, HelperAndSoundEffectFollowTheSavedVolume) {
    const struct {
        const char* name;
        std::optional<float> saved;
        float volume;
    } cases[] = {
        {"absent: the first-run value", std::nullopt, 0.8f},
        {"first run", 0.8f, 0.8f},
        {"turned down", 0.25f, 0.25f},
        {"silent", 0, 0},
        {"not a number", NAN, 0.8f},
        {"beyond the slider", 3, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.saved) engine.prefs().setFloat("volume", *c.saved);
        else engine.prefs().deleteKey("volume");
        ASSERT_TRUE(load(R"({"objects": [
          {"name": "Helped", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "Helper"}]},
          {"name": "Effect", "components": [{"type": "AudioSource", "playOnAwake": false},
                                            {"type": "SoundEffect", "_localVolume": 0.5}]}]})"));
        auto* helped = GameObject::Find("Helped")->GetComponent<AudioSource>();
        auto* effect = GameObject::Find("Effect")->GetComponent<AudioSource>();
        EXPECT_FLOAT_EQ(helped->volume, c.volume);
        EXPECT_FLOAT_EQ(effect->volume, 0.5f * c.volume);
        helped->clip = sine(440, 1);
        effect->clip = sine(660, 1);
        helped->Play();
        effect->Play();
        const double t0 = now();
        run(0.25);
        EXPECT_NEAR(tone(440, t0, now()), 0.5 * c.volume, 0.003);
        EXPECT_NEAR(tone(660, t0, now()), 0.25 * c.volume, 0.003);
    }
}

TEST_F(SoundComponents, PlayRandomSoundsOnEachEnableOrOnlyTheFirstWithOnce) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once);
        ASSERT_TRUE(load(std::string(R"({"objects": [{"name": "Random", "active": false, "components": [
          {"type": "AudioSource", "playOnAwake": false}, {"type": "PlayRandom", "Once": )") +
                         (once ? "true" : "false") + "}]}]}"));
        GameObject* g = engine.allObjects().back();  // inactive: no find by name
        g->GetComponent<PlayRandom>()->Sounds = {sine(440, 0.1), sine(660, 0.1)};
        int low = 0, high = 0, silent = 0;
        for (int i = 0; i < 20; ++i) {
            g->SetActive(true);
            const double t0 = now();
            run(0.1);
            const double a = tone(440, t0, now()), b = tone(660, t0, now());
            (a > 0.4 ? low : b > 0.4 ? high : silent)++;
            EXPECT_LT(std::min(a, b), 0.01);  // one clip at a time
            g->SetActive(false);
        }
        if (once) {
            EXPECT_EQ(low + high, 1);
            EXPECT_EQ(silent, 19);
        } else {
            EXPECT_GT(low, 3);  // uniform: both turn up
            EXPECT_GT(high, 3);
            EXPECT_EQ(silent, 0);
        }
    }
}

class HitSoundTest : public MusicWorld {
protected:
    void SetUp() override {
        MusicWorld::SetUp();
        ASSERT_TRUE(load(R"({"objects": [
          {"name": "Crate", "components": [{"type": "AudioSource", "playOnAwake": false}, {"type": "HitSound"}]},
          {"name": "Floor"}, {"name": "Player", "tag": "Player"}]})"));
        crate = GameObject::Find("Crate")->GetComponent<HitSound>();
        crate->Sounds = {sine(440, 0.05), sine(660, 0.05), sine(880, 0.05)};
    }
    // Knocks `by` into the crate and tells which clip sounded (-1: none).
    int hit(const char* by) {
        Collision2D c;
        c.gameObject = GameObject::Find(by);
        crate->OnCollisionEnter2D(c);
        const double t0 = now();
        run(0.1);
        const double hz[] = {440, 660, 880};
        for (int i = 0; i < 3; ++i)
            if (tone(hz[i], t0, t0 + 0.05) > 0.3) return i;
        return -1;
    }
    HitSound* crate = nullptr;
};

TEST_F(HitSoundTest, NeverTheFirstClipFirstAndNeverOneClipTwiceInARow) {
    std::vector<int> heard;
    for (int i = 0; i < 30; ++i) heard.push_back(hit("Floor"));
    EXPECT_NE(heard[0], 0);
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << i;
    for (int clip : {0, 1, 2}) EXPECT_NE(std::count(heard.begin(), heard.end(), clip), 0) << clip;
    EXPECT_EQ(log.count("tag=Untaggedname=Floor"), 30);

}

TEST_F(HitSoundTest, ThePlayerMakesNoKnockASingleClipSoundsEachTimeAndPitcherVariesThePitch) {
    EXPECT_EQ(hit("Player"), -1);
    EXPECT_FALSE(log.contains("tag="));

    crate->Sounds.resize(1);
    EXPECT_EQ(hit("Floor"), 0);
    EXPECT_EQ(hit("Floor"), 0);

    crate->Pitcher = true;
    auto* source = crate->GetComponent<AudioSource>();
    std::set<float> pitches;
    for (int i = 0; i < 20; ++i) {
        hit("Floor");
        EXPECT_GE(source->pitch, 0.75f);
        EXPECT_LE(source->pitch, 1.3f);
        pitches.insert(source->pitch);
    }
    EXPECT_GT(pitches.size(), 10u);
}

// Through the physics world: a crate dropped on the floor knocks once, then the
// component goes; the player landing on it makes no knock.
TEST_F(SoundComponents, HitSoundOnARealLandingAndOnlyOnceWhenItGoesAfterTheSound) {
    for (const char* tag : {"Untagged", "Player"}) {
        SCOPED_TRACE(tag);
        log.lines.clear();
        ASSERT_TRUE(load(std::string(R"({"objects": [
          {"name": "Floor", "components": [{"type": "BoxCollider2D", "size": [10, 1]},
            {"type": "AudioSource", "playOnAwake": false},
            {"type": "HitSound", "Sounds": ["Sounds/land"], "_destroyAfterSound": true}]},
          {"name": "Ball", "tag": ")") + tag + R"(", "position": [0, 2], "components": [{"type": "Rigidbody2D"},
            {"type": "BoxCollider2D", "size": [0.5, 0.5]}]}]})"));
        const double t0 = now();
        run(2);
        const bool knocks = std::string(tag) != "Player";
        EXPECT_EQ(log.count("tag=" + std::string(tag) + "name=Ball"), knocks ? 1 : 0);
        EXPECT_EQ(GameObject::Find("Floor")->GetComponent<HitSound>() == nullptr, knocks);
        EXPECT_EQ(rms(t0, now()) > 0.001, knocks);
    }
}

TEST_F(SoundComponents, LoudLessIsAsTallAsTheMusicIsLoudMeasuredEveryTenthOfASecond) {
    ASSERT_TRUE(load(R"({"objects": [
      {"name": "MusicManager", "components": [{"type": "AudioSource", "playOnAwake": false, "loop": true, "volume": 0.5}]},
      {"name": "Platform", "components": [{"type": "SpriteRenderer", "drawMode": "Tiled"}, {"type": "BoxCollider2D"},
                                          {"type": "LoudLess"}]}]})"));
    auto* music = GameObject::Find("MusicManager")->GetComponent<AudioSource>();
    auto* box = GameObject::Find("Platform")->GetComponent<BoxCollider2D>();
    auto* sprite = GameObject::Find("Platform")->GetComponent<SpriteRenderer>();
    music->clip = makeClip(2, [](double t) { return t < 1 ? 0.02f : -0.04f; });
    music->Play();
    run(0.05);
    EXPECT_EQ(box->size(), Vec2(1, 0));  // nothing measured yet
    run(0.1);
    // The mean of |sample| × 50 × the music's volume.
    EXPECT_NEAR(box->size().y, 0.02 * 50 * 0.5, 1e-4);
    EXPECT_EQ(sprite->size, box->size());
    music->volume = 1;
    run(1);  // into the louder second half
    EXPECT_NEAR(box->size().y, 0.04 * 50, 1e-4);
}

TEST_F(SoundComponents, LoudLessLiesFlatWithoutMusic) {
    ASSERT_TRUE(load(R"({"objects": [{"name": "Platform", "components": [{"type": "BoxCollider2D"}, {"type": "LoudLess"}]}]})"));
    run(0.5);
    EXPECT_EQ(GameObject::Find("Platform")->GetComponent<BoxCollider2D>()->size(), Vec2(1, 0));
}

TEST_F(SoundComponents, NewMusicPutsItsTrackFirstOrSwitchesOnItsOwnWhenThereIsNoMusic) {
    const std::string level = R"({"objects": [
      {"name": "Swap", "components": [{"type": "NewMusic", "track": "Music/calm", "normal": "Normal"}]},
      {"name": "Normal", "active": false, "components": [{"type": "AudioSource", "clip": "Music/level_b"}]}]})";
    auto normalCopies = [&] {
        std::vector<GameObject*> out;
        for (auto* g : engine.allObjects())
            if (g->name == "Normal" && !g->destroyPending()) out.push_back(g);
        return out;
    };

    // No music at all (the level started on its own): its own music plays.
    ASSERT_TRUE(load(level, "Level 40"));
    run(0.2);
    ASSERT_EQ(normalCopies().size(), 1u);
    EXPECT_TRUE(normalCopies()[0]->activeSelf());
    EXPECT_GT(rms(now() - 0.1, now()), 0.01);

    // A player without a playlist is no music to change either; and however often
    // the level is visited, one copy of its own music is kept.
    Object::Destroy(normalCopies()[0]);
    ASSERT_TRUE(load(test::managerScene(), "Preload"));
    for (int visit = 0; visit < 3; ++visit) {
        ASSERT_TRUE(load(level, "Level 40"));
        run(0.1);
    }
    ASSERT_EQ(normalCopies().size(), 1u);
    EXPECT_TRUE(normalCopies()[0]->activeSelf());
    Object::Destroy(normalCopies()[0]);
    Object::Destroy(GameObject::Find("MusicManager"));
    run(0.1);

    // The music and its playlist: the level's track goes on the source and first in the list.
    startMusic({sine(440, 30), sine(550, 30)});
    run(0.5);
    ASSERT_TRUE(load(level, "Level 40"));
    EXPECT_EQ(playlist()->MusicList[0]->name(), "calm");
    ASSERT_EQ(normalCopies().size(), 1u);
    EXPECT_FALSE(normalCopies()[0]->activeSelf());
    // And it is what sounds, not only what the list says: a second on, the level's
    // own track plays and the tone that played before is gone.
    run(1);
    const double t0 = now() - 0.5;
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_EQ(music()->clip->name(), "calm");
    EXPECT_NEAR(music()->time(), 1, 0.05);  // from its start, on since the load
    EXPECT_GT(rms(t0, now()), 0.01);
    EXPECT_LT(tone(550, t0, now()), 0.01);  // not the old list's second track
}

TEST_F(SoundComponents, DeleteMusicEndsTheMusicForTheRestOfTheRun) {
    startMusic({sine(440, 30)});
    Object::DontDestroyOnLoad(engine.createObject("Snowfall"));
    run(0.5);
    ASSERT_TRUE(load(R"({"objects": [{"name": "Silence", "components": [{"type": "DeleteMusic"}]}]})", "Level 60"));
    run(0.1);
    EXPECT_EQ(objectsNamed("MusicManager"), 0);
    EXPECT_EQ(objectsNamed("Snowfall"), 0);
    EXPECT_FALSE(MusicManager::current());
    // Later scenes with music of their own find no player, and nothing breaks.
    ASSERT_TRUE(load(test::playlistScene("LaterPlaylist", {"Music/menu"}), "Level 61"));
    ASSERT_TRUE(load(R"({"objects": [{"name": "Platform", "components": [{"type": "BoxCollider2D"}, {"type": "LoudLess"}]}]})",
                     "Level 62"));
    const double t0 = now();
    run(0.5);
    EXPECT_LT(rms(t0, now()), 1e-6);
}

}  // namespace
}  // namespace vx
