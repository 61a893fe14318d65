#pragma once
// Particles drawn in the first theme colour.
#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace vx {

class ParticlesMaterial : public Component {
public:
    Asset<Material> target;
    template <class V> void fields(V& v) { v("target", target); }
    void Start() override;
};

}  // namespace vx
