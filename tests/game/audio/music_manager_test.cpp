// The music player on the loopback device: what a player hears across tracks,
// fades and scene loads.
#include "game/audio/music_manager.h"

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/player_prefs.h"
#include "engine/ui/slider.h"
#include "tests/game/audio/music_world.h"
#include "tests/game/core/flow_helpers.h"

namespace vx {
namespace {

using test::managerScene;
using test::MusicWorld;
using test::playlistScene;
using test::sine;

constexpr double kToneRms = 0.5 / std::numbers::sqrt2;  // a sine of amplitude 0.5

class MusicManagerTest : public MusicWorld {
protected:
    // The tracks in the order they began, watched once a frame for `seconds`.
    std::vector<int> playedOrder(const std::vector<Asset<AudioClip>>& tracks, double seconds) {
        std::vector<int> order;
        const AudioClip* last = nullptr;
        float lastTime = 0;
        for (int i = 0, n = (int)std::lround(seconds * 60); i < n; ++i) {
            engine.frame(1.0 / 60.0);
            AudioSource* s = music();
            if (!s->isPlaying()) {
                last = nullptr;
                continue;
            }
            if (s->clip.get() != last || s->time() < lastTime)
                order.push_back((int)(std::find(tracks.begin(), tracks.end(), s->clip) - tracks.begin()));
            last = s->clip.get();
            lastTime = s->time();
        }
        return order;
    }
};

TEST_F(MusicManagerTest, OnlyPlaylistModeComesBackToTheFirstTrack) {
    const std::vector<Asset<AudioClip>> tracks{sine(440, 0.5), sine(550, 0.5), sine(660, 0.5)};
    // A looping source would hold the first track forever; the player turns that off.
    ASSERT_TRUE(load(managerScene(R"("volume": 1)", R"("playOnAwake": false, "loop": true)"), "Preload"));
    EXPECT_FALSE(music()->loop);
    music()->loop = true;  // and a level that sets it again is undone at the next track
    ASSERT_TRUE(load(playlistScene("MusicPlaylist", {}, false), "Menu"));
    auto* m = MusicManager::current();
    playlist()->MusicList = tracks;
    const struct {
        RepeatMode mode;
        std::vector<int> order;
    } cases[] = {
        {RepeatMode::Playlist, {0, 1, 2, 0, 1}},
        {RepeatMode::Track, {0, 1, 2}},
        {RepeatMode::None, {0, 1, 2}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE((int)c.mode);
        m->Repeat = c.mode;
        m->ChangePlaylist(playlist());
        EXPECT_EQ(playedOrder(tracks, 2.4), c.order);
        EXPECT_EQ(music()->isPlaying(), c.mode == RepeatMode::Playlist);
    }
}

TEST_F(MusicManagerTest, EachTrackRisesOverItsFirstFadeSecondsAndFallsOverItsLast) {
    startMusic({}, R"("volume": 1, "FadeDuration": 2, "Repeat": "None")");
    playlist()->MusicList = {sine(440, 6)};
    const double t0 = now();
    MusicManager::current()->ChangePlaylist(playlist());
    run(6.5);
    const struct {
        double at, level;
    } heard[] = {{0.5, 0.25}, {1, 0.5}, {1.5, 0.75}, {3, 1}, {4.5, 0.75}, {5, 0.5}, {5.5, 0.25}};
    for (auto& h : heard) EXPECT_NEAR(tone(440, t0 + h.at - 0.1, t0 + h.at + 0.1), 0.5 * h.level, 0.01) << h.at;
    EXPECT_FALSE(music()->isPlaying());
    EXPECT_LT(soundingFor(t0 + 6), 0.02);
}

// The pause menu stops game time; the music goes on, but a fading stop waits for it.
TEST_F(MusicManagerTest, StoppedTimeKeepsTheMusicAndHoldsAFadingStop) {
    auto* m = startMusic({sine(440, 10)}, R"("volume": 1, "FadeDuration": 1)");
    run(0.5);
    engine.time.timeScale = 0;
    run(1);
    EXPECT_NEAR(music()->time(), 1.5, 0.03);
    EXPECT_FLOAT_EQ(music()->volume, 1);  // the fade-in follows the track, not game time
    m->Stop(true);
    run(1);
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_NEAR(music()->volume, 1, 0.02);
    engine.time.timeScale = 1;
    run(0.5);
    EXPECT_NEAR(music()->volume, 0.5, 0.05);
    run(0.6);
    EXPECT_FALSE(music()->isPlaying());
    run(10);
    EXPECT_FALSE(music()->isPlaying());  // the playlist was stopped with it
}

// The settings page holds no reference to the music: its slider must still be heard
// while it is dragged, not only from the next track on.
TEST_F(MusicManagerTest, TheMusicSliderIsHeardAtOnce) {
    startMusic({sine(440, 10)}, R"("volume": 0.5)");
    run(0.2);
    ASSERT_TRUE(load(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
        {"name": "Music", "components": [{"type": "Image"},
          {"type": "Slider", "minValue": 0, "maxValue": 1,
           "onValueChanged": [{"target": "C/Music", "component": "RealTime", "method": "Change"}]},
          {"type": "RealTime", "playerPref": "volume"}]}]}]})",
                     "Menu"));
    run(0.1);
    auto* slider = test::findPath(engine, "C/Music")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    for (float v : {0.25f, 0.f, 0.8f}) {
        slider->setValue(v);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), v);
        EXPECT_FLOAT_EQ(music()->volume, 0.5f * v) << "slider at " << v;
    }
    run(0.5);
    EXPECT_FLOAT_EQ(music()->volume, 0.4f);
    EXPECT_TRUE(music()->isPlaying());
}

