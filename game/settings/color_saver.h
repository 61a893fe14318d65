#pragma once
// Paints the saved theme into `shdr` and every loaded material at start; a theme
// whose two colours look the same is shown as white on black instead.
#include "engine/core/engine.h"
#include "engine/render/material.h"

namespace vx {

class ColorSaver : public Component {
public:
    Asset<Material> shdr;
    template <class V> void fields(V& v) { v("shdr", shdr); }
    void Start() override;
};

}  // namespace vx
