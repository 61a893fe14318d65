#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

template <int Channels>
void resample(Voice& v, const float* d, double step, float gl, float gr, std::span<float> out) {
    const int n = v.clip->samples();
    double pos = v.position;
    const size_t frames = out.size() / 2;
    for (size_t k = 0; k < frames; ++k) {
        const int i0 = (int)pos;
        const float f = (float)(pos - i0);
        // Past the last frame a loop reads its first; a one-off holds its last.
        const int i1 = i0 + 1 < n ? i0 + 1 : (v.loop ? 0 : i0);
        if constexpr (Channels == 1) {
            const float s = d[i0] + (d[i1] - d[i0]) * f;
            out[2 * k] += s * gl;
            out[2 * k + 1] += s * gr;
        } else {
            const float l = d[2 * i0] + (d[2 * i1] - d[2 * i0]) * f;
            const float r = d[2 * i0 + 1] + (d[2 * i1 + 1] - d[2 * i0 + 1]) * f;
            out[2 * k] += l * gl;
            out[2 * k + 1] += r * gr;
        }
        pos += step;
        if (pos >= n || pos < 0) {
            if (!v.loop) {
                v.active = false;
                v.position = 0;
                return;
            }
            pos = std::fmod(pos, (double)n);
            if (pos < 0) pos += n;
        }
    }
    v.position = pos;
}

}  // namespace

void mixVoice(Voice& v, float pitch, float gainLeft, float gainRight, std::span<float> out, int rate) {
    if (!v.active || !v.clip || v.clip->samples() == 0) {
        v.active = false;
        return;
    }
    if (pitch == 0) return;
    const double step = (double)pitch * v.clip->frequency() / rate;
    const double end = std::nextafter((double)v.clip->samples(), 0.0);
    // A seek may have left the position anywhere; the clip's frames are the range.
    v.position = pitch < 0 && v.position <= 0 ? end : std::clamp(v.position, 0.0, end);
    const float gl = gainLeft * v.gain, gr = gainRight * v.gain;
    // Forward play reads as far as this call's last step (and its neighbour); played
    // backwards the clip is read from its end.
    const double reach = pitch > 0 ? v.position + step * (double)(out.size() / 2) + 1 : end;
    const float* d = v.clip->decodedThrough((int)std::min(reach, end));
    if (v.clip->channels() == 1)
        resample<1>(v, d, step, gl, gr, out);
    else
        resample<2>(v, d, step, gl, gr, out);
}

void mixSource(std::span<Voice> voices, const SourceMix& mix, std::span<AudioEffect* const> effects,
               std::span<float> out, std::vector<float>& bus, int rate) {
    if (effects.empty()) {
        for (auto& v : voices) mixVoice(v, mix.pitch, mix.gainLeft, mix.gainRight, out, rate);
        return;
    }
    // Filters hear the source before its pan and distance, as on a real channel strip.
    bus.assign(out.size(), 0.f);
    for (auto& v : voices) mixVoice(v, mix.pitch, 1, 1, bus, rate);
    for (auto* e : effects) e->process(bus, rate);
    for (size_t k = 0; k + 1 < out.size(); k += 2) {
        out[k] += bus[k] * mix.gainLeft;
        out[k + 1] += bus[k + 1] * mix.gainRight;
    }
}

}  // namespace vx
