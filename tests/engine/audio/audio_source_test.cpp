/*
 * Plays generated clips through whole engine frames and checks the sound that came out as well as
 * what the sources report. The AudioWorld tests note now(), step frames with run(), and measure
 * that stretch of the loopback's memory as a tone, a level or a duration, so their times are
 * seconds of rendered output. Sources made with source() wait for Play(), because it turns
 * playOnAwake off. The AudioSystem tests build an engine of their own on a null, a late-opening or
 * a queueing device.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <thread>

#include "engine/audio/audio_listener.h"
#include "engine/audio/filters.h"
#include "engine/io/resources.h"
#include "tests/engine/audio/audio_world.h"
#include "tests/engine/io/scratch_dir.h"
#include "tests/support/web.h"

namespace vx {
namespace {

using test::AudioWorld;
using test::makeClip;
using test::sine;

// What a paused level does: every source but the music's pauses, and time stops.
TEST_F(AudioWorld, MusicPlaysOnWhileTimeIsStoppedAndOtherSourcesPause) {
    auto* music = source("MusicManager", sine(440, 3), true);
    auto* fx = source("Lava", sine(1320, 3), true);
    music->Play();
    fx->Play();
    run(0.5);
    engine.time.timeScale = 0;
    for (auto* s : FindObjectsOfType<AudioSource>())
        if (s->name() != "MusicManager") s->Pause();
    // Half a second has already played, so both positions are noted here and the checks below
    // compare differences.
    const float fxAt = fx->time(), musicAt = music->time();
    const double t0 = now();
    run(1.0);

    EXPECT_NEAR(music->time() - musicAt, 1.0, 0.02);
    EXPECT_EQ(fx->time(), fxAt);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(fx->isPlaying());
    // One second holds whole cycles of both tones, so neither leaks into the measure of the other.
    EXPECT_NEAR(tone(440, t0, now()), 0.5, 0.02);
    EXPECT_LT(tone(1320, t0, now()), 0.005);

    // The time scale is still 0, so the source moves on because of the unpause alone.
    fx->UnPause();
    run(0.5);
    EXPECT_NEAR(fx->time() - fxAt, 0.5, 0.02);
}

TEST_F(AudioWorld, WhileTheApplicationIsSuspendedNothingIsHeardAndTheMusicWaits) {
    // Ten seconds of clip outlast the whole test: a silence here cannot be the music running out.
    auto* music = source("Music", sine(440, 10));
    music->Play();
    run(0.5);
    engine.applicationPause(true);
    const double pausedAt = now();
    const float timeAt = music->time();
    run(1);
    EXPECT_LT(rms(pausedAt, now()), 1e-6);
    EXPECT_NEAR(music->time(), timeAt, 1e-3);
    engine.applicationPause(false);
    const double resumedAt = now();
    run(0.5);
    // The level is measured from 0.05 s after the resume, which leaves the first moments out of
    // it.
    EXPECT_NEAR(tone(440, resumedAt + 0.05, now()), 0.5, 0.01);
    EXPECT_NEAR(music->time(), timeAt + 0.5, 0.03);
}

TEST_F(AudioWorld, OneShotsLayerOverALoopAndCountAsPlaying) {
    auto* loop = source("Loop", sine(440, 1), true);
    loop->volume = 0.5f;
    loop->Play();
    // This source has no clip, so a one-shot is the one thing that can make it count as playing.
    auto* shots = source("Shots", nullptr);
    run(0.5);
    const double t0 = now();
    loop->PlayOneShot(sine(1320, 0.5), 0.5f);
    shots->PlayOneShot(sine(660, 0.25));
    EXPECT_TRUE(shots->isPlaying());
    run(0.5);
    // Clip amplitude times source volume times shot volume: the loop gives 0.5 * 0.5 = 0.25, its
    // shot 0.5 * 0.5 * 0.5 = 0.125. The 660 Hz shot keeps its full 0.5.
    EXPECT_NEAR(tone(440, t0, t0 + 0.5), 0.25, 0.01);
    EXPECT_NEAR(tone(1320, t0, t0 + 0.5), 0.125, 0.01);
    EXPECT_NEAR(tone(660, t0, t0 + 0.25), 0.5, 0.02);
    EXPECT_FALSE(shots->isPlaying());
    EXPECT_TRUE(loop->isPlaying());

    const double t1 = now();
    run(0.5);
    EXPECT_NEAR(tone(440, t1, now()), 0.25, 0.01);
    // The shot lasted 0.5 s and ended with the stretch before; the loop goes on without it.
    EXPECT_LT(tone(1320, t1, now()), 0.002);
}

TEST_F(AudioWorld, OneShotVoicesAreCapped) {
    auto* s = source("Hits", nullptr);
    // A constant value makes voices add up exactly: n of them give a level of 0.05 * n, so the
    // level counts the voices. The clip's 0.2 s outlast the 0.1 s measured.
    auto click = makeClip(0.2, [](double) { return 0.05f; });
    for (int i = 0; i < 3 * AudioSource::kMaxOneShots; ++i) s->PlayOneShot(click);
    const double t0 = now();
    run(0.1);
    // This holds whether the surplus shots are dropped or push out earlier ones; the test does not
    // tell the two apart.
    EXPECT_NEAR(rms(t0, now()), 0.05 * AudioSource::kMaxOneShots, 1e-3);
}

TEST_F(AudioWorld, PitchScalesDurationAndFrequency) {
    for (float pitch : {0.5f, 1.f, 2.f, 3.f}) {
        SCOPED_TRACE(pitch);
        auto* s = source("Tone", sine(300, 0.6));
        s->pitch = pitch;
        s->Play();
        const double t0 = now();
        // At pitch 2 the 0.6 s of 300 Hz last 0.3 s and sound at 600 Hz; at 0.5 they last 1.2 s at
        // 150 Hz. The extra 0.2 s puts the end inside the recording, where soundingFor can find
        // it.
        run(0.6 / pitch + 0.2);
        EXPECT_NEAR(soundingFor(t0), 0.6 / pitch, 0.005);
        EXPECT_NEAR(tone(300 * pitch, t0, t0 + 0.6 / pitch), 0.5, 0.02);
        EXPECT_FALSE(s->isPlaying());
        Object::DestroyImmediate(s->gameObject);
    }
}

TEST_F(AudioWorld, MuteSilencesButKeepsThePlaybackGoing) {
    auto* s = source("Tone", sine(440, 2));
    s->Play();
    run(0.5);
    s->mute = true;
    const double t0 = now();
    run(0.5);
    EXPECT_LT(rms(t0, now()), 1e-6);
    EXPECT_TRUE(s->isPlaying());
    // Half a second before the mute and half a second under it: the position kept moving.
    EXPECT_NEAR(s->time(), 1.0, 0.02);
    s->mute = false;
    const double t1 = now();
    // One second of the clip is left, so 1.2 s runs past its end.
    run(1.2);
    EXPECT_NEAR(soundingFor(t1), 1.0, 0.02);  // ends when it would have unmuted
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioWorld, NegativePitchPlaysBackwardsFromTheEnd) {
    // A rising ramp: backwards it must only fall.
    auto* s = source("Ramp", makeClip(0.5, [](double t) { return (float)(t * 1.6); }));
    s->pitch = -1;
    s->Play();
    const double t0 = now();
    run(0.7);
    const auto& h = loopback->heard;
    // The recording is interleaved stereo, so frame i has its left sample at 2 * i. The 0.49 s
    // checked stay just inside the half-second clip.
    const size_t a = (size_t)(t0 * rate()), n = (size_t)(0.49 * rate());
    // The first frame heard is the clip's last: 0.5 s * 1.6 = 0.8.
    EXPECT_NEAR(h[2 * a], 0.8, 0.01);
    // An assertion, so that a wrong direction stops at the first bad frame instead of reporting
    // thousands.
    for (size_t i = a + 1; i < a + n; ++i) ASSERT_LE(h[2 * i], h[2 * (i - 1)] + 1e-6) << "frame " << i - a;
    EXPECT_NEAR(soundingFor(t0), 0.5, 0.005);
    EXPECT_FALSE(s->isPlaying());

    // A looping source turned round mid-way runs back from where it was and wraps.
    s->loop = true;
    s->pitch = 1;
    s->Play();
    run(0.2);
    s->pitch = -2;
    run(0.15);
    // Forward 0.2 s, then 0.15 s at double speed covers 0.3 s back: 0.2 - 0.3 = -0.1, which wraps
    // to 0.4 in a clip of 0.5 s.
    EXPECT_NEAR(s->time(), 0.5 - 0.1, 0.02);
}

TEST_F(AudioWorld, TimeAndSamplesSeekAndReadTheClip) {
    // The clip says where it is: its value at time t is t.
    auto* s = source("Ramp", makeClip(2, [](double t) { return (float)t * 0.4f; }));
    // A position set before Play() is kept, and playback begins there.
    s->setTime(1.5f);
    EXPECT_EQ(s->timeSamples(), (int)(1.5 * test::kClipRate));
    s->Play();  // from the set position
    const double t0 = now();
    run(0.1);
    // The ramp is 0.4 * t, so 1.5 s reads 0.6. Below, half a second reads 0.2 and the start reads
    // 0.
    EXPECT_NEAR(loopback->heard[2 * (size_t)(t0 * rate())], 0.6, 1e-3);
    EXPECT_NEAR(s->time(), 1.6, 0.02);

    // Half the clip rate is 0.5 s in; the jump takes effect without another Play().
    s->setTimeSamples(test::kClipRate / 2);
    const double t1 = now();
    run(0.1);
    EXPECT_NEAR(loopback->heard[2 * (size_t)(t1 * rate())], 0.2, 1e-3);

    s->Play();  // while playing: from the start
    const double t2 = now();
    run(0.1);
    EXPECT_NEAR(loopback->heard[2 * (size_t)(t2 * rate())], 0.0, 1e-3);

    s->setTime(99);  // past the end: the last frame
    // Samples count from 0, so the last frame of this 44100-frame clip is 44099.
    EXPECT_EQ(s->timeSamples(), s->clip->samples() - 1);
    // Stop rewinds to the start, where Pause would keep the position.
    s->Stop();
    EXPECT_EQ(s->time(), 0);
}

TEST_F(AudioWorld, PanAndSpatialBlendPlaceTheSound) {
    auto* ears = engine.createObject("Main Camera")->AddComponent<AudioListener>();
    ears->transform().setPosition({0, 0, -10});
    // Panning lowers the far side and leaves the near one whole: at 0.5 the left drops to 0.25 and
    // the right stays at 0.5. The blend mixes the flat and the placed levels: in the last row the
    // left is (0.5 + 0) / 2 = 0.25 and the right (0.5 + 0.025) / 2 = 0.2625.
    struct Case {
        float pan, blend;
        Vec3 at;
        double left, right;
    } cases[] = {
        {0, 0, {0, 0, 0}, 0.5, 0.5},
        {-1, 0, {0, 0, 0}, 0.5, 0},
        {0.5f, 0, {0, 0, 0}, 0.25, 0.5},
        {0, 1, {0, 0, -10}, 0.5, 0.5},      // at the listener
        {0, 1, {0, 0, 10}, 0.025, 0.025},   // 20 units ahead: 1/20 of the level
        {0, 1, {20, 0, -10}, 0, 0.025},     // 20 units to the right
        {0, 0.5f, {20, 0, -10}, 0.25, 0.2625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << c.pan << " blend " << c.blend << " x " << c.at.x);
        auto* s = source("Tone", sine(440, 1), true);
        s->panStereo = c.pan;
        s->spatialBlend = c.blend;
        s->transform().setPosition(c.at);
        s->Play();
        const double t0 = now();
        run(0.25);
        EXPECT_NEAR(tone(440, t0, now(), 0), c.left, 0.005);
        EXPECT_NEAR(tone(440, t0, now(), 1), c.right, 0.005);
        // The source loops, so one left alive would sound into the next case.
        Object::DestroyImmediate(s->gameObject);
    }
}

TEST_F(AudioWorld, PlayOnAwakeStartsAtStartAndOnEveryEnable) {
    // Made without source(), which would turn off the playOnAwake tested here.
    auto* s = engine.createObject("Fan")->AddComponent<AudioSource>();
    s->clip = sine(440, 5);
    EXPECT_FALSE(s->isPlaying());  // not before its start step
    run(0.5);
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // Enabling plays at once, with no frame in between, and from the start, although half a second
    // had been played.
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0);

    // Turned off before its start, as a music player does with its own source.
    auto* quiet = engine.createObject("Quiet")->AddComponent<AudioSource>();
    quiet->clip = sine(440, 5);
    // Set before the first frame runs, so the start step already finds it off.
    quiet->playOnAwake = false;
    run(0.1);
    EXPECT_FALSE(quiet->isPlaying());

    // A script that plays a new source at once is not restarted by the start step.
    auto* early = engine.createObject("Early")->AddComponent<AudioSource>();
    early->clip = sine(440, 5);
    early->Play();
    early->setTime(2);
    run(0.1);
    // The 2 s set by hand plus the 0.1 s just run; a restart would read about 0.1.
    EXPECT_NEAR(early->time(), 2.1, 0.02);
}

// The mixer walks the sources as they are enabled and disabled, not every component.
TEST_F(AudioWorld, OnlySourcesEnabledOnActiveObjectsAreMixed) {
    auto* s = source("Hum", sine(440, 5), true);
    // The window looks back 0.2 s while the runs before its checks last at least 0.3 s, so it
    // holds nothing from before the change.
    auto heard = [&] { return tone(440, now() - 0.2, now()); };
    run(0.1);
    s->Play();
    run(0.3);
    EXPECT_GT(heard(), 0.1);
    s->gameObject->SetActive(false);
    run(0.3);
    EXPECT_LT(heard(), 0.01);
    s->gameObject->SetActive(true);
    // With playOnAwake off, becoming active again does not start the sound; it takes another
    // Play().
    s->Play();
    run(0.3);
    EXPECT_GT(heard(), 0.1);
    s->setEnabled(false);
    run(0.3);
    EXPECT_LT(heard(), 0.01);
    s->setEnabled(true);
    s->Play();
    run(0.3);
    EXPECT_GT(heard(), 0.1);
    // Destroy takes effect as frames run, and s must not be used after them.
    Object::Destroy(s->gameObject);
    run(0.3);
    EXPECT_LT(heard(), 0.01);
    EXPECT_TRUE(AudioSource::enabledSources().empty());
}

TEST_F(AudioWorld, ANewClipEndsTheOldOnesPlayback) {
    auto* s = source("Music", sine(440, 5));
    s->Play();
    run(0.2);
    s->clip = sine(660, 5);
    // Frames run before the check, so the test does not ask that the assignment alone ends
    // playback.
    run(0.1);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    const double t0 = now();
    run(0.2);
    EXPECT_NEAR(tone(660, t0, now()), 0.5, 0.02);
    // Counted from the second Play(): the new clip began at 0 and did not take over the old
    // position.
    EXPECT_NEAR(s->time(), 0.2, 0.02);
}

TEST_F(AudioWorld, PlayClipAtPointCleansUpAfterItself) {
    engine.createObject("Main Camera")->AddComponent<AudioListener>();
    AudioSource::PlayClipAtPoint(sine(440, 0.3), {0, 0, 0}, 0.8f);
    auto* g = GameObject::Find("One shot audio");
    ASSERT_NE(g, nullptr);
    const double t0 = now();
    run(0.1);
    // The clip's 0.5 times the volume of 0.8, with nothing lost to distance.
    EXPECT_NEAR(tone(440, t0, now()), 0.4, 0.02);
    run(0.4);
    // By now 0.5 s have run, past the clip's 0.3 s, and the object that carried the sound is gone
    // with it.
    EXPECT_EQ(GameObject::Find("One shot audio"), nullptr);
}

TEST_F(AudioWorld, ScenesSetSourcesAndFiltersUp) {
    test::ScratchDir dir;
    // A 16-bit mono WAV: one second of a 440 Hz tone.
    std::string wav = "RIFF____WAVEfmt ";
    // Appends the low bytes of v, lowest first, as WAV stores its numbers.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav.push_back((char)(v >> (8 * i)));
    };
    // The format chunk: 16 bytes long, PCM, one channel, 22050 frames and 44100 bytes a second, 2
    // bytes a frame, 16 bits a sample.
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    wav += "data", put(44100, 4);
    for (int i = 0; i < 22050; ++i) put((uint16_t)(int16_t)(8192 * std::sin(2 * std::numbers::pi * 440 * i / 22050)), 2);
    test::writeFile(dir.path / "Sounds" / "Hum.wav", wav);
    // The root has to be set before the scene loads, since the clip's path is looked up under it.
    // The scene's lower-case "sounds/hum" still finds Hum.wav.
    Resources::setRoot(dir.path);

    ASSERT_TRUE(engine.loadSceneFromText(R"({"objects": [
      {"name": "Main Camera", "components": [{"type": "AudioListener"}, {"type": "AudioReverbFilter", "decayTime": 2}]},
      {"name": "MusicManager", "components": [
        {"type": "AudioSource", "clip": "sounds/hum", "loop": true, "volume": 0.5, "pitch": 1.5,
         "panStereo": -1, "spatialBlend": 0, "mute": false, "playOnAwake": true, "minDistance": 2, "maxDistance": 50},
        {"type": "AudioLowPassFilter", "cutoffFrequency": 800, "lowpassResonanceQ": 2}]}
    ]})"));
    auto* s = GameObject::Find("MusicManager")->GetComponent<AudioSource>();
    ASSERT_NE(s->clip, nullptr);
    EXPECT_EQ(s->clip->name(), "Hum");
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->pitch, 1.5f);
    EXPECT_EQ(s->maxDistance, 50);
    EXPECT_EQ(GameObject::Find("MusicManager")->GetComponent<AudioLowPassFilter>()->resonanceQ, 2);
    EXPECT_EQ(GameObject::Find("Main Camera")->GetComponent<AudioReverbFilter>()->decayTime, 2);
    run(1.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, 0.02);  // 1.5 s of a 1 s loop
    // At pitch 1.5 the 440 Hz tone sounds at 660 Hz, below the low-pass cutoff of 800 Hz, so it is
    // still clearly heard.
    EXPECT_GT(rms(0.5, 1.0, 0), 0.05);
    EXPECT_LT(rms(0.5, 1.0, 1), rms(0.5, 1.0, 0) / 2);  // panned left; the room spreads some to the right
}

TEST(AudioSystem, AHeadlessEngineKeepsSoundTimeWithoutASoundCard) {
    Engine engine;
    installBackends(engine);
    auto* audio = engine.system<AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&audio->device()), nullptr);
    auto* s = engine.createObject("Door")->AddComponent<AudioSource>();
    s->clip = sine(440, 0.5);
    s->Play();
    engine.runFrames(20);
    EXPECT_NEAR(s->time(), 20 / 60.0, 0.01);
    // Forty frames make 0.67 s, past the end of the half-second clip: sources end by engine time
    // alone.
    engine.runFrames(20);
    EXPECT_FALSE(s->isPlaying());
}

#if !defined(__EMSCRIPTEN__)
// The sound card is opened on a thread of its own. Until it answers nothing is mixed,
// so a sound started meanwhile is heard from its first frame once it does; a pause
// asked for meanwhile holds on the device that comes. (A page opens it at once.)
TEST(AudioSystem, WhileTheSoundCardOpensNothingIsMixedAndThenASoundIsHeardFromItsStart) {
    // The opening thread waits on this promise, so the test decides when the card answers. What
    // the factory captures by reference is declared before the engine and so outlives it.
    std::promise<void> answer;
    std::shared_future<void> answered = answer.get_future().share();
    // Written on the opening thread and read by the test, hence atomic.
    std::atomic<LoopbackDevice*> loopback = nullptr;
    Engine engine;
    engine.addSystem<AudioSystem>(std::make_unique<OpeningAudioDevice>([&]() -> std::unique_ptr<AudioDevice> {
        answered.wait();
        auto d = std::make_unique<LoopbackDevice>();
        loopback = d.get();
        return d;
    }));
    auto* s = engine.createObject("Song")->AddComponent<AudioSource>();
    s->clip = makeClip(1, [](double t) { return 0.25f + 0.5f * (float)t; });  // each frame tells where it is
    s->Play();
    engine.runFrames(10);
    EXPECT_EQ(s->timeSamples(), 0);
    // There is no device to pause yet; the request has to be kept for the one that comes.
    engine.system<AudioSystem>()->applicationPause(true);
    answer.set_value();
    // Waits for the other thread for about two seconds at most, so a device that never opens fails
    // the test instead of hanging it.
    for (int i = 0; i < 2000 && !loopback; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(loopback.load() && loopback.load()->ok());
    engine.runFrames(10);
    EXPECT_EQ(s->timeSamples(), 0) << "paused while the device was opening";
    engine.system<AudioSystem>()->applicationPause(false);
    const auto& heard = loopback.load()->heard;
    // The frame at which the new device is taken up is not fixed, so frames are stepped until
    // something has been heard.
    for (int i = 0; i < 2000 && heard.empty(); ++i) {
        engine.frame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GE(heard.size(), 2u);
    // The clip starts at 0.25 and climbs, so a first sample of 0.25 shows that nothing was skipped
    // while the device opened.
    EXPECT_NEAR(heard[0], 0.25f, 1e-3f);
    EXPECT_GT(s->timeSamples(), 0);
}
#endif

// A device that keeps a fixed queue ahead of the speaker, as a sound card does.
class QueueingDevice : public NullAudioDevice {
public:
    int framesQueued() override { return 4410; }  // 0.1 s at 44100
};

// What the listener hears lags the mix by the device's queue; the loopback renders
// at once, so there the two agree.
TEST(AudioSystem, TheHeardPositionIsThePlaybackLessWhatTheDeviceHasQueued) {
    Engine engine;
    engine.addSystem<AudioSystem>(std::make_unique<QueueingDevice>());
    auto* s = engine.createObject("Song")->AddComponent<AudioSource>();
    s->clip = sine(440, 2);  // 22050 frames a second
    s->Play();
    engine.runFrames(60);
    // The queue's 0.1 s is counted in clip frames, not output frames: 0.1 * 22050 = 2205.
    EXPECT_EQ(s->heardTimeSamples(), s->timeSamples() - 2205);
    s->pitch = 2;
    // No frame runs after the pitch changes; the conversion uses the current pitch, 0.1 * 22050 *
    // 2 = 4410.
    EXPECT_EQ(s->heardTimeSamples(), s->timeSamples() - 4410) << "the queue holds twice the clip at twice the speed";
}

TEST_F(AudioWorld, OnTheLoopbackTheHeardPositionIsThePlaybackPosition) {
    auto* s = source("Song", sine(440, 2));
    s->Play();
    run(0.5);
    // Without this, two positions stuck at 0 would pass as equal.
    EXPECT_GT(s->timeSamples(), 0);
    EXPECT_EQ(s->heardTimeSamples(), s->timeSamples());
}

}  // namespace
}  // namespace vx
