#pragma once
// The software mixer: voices resampled, gained and panned into a stereo float block.
// Doing it ourselves makes every source's sound (pitch, reverse, filters) the same
// on every backend, and lets a test hear exactly what a player would.
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/clip.h"

namespace vx {

// One sound playing from a clip.
struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;  // in clip frames, fractional while resampling
    float gain = 1;
    bool loop = false;
    bool active = false;
};

// Reworks a stereo block in place (the filters).
class AudioEffect {
public:
    virtual ~AudioEffect() = default;
    virtual void process(std::span<float> stereo, int rate) = 0;
    // How long it goes on sounding once its input falls silent.
    virtual double tailSeconds() const { return 0; }
};

// How a source sounds for one block.
struct SourceMix {
    float pitch = 1;              // negative plays backwards, 0 holds still and silent
    float gainLeft = 1, gainRight = 1;  // volume, pan, distance and mute folded in
};

// Left and right gains of a balance control: -1 is only left, 1 only right, 0 both at full.
inline void panGains(float pan, float& left, float& right) {
    left = pan > 0 ? 1 - pan : 1;
    right = pan < 0 ? 1 + pan : 1;
}

// Advances `v` by as many output frames as `out` holds (interleaved stereo at `rate`),
// adding its sound times the gains. Backwards from position 0 starts at the clip's end.
// The voice ends (active false, position 0) on running off either end, unless it loops.
void mixVoice(Voice& v, float pitch, float gainLeft, float gainRight, std::span<float> out, int rate);

// A source's voices through its effects, added into `out`. `bus` is scratch space.
void mixSource(std::span<Voice> voices, const SourceMix& mix, std::span<AudioEffect* const> effects,
               std::span<float> out, std::vector<float>& bus, int rate);

}  // namespace vx
