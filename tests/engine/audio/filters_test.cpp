/*
 * Plays synthetic clips through the audio engine and measures the output, so filters are judged by
 * what is heard and not by their inner state. A test puts a clip on a source, adds filter
 * components to the source's object or the listener's, starts it and advances the world with run.
 * It then measures an interval, with tone for the amplitude of one frequency or rms for the
 * overall level. Intervals are in the times now() gives, so t0 must be read just before the part
 * to measure. Sources made in a loop are destroyed before the next pass, or their sound would mix
 * into it.
 */
#include "engine/audio/filters.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "tests/engine/audio/audio_world.h"

namespace vx {
namespace {

using test::AudioWorld;
using test::makeClip;
using test::sine;

constexpr double kTwoPi = 2 * std::numbers::pi;

// A low and a high tone together.
Asset<AudioClip> lowAndHigh() {
    // Each tone has amplitude 0.3, so their sum peaks at 0.6 at most and stays clear of full
    // scale. The 6000 Hz tone needs a clip rate above 12000.
    return makeClip(
        2, [](double t) { return 0.3f * (float)(std::sin(kTwoPi * 200 * t) + std::sin(kTwoPi * 6000 * t)); },
        test::kOutputRate);
}

TEST_F(AudioWorld, PassFiltersRemoveTheBandTheyShould) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> add;
        double low, high;  // expected amplitude of each tone
    } cases[] = {
        {"none", [](GameObject*) {}, 0.3, 0.3},
        {"low-pass 1 kHz", [](GameObject* g) { g->AddComponent<AudioLowPassFilter>()->cutoffFrequency = 1000; }, 0.3, 0.01},
        {"high-pass 1 kHz", [](GameObject* g) { g->AddComponent<AudioHighPassFilter>()->cutoffFrequency = 1000; }, 0.01, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = source("Tones", lowAndHigh(), true);
        c.add(s->gameObject);
        s->Play();
        run(0.2);  // past the filter's settling
        const double t0 = now();
        run(0.5);
        // With this tolerance a removed tone may reach 0.045, still under a sixth of its 0.3
        // input, and a kept one must hold at least 0.265.
        EXPECT_NEAR(tone(200, t0, now()), c.low, 0.035);
        EXPECT_NEAR(tone(6000, t0, now()), c.high, 0.035);
        Object::DestroyImmediate(s->gameObject);
    }
}

TEST_F(AudioWorld, FiltersComeAndGoAtRunTime) {
    auto* s = source("Tones", lowAndHigh(), true);
    s->Play();
    run(0.2);
    auto* lp = s->gameObject->AddComponent<AudioLowPassFilter>();
    lp->cutoffFrequency = 800;
    run(0.1);
    double t0 = now();
    run(0.3);
    EXPECT_LT(tone(6000, t0, now()), 0.01);

    // No settling time here: measuring starts as the filter goes off, so a slow return to the dry
    // sound would pull the reading below 0.29.
    lp->setEnabled(false);
    t0 = now();
    run(0.3);
    EXPECT_NEAR(tone(6000, t0, now()), 0.3, 0.01);

    // On again first, so the destroy meets a filter that is at work and not one already bypassed.
    lp->setEnabled(true);
    run(0.1);
    Object::Destroy(lp);
    run(0.1);
    t0 = now();
    run(0.3);
    EXPECT_NEAR(tone(6000, t0, now()), 0.3, 0.01);
}

TEST_F(AudioWorld, FiltersOnTheListenerWorkOnTheWholeMix) {
    auto* ears = engine.createObject("Main Camera")->AddComponent<AudioListener>();
    ears->gameObject->AddComponent<AudioHighPassFilter>()->cutoffFrequency = 2000;
    // Neither source has a filter of its own, so A can only be silenced after the two are mixed.
    source("A", sine(200, 2, 0.3f), true)->Play();
    source("B", sine(6000, 2, 0.3f, test::kOutputRate), true)->Play();
    run(0.2);
    const double t0 = now();
    run(0.5);
    EXPECT_LT(tone(200, t0, now()), 0.01);
    EXPECT_NEAR(tone(6000, t0, now()), 0.3, 0.03);
}

// A 20 ms burst, then silence: what each filter adds after it shows how it works.
Asset<AudioClip> burst() {
    // Exactly 20 periods of 1000 Hz fit in 0.02 s, so the burst ends at a zero crossing.
    return makeClip(0.02, [](double t) { return 0.5f * (float)std::sin(kTwoPi * 1000 * t); });
}

TEST_F(AudioWorld, EchoRepeatsTheSoundAfterItsDelayAndRingsOutAfterTheSourceEnds) {
    auto* s = source("Shout", burst());
    auto* echo = s->gameObject->AddComponent<AudioEchoFilter>();
    // Milliseconds: the first repeat is due 0.2 s after the sound.
    echo->delay = 200;
    echo->decayRatio = 0.5f;
    s->Play();
    const double t0 = now();
    run(1.0);
    EXPECT_NEAR(tone(1000, t0, t0 + 0.02), 0.5, 0.02);
    EXPECT_LT(rms(t0 + 0.03, t0 + 0.19), 1e-4);
    // The first repeat comes at full level; decayRatio scales the later ones, 0.5 * 0.5 = 0.25 and
    // then 0.125.
    EXPECT_NEAR(tone(1000, t0 + 0.2, t0 + 0.22), 0.5, 0.02);
    EXPECT_NEAR(tone(1000, t0 + 0.4, t0 + 0.42), 0.25, 0.02);
    EXPECT_NEAR(tone(1000, t0 + 0.6, t0 + 0.62), 0.125, 0.02);
}

TEST_F(AudioWorld, ReverbLeavesATailThatGrowsWithTheDecayTime) {
    double tails[2];
    const float decays[2] = {0.5f, 3.f};
    for (int i = 0; i < 2; ++i) {
        auto* s = source("Clap", burst());
        s->gameObject->AddComponent<AudioReverbFilter>()->decayTime = decays[i];
        s->Play();
        const double t0 = now();
        run(1.0);
        tails[i] = rms(t0 + 0.2, t0 + 0.5);
        Object::DestroyImmediate(s->gameObject);
    }
    // Without this check a silent first tail would let the ratio below pass on almost nothing.
    EXPECT_GT(tails[0], 1e-4);
    EXPECT_GT(tails[1], 4 * tails[0]);
}

TEST_F(AudioWorld, ChorusAddsSwingingCopiesAroundItsDelay) {
    auto* s = source("Voice", burst());
    auto* chorus = s->gameObject->AddComponent<AudioChorusFilter>();
    chorus->delay = 40;
    chorus->dryMix = 1;
    s->Play();
    const double t0 = now();
    run(0.2);
    EXPECT_NEAR(tone(1000, t0, t0 + 0.02), 0.5, 0.03);
    // The dry burst ends at 0.02 s and the copies swing around 0.04 s, so the gap between them
    // must be silent.
    EXPECT_LT(rms(t0 + 0.022, t0 + 0.036), 1e-3);
    EXPECT_GT(rms(t0 + 0.042, t0 + 0.058), 0.2);  // three copies at about half level each
    EXPECT_LT(rms(t0 + 0.065, t0 + 0.2), 1e-3);
}

TEST_F(AudioWorld, DistortionAddsOddHarmonics) {
    double third[2];
    for (int i = 0; i < 2; ++i) {
        auto* s = source("Guitar", sine(300, 1, 0.8f), true);
        // Pass 0 has no filter and gives the clean baseline.
        if (i) s->gameObject->AddComponent<AudioDistortionFilter>()->distortionLevel = 0.8f;
        s->Play();
        const double t0 = now();
        run(0.5);
        // 900 Hz is the third harmonic of 300 Hz.
        third[i] = tone(900, t0, now());
        Object::DestroyImmediate(s->gameObject);
    }
    EXPECT_LT(third[0], 1e-3);
    EXPECT_GT(third[1], 0.05);
}

}  // namespace
}  // namespace vx
