#pragma once
// A plain pause for levels that bind it to buttons of their own: the level's sounds
// and time stop, and the restart button cannot be pressed meanwhile.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"

namespace vx {

class UnOrPause : public Component {
public:
    void Start() override;
    void Pause();
    void Resume();

    template <class V> void fields(V& v) {
        v.method("Pause", &UnOrPause::Pause);
        v.method("Resume", &UnOrPause::Resume);
    }

private:
    void restartUsable(bool on);
    std::vector<Ref<AudioSource>> audious_;
    Ref<GameObject> restart_;
};

}  // namespace vx
