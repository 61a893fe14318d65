#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

// A sound that follows the player's saved "volume", scaled by its own share of it.
class SoundEffect : public Component {
public:
    float _localVolume = 1;

    template <class V> void fields(V& v) { v("_localVolume", _localVolume); }

    void Awake() override;
    void Start() override;

private:
    Ref<AudioSource> _source;
};

}  // namespace vx
