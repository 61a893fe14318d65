// Mixing cost: one iteration is one second of sound, mixed a frame at a time as the
// game does, so the time per iteration is the CPU share of one core audio takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/filters.h"
#include "engine/audio/mixer.h"
#include "engine/core/engine.h"

using namespace vx;

namespace {

constexpr int kSources = 32;
constexpr int kRate = 44100;

// Clips at the game's 22050 Hz, every fourth in stereo, so every voice resamples.
Asset<AudioClip> clip(int i) {
    const int channels = i % 4 == 0 ? 2 : 1;
    std::vector<float> data((size_t)22050 * 2 * channels);
    for (size_t k = 0; k < data.size(); ++k) data[k] = 0.2f * (float)std::sin(2 * std::numbers::pi * (200 + 40 * i) * (double)(k / channels) / 22050);
    return std::make_shared<AudioClip>("bench", channels, 22050, std::move(data));
}

float pitchOf(int i) { return 0.75f + 0.05f * (float)i; }

// The mixer alone: 32 looping voices at different pitches.
void BM_Mix32Voices(benchmark::State& state) {
    std::vector<Voice> voices;
    for (int i = 0; i < kSources; ++i) voices.push_back(Voice{clip(i), 0, 1, true, true});
    std::vector<float> out, bus;
    for (auto _ : state) {
        for (int f = 0; f < 60; ++f) {
            out.assign(kRate / 60 * 2, 0.f);
            for (int i = 0; i < kSources; ++i)
                mixSource(std::span<Voice>(&voices[i], 1), SourceMix{pitchOf(i), 0.5f, 0.5f}, {}, out, bus, kRate);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per second of sound");
}
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMicrosecond);

// The whole system in a headless engine: 32 sources on objects, found, placed against
// the listener and mixed each frame; with `state.range(0)` a low-pass filter on each.
void BM_AudioSystem32Sources(benchmark::State& state) {
    Engine engine;
    engine.addSystem<AudioSystem>(std::make_unique<NullAudioDevice>());
    engine.createObject("Main Camera")->AddComponent<AudioListener>();
    for (int i = 0; i < kSources; ++i) {
        GameObject* g = engine.createObject("Source");
        g->transform.setPosition({(float)i - 16, 0, 0});
        auto* s = g->AddComponent<AudioSource>();
        s->clip = clip(i);
        s->loop = true;
        s->pitch = pitchOf(i);
        s->spatialBlend = 0.5f;
        s->Play();
        if (state.range(0)) g->AddComponent<AudioLowPassFilter>()->cutoffFrequency = 2000;
    }
    engine.runFrames(1);
    for (auto _ : state) engine.runFrames(60);
    state.SetLabel(state.range(0) ? "per second of sound, a filter on each" : "per second of sound");
}
BENCHMARK(BM_AudioSystem32Sources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
