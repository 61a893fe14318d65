#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

// A knock on every solid hit by anything but the player: never the same clip twice
// in a row, and with `Pitcher` a little higher or lower each time.
class HitSound : public Component {
public:
    std::vector<Asset<AudioClip>> Sounds;
    bool Pitcher = false;
    bool _destroyAfterSound = false;  // one knock, then this component goes

    template <class V> void fields(V& v) {
        v("Sounds", Sounds);
        v("Pitcher", Pitcher);
        v("_destroyAfterSound", _destroyAfterSound);
    }

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    int prev = 0;
    int r = 0;
    Ref<AudioSource> _source;
};

}  // namespace vx
