#pragma once
#include "engine/core/engine.h"

namespace vx {

// A level without music: the music player and the snowfall go, for the rest of the run.
class DeleteMusic : public Component {
public:
    void Awake() override;

private:
    Ref<GameObject> music, snow;
};

}  // namespace vx
