#pragma once
// On a level's main camera: draws the picture at the stored render resolution
// through the camera's low-resolution effect while it is below 1920 wide.
#include "engine/core/engine.h"

namespace vx {

class LowResolutionEffect;

class QualitySet : public Component {
public:
    bool Realtime = false;  // follow the stored size every frame (the settings menu)

    template <class V> void fields(V& v) { v("Realtime", Realtime); }
    void Start() override;
    void Update() override;

    // The stored render size, mended in the store first when it is absent (1920 x
    // 1080) or not a size at all (a log line, then the same); never below 16 x 9.
    static void storedSize(int& w, int& h);

private:
    void follow(int w, int h);
    Ref<LowResolutionEffect> effect;
};

}  // namespace vx