TEST_F(MusicManagerTest, MusicRunsOnThroughSceneLoadsAndAReturningPlaylistDoesNotPileUp) {
    auto track = sine(440, 30);
    startMusic({track});
    run(1);
    const double t0 = now();
    for (int visit = 0; visit < 5; ++visit) {
        ASSERT_TRUE(load(playlistScene("MusicPlaylist", {"Music/level_a"}), "Level 1"));  // a death reloads it
        run(0.3);
        ASSERT_TRUE(load(R"({"objects": [{"name": "Loading"}]})", "Loader"));
        run(0.3);
    }
    EXPECT_EQ(objectsNamed("MusicPlaylist"), 1);
    EXPECT_EQ(music()->clip, track);
    EXPECT_NEAR(music()->time(), 4, 0.03);  // never started over
    // No gap and no dip: every ten periods of what was heard hold the whole tone.
    for (double t = t0; t + 10.0 / 440 <= now(); t += 10.0 / 440)
        ASSERT_NEAR(rms(t, t + 10.0 / 440), kToneRms, 0.01) << "at " << t - t0 << " s";
}

TEST_F(MusicManagerTest, AnotherPlaylistFadesTheTrackOutThenStartsFromItsFirstTrackFadingIn) {
    auto* m = startMusic({sine(440, 30)}, R"("volume": 1, "FadeDuration": 1)");
    run(2);
    const double t0 = now();
    ASSERT_TRUE(load(playlistScene("CalmPlaylist", {"Music/calm", "Music/menu"}), "Level 7"));
    run(0.9);
    for (auto [at, level] : {std::pair{0.25, 0.75}, {0.5, 0.5}, {0.75, 0.25}})
        EXPECT_NEAR(tone(440, t0 + at - 0.05, t0 + at + 0.05), 0.5 * level, 0.02) << at;
    EXPECT_EQ(music()->clip->name(), "test");
    run(0.15);
    ASSERT_EQ(music()->clip->name(), "calm");
    for (int i = 0; i < 90; ++i) {
        EXPECT_NEAR(music()->volume, clamp01(music()->time()), 0.03) << music()->time();
        engine.frame(1.0 / 60.0);
    }
    EXPECT_EQ(music()->volume, 1);

    EXPECT_EQ(objectsNamed("MusicPlaylist"), 0);  // the old list went at the new one's start
    ASSERT_TRUE(load(R"({"objects": []})", "Loader"));
    EXPECT_EQ(m->Playlist.get(), playlist("CalmPlaylist"));
    EXPECT_EQ(music()->clip->name(), "calm");
}

