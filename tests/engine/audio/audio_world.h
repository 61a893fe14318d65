#pragma once
// A headless engine whose mix goes through the OpenAL loopback device into memory,
// and a few ways to listen to what came out.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/clip.h"
#include "tests/support/engine_fixture.h"

namespace vx::test {

constexpr int kClipRate = 22050;  // the game's own rate: the mixer resamples it
constexpr int kOutputRate = 44100;  // the loopback's: no resampling, for spectra

// `seconds` of a mono clip whose value at time t is f(t).
inline Asset<AudioClip> makeClip(double seconds, const std::function<float(double)>& f, int rate = kClipRate) {
    std::vector<float> data;
    for (int i = 0; i < (int)(seconds * rate); ++i) data.push_back(f((double)i / rate));
    return std::make_shared<AudioClip>("test", 1, rate, std::move(data));
}

inline Asset<AudioClip> sine(double hz, double seconds, float amplitude = 0.5f, int rate = kClipRate) {
    return makeClip(
        seconds, [=](double t) { return amplitude * (float)std::sin(2 * std::numbers::pi * hz * t); }, rate);
}

class AudioWorld : public EngineFixture {
protected:
    void SetUp() override {
        auto device = std::make_unique<LoopbackDevice>();
        loopback = device.get();
        ASSERT_TRUE(loopback->ok());
        engine.addSystem<AudioSystem>(std::move(device));
    }
    AudioSource* source(const std::string& name, Asset<AudioClip> clip, bool loop = false) {
        auto* s = engine.createObject(name)->AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->loop = loop;
        s->playOnAwake = false;
        return s;
    }
    void run(double seconds) {
        for (int i = 0, n = (int)std::lround(seconds * 60); i < n; ++i) engine.frame(1.0 / 60.0);
    }
    double now() const { return (double)loopback->heard.size() / 2 / rate(); }
    int rate() const { return loopback->sampleRate(); }

    // Amplitude of a `hz` sine in channel `ch` of what was heard between t0 and t1 s.
    double tone(double hz, double t0, double t1, int ch = 0) const {
        const auto& h = loopback->heard;
        const size_t a = (size_t)(t0 * rate()), b = std::min(h.size() / 2, (size_t)(t1 * rate()));
        double re = 0, im = 0;
        for (size_t i = a; i < b; ++i) {
            const double w = 2 * std::numbers::pi * hz * (double)i / rate();
            re += h[2 * i + ch] * std::cos(w);
            im += h[2 * i + ch] * std::sin(w);
        }
        return b > a ? 2 * std::hypot(re, im) / (double)(b - a) : 0;
    }
    // Root mean square of channel `ch` between t0 and t1 s.
    double rms(double t0, double t1, int ch = 0) const {
        const auto& h = loopback->heard;
        const size_t a = (size_t)(t0 * rate()), b = std::min(h.size() / 2, (size_t)(t1 * rate()));
        double sum = 0;
        for (size_t i = a; i < b; ++i) sum += (double)h[2 * i + ch] * h[2 * i + ch];
        return b > a ? std::sqrt(sum / (double)(b - a)) : 0;
    }
    // Seconds from t0 to the last audible frame.
    double soundingFor(double t0) const {
        const auto& h = loopback->heard;
        size_t last = (size_t)(t0 * rate());
        for (size_t i = last; i < h.size() / 2; ++i)
            if (std::fabs(h[2 * i]) > 1e-4f) last = i;
        return (double)last / rate() - t0;
    }

    LoopbackDevice* loopback = nullptr;
};

}  // namespace vx::test
