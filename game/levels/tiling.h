#pragma once
// A tiled sprite that grows from its start size to its end size, over and over.
#include "engine/core/engine.h"

namespace vx {

class SpriteRenderer;

class Tiling : public Component {
public:
    float Speed = 0;  // units per frame at 60 frames a second, both ways
    float StartPosX = 1, StartPosY = 1, EndPosX = 1, EndPosY = 1;
    template <class V> void fields(V& v) {
        v("Speed", Speed);
        v("StartPosX", StartPosX);
        v("StartPosY", StartPosY);
        v("EndPosX", EndPosX);
        v("EndPosY", EndPosY);
    }
    void Start() override;
    void Update() override;

private:
    Ref<SpriteRenderer> sprite;
};

}  // namespace vx
