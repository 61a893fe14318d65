#pragma once
#include "engine/core/engine.h"

namespace vx {

// Loads a scene after a number of frames: splash screens, and the proof that the loop runs.
class LoadSceneAfter : public Component {
public:
    std::string scene;
    int frames = 60;
    template <class V> void fields(V& v) {
        v("scene", scene);
        v("frames", frames);
    }
    void Update() override;

private:
    int seen_ = 0;
};

}  // namespace vx
