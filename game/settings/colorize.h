#pragma once
// On a camera: the bloom and arcade looks the settings switched on.
#include "engine/core/engine.h"

namespace vx {

class Colorize : public Component {
public:
    template <class V> void fields(V&) {}
    void Awake() override;
    // Bloom exactly when the flag "Bloom" is set; the arcade look (the old-TV
    // effect) exactly when "Arcade" is.
    static void applyLooks(GameObject* g);
};

}  // namespace vx
