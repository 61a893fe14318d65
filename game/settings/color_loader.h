#pragma once
// Applies the theme to what its object is: a camera (its background, and every
// text of the scene), a text or an image (the colour `col` of `target`), or a
// sprite (drawn with `target`).
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "game/settings/theme_colors.h"

namespace vx {

class Text;

class ColorLoader : public Component {
public:
    std::vector<Ref<Text>> bonustext;
    Asset<Material> target;
    bool Realtime = false;  // follow `target` every frame
    ColName col = ColName::NewColor;

    template <class V> void fields(V& v) {
        v("bonustext", bonustext);
        v("target", target);
        v("Realtime", Realtime);
        v("col", col);
    }

    enum class Kind { Camera, Text, Sprite, Image, None };
    void Awake() override;
    void Update() override;
    Kind kind() const { return kind_; }

private:
    void paintScene();
    Kind kind_ = Kind::None;
};

}  // namespace vx
