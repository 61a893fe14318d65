#pragma once
// Filters on an object work on its audio source, or on the whole mix when the object
// holds the listener and no source. They are our own DSP, so every platform hears the
// same thing; added, removed, enabled and disabled at run time, in component order.
#include <array>
#include <span>
#include <vector>

#include "engine/audio/mixer.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace vx {

class AudioFilter : public Component, public AudioEffect {
public:
    // A filter switched back on starts from silence, not from what it held before.
    void OnDisable() override { reset(); }

protected:
    virtual void reset() = 0;
};

// A second-order section (low- or high-pass), per stereo channel.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float z1[2] = {}, z2[2] = {};
    void set(bool highPass, float cutoff, float q, int rate);
    void run(std::span<float> stereo);
};

// The low- and high-pass filters differ only in which side of the cut-off they keep.
template <bool HighPass>
class PassFilter : public AudioFilter {
public:
    float cutoffFrequency = 5000;  // Hz
    float resonanceQ = 1;          // 1 is flat; more rings at the cut-off
    void process(std::span<float> stereo, int rate) override {
        biquad_.set(HighPass, cutoffFrequency, resonanceQ, rate);
        biquad_.run(stereo);
    }

protected:
    void reset() override { biquad_ = {}; }

private:
    Biquad biquad_;
};

class AudioLowPassFilter : public PassFilter<false> {
public:
    template <class V> void fields(V& v) {
        v("cutoffFrequency", cutoffFrequency);
        v("lowpassResonanceQ", resonanceQ);
    }
};

class AudioHighPassFilter : public PassFilter<true> {
public:
    template <class V> void fields(V& v) {
        v("cutoffFrequency", cutoffFrequency);
        v("highpassResonanceQ", resonanceQ);
    }
};

// Three copies of the sound, each delayed by a slowly swinging amount, over the dry sound.
class AudioChorusFilter : public AudioFilter {
public:
    float dryMix = 0.5f;
    float wetMix1 = 0.5f, wetMix2 = 0.5f, wetMix3 = 0.5f;
    float delay = 40;     // ms
    float rate = 0.8f;    // Hz of the swing
    float depth = 0.03f;  // 0 … 1 of the delay
    template <class V> void fields(V& v) {
        v("dryMix", dryMix);
        v("wetMix1", wetMix1);
        v("wetMix2", wetMix2);
        v("wetMix3", wetMix3);
        v("delay", delay);
        v("rate", rate);
        v("depth", depth);
    }
    void process(std::span<float> stereo, int rate) override;
    double tailSeconds() const override;

protected:
    void reset() override;

private:
    std::vector<float> line_;  // stereo ring
    size_t write_ = 0;
    double phase_ = 0;
};

// Repeats of the sound `delay` ms apart, each `decayRatio` as loud as the one before.
class AudioEchoFilter : public AudioFilter {
public:
    float delay = 500;  // ms
    float decayRatio = 0.5f;
    float wetMix = 1;
    float dryMix = 1;
    template <class V> void fields(V& v) {
        v("delay", delay);
        v("decayRatio", decayRatio);
        v("wetMix", wetMix);
        v("dryMix", dryMix);
    }
    void process(std::span<float> stereo, int rate) override;
    double tailSeconds() const override;

protected:
    void reset() override;

private:
    std::vector<float> line_;  // stereo ring of one delay
    size_t at_ = 0;
};

// Soft clipping; 0 leaves the sound clean, 1 squares it off.
class AudioDistortionFilter : public AudioFilter {
public:
    float distortionLevel = 0.5f;
    template <class V> void fields(V& v) { v("distortionLevel", distortionLevel); }
    void process(std::span<float> stereo, int rate) override;

protected:
    void reset() override {}
};

// A room: levels in millibels (0 is full, -10000 silent), as sound designers give them.
class AudioReverbFilter : public AudioFilter {
public:
    float dryLevel = 0;
    float room = 0;
    float reverbLevel = 0;
    float decayTime = 1;        // s for the tail to fall by 60 dB
    float decayHFRatio = 0.5f;  // how much longer highs ring than lows (below 1: shorter)
    template <class V> void fields(V& v) {
        v("dryLevel", dryLevel);
        v("room", room);
        v("reverbLevel", reverbLevel);
        v("decayTime", decayTime);
        v("decayHFRatio", decayHFRatio);
    }
    void process(std::span<float> stereo, int rate) override;
    double tailSeconds() const override;

protected:
    void reset() override;

private:
    struct Line {
        std::vector<float> buf;
        size_t at = 0;
        float store = 0;  // a comb's damping memory
    };
    // Per channel: parallel combs, then all-passes in series.
    std::array<std::array<Line, 4>, 2> combs_;
    std::array<std::array<Line, 2>, 2> allpasses_;
    int rate_ = 0;
};

}  // namespace vx
