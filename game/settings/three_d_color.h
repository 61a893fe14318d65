#pragma once
// The theme on a 3D scene's materials, inverted: the second colour lights the
// solid parts and the first fills the rest.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace vx {

class ThreeDColor : public Component {
public:
    std::vector<Asset<Material>> mats;
    Asset<Material> another;
    template <class V> void fields(V& v) {
        v("mats", mats);
        v("another", another);
    }
    void Awake() override;
};

}  // namespace vx
