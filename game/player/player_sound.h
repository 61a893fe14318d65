#pragma once
// The player's sounds, played once each on the player's own source.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class PlayerSound : public Component {
public:
    void PlaySound(const Asset<AudioClip>& clip);
    const Asset<AudioClip>& jumpSound() const { return _jumpSound; }
    // One of the step sounds, at random: for the walk animation's footfalls.
    void PlayStep();

    template <class V> void fields(V& v) {
        v("_jumpSound", _jumpSound);
        v("_stepSounds", _stepSounds);
        v("_source", _source);
        v.method("PlayStep", &PlayerSound::PlayStep);
    }

protected:
    Asset<AudioClip> _jumpSound;
    std::vector<Asset<AudioClip>> _stepSounds;
    Ref<AudioSource> _source;
};

}  // namespace vx