TEST_F(MusicManagerTest, ALevelsPitchMuteAndSpatialBlendEndAtTheNextLoad) {
    startMusic({sine(440, 60)});
    // A listener well to the right: placed in the world, the music is a tenth as loud and all left.
    const std::string level = R"({"objects": [{"name": "Camera", "position": [10, 0, 0], "components": [{"type": "AudioListener"}]}]})";
    const struct {
        const char* name;
        void (*bend)(AudioSource&);
        double hz, left, right;
    } cases[] = {
        {"pitch", [](AudioSource& s) { s.pitch = 0.5f; }, 220, 0.5, 0.5},
        {"mute", [](AudioSource& s) { s.mute = true; }, 440, 0, 0},
        {"spatial blend", [](AudioSource& s) { s.spatialBlend = 1; }, 440, 0.05, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load(level, "Level"));
        c.bend(*music());
        run(0.5);
        EXPECT_NEAR(tone(c.hz, now() - 0.25, now(), 0), c.left, 0.005);
        EXPECT_NEAR(tone(c.hz, now() - 0.25, now(), 1), c.right, 0.005);
        ASSERT_TRUE(load(level, "Next Level"));
        EXPECT_EQ(music()->pitch, 1);
        EXPECT_FALSE(music()->mute);
        EXPECT_EQ(music()->spatialBlend, 0);
        run(0.5);
        EXPECT_NEAR(tone(440, now() - 0.25, now(), 0), 0.5, 0.005);
        EXPECT_NEAR(tone(440, now() - 0.25, now(), 1), 0.5, 0.005);
    }
}

TEST_F(MusicManagerTest, ASecondPlayerRemovesItsWholeObjectAndTheMusicGoesOn) {
    auto* m = startMusic({sine(440, 30)});
    run(1);
    const double t0 = now();
    // The start-up scene once more (a language change reloads it), its source set to sound at start.
    ASSERT_TRUE(load(managerScene(R"("volume": 1, "PlayOnAwake": true)", R"("playOnAwake": true, "clip": "Music/level_b")"),
                     "Preload"));
    EXPECT_EQ(log.count("There is already a Music Manager in the scene."), 1);
    run(1);
    EXPECT_EQ(objectsNamed("MusicManager"), 1);
    EXPECT_EQ(GameObject::Find("MusicManager"), m->gameObject);
    EXPECT_EQ(MusicManager::current(), m);
    EXPECT_NEAR(music()->time(), 2, 0.03);
    EXPECT_NEAR(rms(t0, now()), kToneRms, 0.005);  // the tone alone
}

TEST_F(MusicManagerTest, MusicIsHeardAtItsSceneVolumeTimesTheSavedVolume) {
    engine.prefs().setFloat("volume", 0.6f);
    startMusic({sine(440, 2), sine(440, 2)}, R"("volume": 0.5, "FadeDuration": 0.25)");
    run(1);
    EXPECT_NEAR(tone(440, now() - 0.5, now()), 0.5 * 0.5 * 0.6, 0.003);
    // The settings slider stores its value and sets the source itself; the next fade keeps that choice.
    engine.prefs().setFloat("volume", 0.2f);
    music()->volume = 0.2f;
    run(2);
    EXPECT_NEAR(tone(440, now() - 0.5, now()), 0.5 * 0.5 * 0.2, 0.003);
}

TEST_F(MusicManagerTest, VolumeReadsWhatItWrites) {
    for (float saved : {1.f, 0.5f, 0.2f, 0.f}) {
        SCOPED_TRACE(saved);
        engine.prefs().setFloat("volume", saved);
        auto* m = startMusic({sine(440, 3)}, R"("volume": 0.6)");
        run(0.5);
        EXPECT_FLOAT_EQ(m->Volume(), 0.6f);
        m->Volume(m->Volume());  // a level that saves and restores the music's volume
        m->Volume(m->Volume());
        EXPECT_FLOAT_EQ(m->Volume(), 0.6f);
        m->Volume(0.8f);
        EXPECT_FLOAT_EQ(m->Volume(), 0.8f);
        run(0.5);
        EXPECT_NEAR(tone(440, now() - 0.4, now()), 0.5 * 0.8 * saved, 0.003);  // heard at it times the saved volume
        Object::DestroyImmediate(m->gameObject);
    }
}

