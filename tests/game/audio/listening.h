#pragma once
// Listening to a recording of the game: how loud it is, where it falls silent, and
// whether it follows one track without a jump (a restart or a lost stretch would
// break the alignment). Serves the loopback recording and a file written by the
// sound system's wave writer alike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/clip.h"

namespace vx::test {

// One channel of what was heard.
struct Heard {
    std::vector<float> samples;
    int rate = 44100;
    double seconds() const { return (double)samples.size() / rate; }
};

// The left channel of interleaved stereo.
inline Heard leftOf(const std::vector<float>& stereo, int rate) {
    Heard h;
    h.rate = rate;
    for (size_t i = 0; i < stereo.size(); i += 2) h.samples.push_back(stereo[i]);
    return h;
}

// A PCM-16 or float WAV file, its first channel; nullopt when it is neither.
inline std::optional<Heard> readWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return std::nullopt;
    int format = 0, channels = 0, bits = 0;
    Heard h;
    for (size_t at = 12; at + 8 <= b.size();) {
        const size_t size = u32(at + 4), body = at + 8;
        // The wave writer leaves the data size open while it runs: read to the end.
        const size_t end = std::min(b.size(), size == 0 || size == 0xffffffff ? b.size() : body + size);
        if (!std::memcmp(&b[at], "fmt ", 4) && size >= 16) {
            format = (int)u16(body);
            channels = (int)u16(body + 2);
            h.rate = (int)u32(body + 4);
            bits = (int)u16(body + 14);
            if (format == 0xfffe && size >= 26) format = (int)u16(body + 24);  // the extensible form's sub-format
        } else if (!std::memcmp(&b[at], "data", 4) && channels > 0) {
            const size_t frame = (size_t)channels * bits / 8;
            for (size_t i = body; i + frame <= end; i += frame) {
                if (format == 1 && bits == 16) h.samples.push_back((float)(int16_t)u16(i) / 32768.f);
                else if (format == 3 && bits == 32) {
                    float f;
                    std::memcpy(&f, &b[i], 4);
                    h.samples.push_back(f);
                } else {
                    return std::nullopt;
                }
            }
            return h;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

inline double rmsOf(const Heard& h, double t0, double t1) {
    const size_t a = (size_t)std::max(0.0, t0 * h.rate), b = std::min(h.samples.size(), (size_t)(t1 * h.rate));
    double sum = 0;
    for (size_t i = a; i < b; ++i) sum += (double)h.samples[i] * h.samples[i];
    return b > a ? std::sqrt(sum / (double)(b - a)) : 0;
}
inline double dB(double rms) { return 20 * std::log10(std::max(rms, 1e-9)); }

// Where the first 10 ms above -60 dBFS begin.
inline double onset(const Heard& h) {
    for (double t = 0; t + 0.01 <= h.seconds(); t += 0.01)
        if (rmsOf(h, t, t + 0.01) > 1e-3) return t;
    return h.seconds();
}

// Where the last 10 ms above -60 dBFS end: past it a recording only holds the
// silence of a program that has stopped.
inline double lastSound(const Heard& h) {
    for (double t = std::floor(h.seconds() * 100) / 100 - 0.01; t > 0; t -= 0.01)
        if (rmsOf(h, t, t + 0.01) > 1e-3) return t + 0.01;
    return 0;
}

// The longest run of 10 ms stretches below -60 dBFS between t0 and t1, in seconds.
inline double longestSilence(const Heard& h, double t0, double t1) {
    double longest = 0, run = 0;
    for (double t = t0; t + 0.01 <= t1; t += 0.01) {
        run = rmsOf(h, t, t + 0.01) < 1e-3 ? run + 0.01 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The quietest 50 ms stretch between t0 and t1, in dBFS.
inline double quietest(const Heard& h, double t0, double t1) {
    double q = 0;
    for (double t = t0; t + 0.05 <= t1; t += 0.05) q = std::min(q, dB(rmsOf(h, t, t + 0.05)));
    return q;
}

// How closely the recording follows `clip` played straight on from where it is at t0,
// tested every quarter second. Where a window does not match its expected place (a
// restart, or a stretch lost or inserted), the best match within 50 ms gives the shift.
struct Following {
    double clipAtStart = 0;      // seconds into the clip at t0
    double trackEnds = 0;        // when the clip, played straight on, ends in the recording
    double worstCorrelation = 1; // the weakest window at its expected place
    double worstShiftMs = 0;     // the largest shift found where a window did not match
    int windows = 0;
};

inline Following follow(const Heard& h, const AudioClip& clip, double t0, double t1) {
    const int n = 4096;  // clip frames per window
    const int ch = clip.channels();
    std::vector<double> c(clip.samples()), energy(clip.samples() + 1, 0);
    for (int i = 0; i < clip.samples(); ++i) {
        c[i] = clip.data()[(size_t)i * ch];
        energy[i + 1] = energy[i] + c[i] * c[i];
    }
    const double ratio = (double)h.rate / clip.frequency();
    // The recording's samples that fall on the clip's own frames: `phase` picks which
    // of each `ratio` of them, found once from the first window.
    std::vector<double> w(n);
    double e = 0;
    int phase = 0;
    auto window = [&](long frame) {  // from the recording's time of clip frame `frame`
        e = 0;
        const double base = (double)frame * ratio + phase;
        for (int k = 0; k < n; ++k) {
            const size_t i = std::min(h.samples.size() - 1, (size_t)std::lround(base + k * ratio));
            w[k] = h.samples[i];
            e += w[k] * w[k];
        }
    };
    auto correlation = [&](int o) {
        double dot = 0;
        for (int k = 0; k < n; ++k) dot += w[k] * c[o + k];
        const double norm = std::sqrt(e * (energy[o + n] - energy[o]));
        return norm > 0 ? dot / norm : 0;
    };
    auto best = [&](int lo, int hi) {
        int at = lo;
        double top = -2;
        for (int o = std::max(lo, 0); o < std::min(hi, clip.samples() - n); ++o)
            if (double r = correlation(o); r > top) top = r, at = o;
        return at;
    };
    Following f;
    const long first = std::lround(t0 * clip.frequency()), last = std::lround(t1 * clip.frequency()) - n;
    int start = 0, bestPhase = 0;
    double top = -2;
    for (phase = 0; phase < std::max(1, (int)std::lround(ratio)); ++phase) {
        window(first);
        const int at = best(0, clip.samples());
        if (const double r = correlation(at); r > top) top = r, start = at, bestPhase = phase;
    }
    phase = bestPhase;
    f.clipAtStart = (double)start / clip.frequency();
    f.trackEnds = t0 - f.clipAtStart + clip.length();
    const int slack = clip.frequency() / 20;
    for (long frame = first; frame <= last; frame += clip.frequency() / 4) {
        const int expected = start + (int)(frame - first);
        // Short of the track's last half second, where the steep end of its fade-out
        // within one window would weaken any match.
        if (expected + n >= clip.samples() - clip.frequency() / 2) break;
        window(frame);
        const double r = correlation(expected);
        f.worstCorrelation = std::min(f.worstCorrelation, r);
        if (r < 0.9)
            f.worstShiftMs = std::max(f.worstShiftMs, 1000.0 * std::abs(best(expected - slack, expected + slack) - expected) /
                                                          clip.frequency());
        ++f.windows;
    }
    return f;
}

}  // namespace vx::test
