#pragma once
// An arrow of the older dance: a random look of its kind list, sliding from left
// to right across the dance's mat at a fixed pace per physics step.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

class DanceArrow : public Component {
public:
    static constexpr float kStart = -4, kEnd = 4, kStep = 0.03f, kHeight = 1;

    std::vector<Asset<Sprite>> Type;  // one look per arrow kind
    int Num = 0;                       // the kind shown
    float x = kStart;                  // along the mat, from its centre
    Vec3 origin{0};                    // the mat's centre; the dance sets it

    template <class V> void fields(V& v) { v("Type", Type); }

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace vx
