#pragma once
// The level's sounds at the player's "sound" volume, paused and resumed together
// (the music player is not one of them).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class SetSoundOnLevel : public Component {
public:
    std::vector<Ref<AudioSource>> bonus;  // sources the scene search does not find

    void Start() override;
    // Only the sources there at start: one-shots made later play on.
    void Pause();
    void UnPause();

    template <class V> void fields(V& v) {
        v("bonus", bonus);
        v.method("Pause", &SetSoundOnLevel::Pause);
        v.method("UnPause", &SetSoundOnLevel::UnPause);
    }

private:
    template <class F> void eachLevelSource(F f);
    std::vector<Ref<AudioSource>> sources_;
};

// Every audio source of the scene that is not the music player's.
std::vector<Ref<AudioSource>> levelSources();

}  // namespace vx
