#pragma once
// One colour property of a material from one saved theme colour.
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "game/settings/theme_colors.h"

namespace vx {

class MatLoad : public Component {
public:
    Asset<Material> target;
    ColName col = ColName::NewColor;
    ColType coltype = ColType::Col1;
    template <class V> void fields(V& v) {
        v("target", target);
        v("col", col);
        v("coltype", coltype);
    }
    void Awake() override;
};

}  // namespace vx