TEST_F(MusicManagerTest, APlaylistThatRemovesTheCurrentOneWithoutTakingOverLetsTheTrackEnd) {
    auto* m = startMusic({sine(440, 1), sine(550, 1)});
    run(0.5);
    ASSERT_TRUE(load(playlistScene("Quiet", {"Music/calm"}, false), "Level 9"));
    run(0.1);
    EXPECT_FALSE(m->Playlist);
    EXPECT_TRUE(music()->isPlaying());
    run(1);
    EXPECT_FALSE(music()->isPlaying());
    m->Play();
    run(0.2);
    EXPECT_FALSE(music()->isPlaying());
}

TEST_F(MusicManagerTest, NextStopAndASingleSong) {
    auto first = sine(440, 5), second = sine(550, 5), song = sine(660, 0.5);
    auto* m = startMusic({first, second});
    run(0.5);
    m->Next();
    run(0.1);
    EXPECT_EQ(music()->clip, second);
    EXPECT_NEAR(music()->time(), 0.1, 0.02);

    m->Stop(false);
    EXPECT_FALSE(music()->isPlaying());
    run(0.5);
    EXPECT_FALSE(music()->isPlaying());

    m->PlaySong(song);
    run(0.2);
    EXPECT_EQ(music()->clip, song);
    EXPECT_TRUE(music()->isPlaying());
    run(0.5);
    EXPECT_FALSE(music()->isPlaying());  // one song; the playlist stays stopped
}

TEST_F(MusicManagerTest, TracksThatCannotPlayAreSkippedAndTheOnesThatCanAreHeard) {
    auto* m = startMusic({nullptr, sine(440, 1), nullptr});
    double t0 = now();
    run(0.6);
    EXPECT_NEAR(tone(440, t0 + 0.1, now()), 0.5, 0.01);
    // Nothing at all to play: silence, frame after frame, and the game goes on.
    m->ChangePlaylist(playlist());
    playlist()->MusicList = {nullptr, nullptr};
    run(0.5);
    t0 = now();
    run(1);
    EXPECT_LT(rms(t0, now()), 1e-6);
    EXPECT_GT(engine.time.frameCount, 120);
    // A level took the source away: the music stays silent and nothing breaks.
    Object::Destroy(music());
    playlist()->MusicList = {sine(440, 1)};
    m->Play();
    t0 = now();
    run(1);
    EXPECT_LT(rms(t0, now()), 1e-6);
}

TEST_F(MusicManagerTest, AtCreationTheFirstTrackIsReadyAndAnEmptyListIsReported) {
    const struct {
        const char* list;
        bool plays;
    } cases[] = {{R"([])", false}, {R"(["Music/menu", "Music/calm"])", true}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.list);
        log.lines.clear();
        ASSERT_TRUE(load(std::string(R"({"objects": [
          {"name": "MusicPlaylist", "components": [{"type": "MusicPlaylist", "MusicList": )") + c.list + R"(}]},
          {"name": "MusicManager", "components": [{"type": "AudioSource", "playOnAwake": false},
           {"type": "MusicManager", "volume": 1, "Playlist": "MusicPlaylist", "PlayOnAwake": true}]}]})",
                         "Preload"));
        EXPECT_EQ(log.contains("There are no music in the list"), !c.plays);
        run(0.2);
        EXPECT_EQ(music()->isPlaying(), c.plays);
        if (c.plays) {
            EXPECT_EQ(music()->clip->name(), "menu");
        }
        Object::Destroy(GameObject::Find("MusicManager"));
        Object::Destroy(GameObject::Find("MusicPlaylist"));
        run(0.1);
    }
}

}  // namespace
}  // namespace vx
