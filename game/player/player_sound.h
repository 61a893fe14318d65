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
    // One of the step sounds, at random.
    void PlayStep();
    // Called each frame by the movement: while walking on the ground a step sounds
    // every `_stepInterval` seconds, the first half an interval after setting off.
    void Walk(bool walking);

    template <class V> void fields(V& v) {
        v("_jumpSound", _jumpSound);
        v("_stepSounds", _stepSounds);
        v("_source", _source);
        v("_stepInterval", _stepInterval);
        v.method("PlayStep", &PlayerSound::PlayStep);
    }

protected:
    Asset<AudioClip> _jumpSound;
    std::vector<Asset<AudioClip>> _stepSounds;
    Ref<AudioSource> _source;
    float _stepInterval = 0.25f;  // the walk cycle's footfalls
    float _stepTimer = 0;
};

}  // namespace vx
