#include "engine/audio/filters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/io/register.h"

namespace vx {
namespace {

float millibels(float mB) { return std::pow(10.f, std::clamp(mB, -10000.f, 2000.f) / 2000.f); }

// Reads a stereo ring `back` frames (fractional) behind the write position.
float tap(const std::vector<float>& ring, size_t write, double back, int channel) {
    const size_t frames = ring.size() / 2;
    double at = (double)write - back;
    while (at < 0) at += (double)frames;
    const size_t i0 = (size_t)at % frames, i1 = (i0 + 1) % frames;
    const float f = (float)(at - std::floor(at));
    return ring[2 * i0 + channel] + (ring[2 * i1 + channel] - ring[2 * i0 + channel]) * f;
}

}  // namespace

// Coefficients after the well-known audio-EQ cookbook; the two kinds differ in sign only.
void Biquad::set(bool highPass, float cutoff, float q, int rate) {
    const float w = 2 * std::numbers::pi_v<float> * std::clamp(cutoff, 10.f, 0.45f * rate) / rate;
    const float alpha = std::sin(w) / (2 * std::max(q, 0.1f)), c = std::cos(w), a0 = 1 + alpha;
    const float sign = highPass ? -1.f : 1.f;
    b0 = (1 - sign * c) / 2 / a0;
    b1 = sign * (1 - sign * c) / a0;
    b2 = b0;
    a1 = -2 * c / a0;
    a2 = (1 - alpha) / a0;
}

void Biquad::run(std::span<float> stereo) {
    // Locals, so the state stays in registers rather than being reread past every store.
    const float c0 = b0, c1 = b1, c2 = b2, d1 = a1, d2 = a2;
    for (int ch = 0; ch < 2; ++ch) {
        float s1 = z1[ch], s2 = z2[ch];
        for (size_t k = ch; k < stereo.size(); k += 2) {
            const float x = stereo[k], y = c0 * x + s1;
            s1 = c1 * x - d1 * y + s2;
            s2 = c2 * x - d2 * y;
            stereo[k] = y;
        }
        z1[ch] = s1;
        z2[ch] = s2;
    }
}

void AudioChorusFilter::reset() {
    line_.clear();
    write_ = 0;
    phase_ = 0;
}

double AudioChorusFilter::tailSeconds() const {
    return std::clamp(delay, 0.1f, 100.f) * (1 + std::clamp(depth, 0.f, 1.f)) * 1e-3;
}

void AudioChorusFilter::process(std::span<float> stereo, int sampleRate) {
    const double base = std::clamp(delay, 0.1f, 100.f) * 1e-3 * sampleRate;
    const double swing = base * std::clamp(depth, 0.f, 1.f);
    const size_t frames = (size_t)(base + swing) + 2;
    if (line_.size() < frames * 2) {
        line_.assign(frames * 2, 0.f);
        write_ = 0;
    }
    const float wet[3] = {wetMix1, wetMix2, wetMix3};
    const double step = 2 * std::numbers::pi * std::clamp(rate, 0.f, 20.f) / sampleRate;
    const size_t ringFrames = line_.size() / 2;
    for (size_t k = 0; k + 1 < stereo.size(); k += 2) {
        line_[2 * write_] = stereo[k];
        line_[2 * write_ + 1] = stereo[k + 1];
        for (int ch = 0; ch < 2; ++ch) {
            float out = stereo[k + ch] * dryMix;
            for (int t = 0; t < 3; ++t) {
                // The taps swing a third of a turn apart, and the right side half a turn off the left.
                const double back = base + swing * std::sin(phase_ + t * 2 * std::numbers::pi / 3 + ch * std::numbers::pi);
                out += wet[t] * tap(line_, write_, back, ch);
            }
            stereo[k + ch] = out;
        }
        write_ = (write_ + 1) % ringFrames;
        phase_ = std::fmod(phase_ + step, 2 * std::numbers::pi);
    }
}

void AudioEchoFilter::reset() {
    line_.clear();
    at_ = 0;
}

double AudioEchoFilter::tailSeconds() const {
    // Repeats until they are 60 dB down; one that never fades is heard out for ten seconds.
    const double d = std::clamp(delay, 10.f, 5000.f) * 1e-3, r = std::clamp(decayRatio, 0.f, 1.f);
    const double repeats = r <= 0 ? 1 : r >= 1 ? 1e9 : 1 + std::ceil(std::log(1e-3) / std::log(r));
    return std::min(d * repeats, 10.0);
}

void AudioEchoFilter::process(std::span<float> stereo, int sampleRate) {
    const size_t frames = std::max<size_t>(1, (size_t)(std::clamp(delay, 10.f, 5000.f) * 1e-3f * sampleRate));
    if (line_.size() != frames * 2) {
        line_.assign(frames * 2, 0.f);
        at_ = 0;
    }
    const float decay = std::clamp(decayRatio, 0.f, 1.f);
    for (size_t k = 0; k + 1 < stereo.size(); k += 2) {
        for (int ch = 0; ch < 2; ++ch) {
            const float x = stereo[k + ch], echo = line_[2 * at_ + ch];
            line_[2 * at_ + ch] = x + echo * decay;
            stereo[k + ch] = x * dryMix + echo * wetMix;
        }
        at_ = (at_ + 1) % frames;
    }
}

void AudioDistortionFilter::process(std::span<float> stereo, int) {
    const float level = std::clamp(distortionLevel, 0.f, 0.99f);
    const float k = 2 * level / (1 - level);
    for (float& s : stereo) s = (1 + k) * s / (1 + k * std::fabs(s));
}

void AudioReverbFilter::reset() { rate_ = 0; }

double AudioReverbFilter::tailSeconds() const { return std::max(decayTime, 0.1f) + 0.05; }

void AudioReverbFilter::process(std::span<float> stereo, int sampleRate) {
    // Comb and all-pass lengths of the classic Schroeder–Moorer room, tuned at 44.1 kHz;
    // the right side is a little longer so the two sides do not ring alike.
    static constexpr int kComb[4] = {1116, 1277, 1422, 1557}, kAllpass[2] = {556, 341}, kSpread = 23;
    if (rate_ != sampleRate) {
        rate_ = sampleRate;
        const double scale = sampleRate / 44100.0;
        for (int ch = 0; ch < 2; ++ch) {
            for (int i = 0; i < 4; ++i) combs_[ch][i] = Line{std::vector<float>((size_t)((kComb[i] + ch * kSpread) * scale) + 1)};
            for (int i = 0; i < 2; ++i)
                allpasses_[ch][i] = Line{std::vector<float>((size_t)((kAllpass[i] + ch * kSpread) * scale) + 1)};
        }
    }
    // At 0 mB a held sound's room comes out at about half its level.
    const float dry = millibels(dryLevel), wet = millibels(room + reverbLevel) * 0.1f;
    const float decay = std::max(decayTime, 0.1f), damp = std::clamp(1 - decayHFRatio, 0.f, 0.9f);
    float feedback[2][4];
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 4; ++i)  // each pass round a comb falls by its share of 60 dB over `decay`
            feedback[ch][i] = std::pow(10.f, -3.f * (float)combs_[ch][i].buf.size() / (decay * sampleRate));
    for (size_t k = 0; k + 1 < stereo.size(); k += 2) {
        const float in = (stereo[k] + stereo[k + 1]) * 0.5f;
        for (int ch = 0; ch < 2; ++ch) {
            float out = 0;
            for (int i = 0; i < 4; ++i) {
                Line& c = combs_[ch][i];
                const float y = c.buf[c.at];
                c.store = y * (1 - damp) + c.store * damp;
                c.buf[c.at] = in + c.store * feedback[ch][i];
                c.at = (c.at + 1) % c.buf.size();
                out += y;
            }
            for (Line& a : allpasses_[ch]) {
                const float b = a.buf[a.at];
                a.buf[a.at] = out + b * 0.5f;
                a.at = (a.at + 1) % a.buf.size();
                out = b - out;
            }
            stereo[k + ch] = stereo[k + ch] * dry + out * wet;
        }
    }
}

VX_COMPONENT(AudioLowPassFilter)
VX_COMPONENT(AudioHighPassFilter)
VX_COMPONENT(AudioChorusFilter)
VX_COMPONENT(AudioEchoFilter)
VX_COMPONENT(AudioDistortionFilter)
VX_COMPONENT(AudioReverbFilter)

}  // namespace vx
