#pragma once
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/engine.h"

namespace vx {

// Each time it is enabled, one of `Sounds` at random on its object's audio source;
// with `Once`, only the first time.
class PlayRandom : public Component {
public:
    std::vector<Asset<AudioClip>> Sounds;
    bool Once = false;

    template <class V> void fields(V& v) {
        v("Sounds", Sounds);
        v("Once", Once);
    }

    void OnEnable() override;
};

}  // namespace vx
