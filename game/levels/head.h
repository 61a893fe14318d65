#pragma once
// A head that chases the pointer until it strikes the ground, then drops.
#include "engine/core/engine.h"

namespace vx {

class Camera;
class Sprite;

class Head : public Component {
public:
    Ref<Camera> cam;
    float transitionSpeed = 1;
    Asset<Sprite> deathSprite;
    template <class V> void fields(V& v) {
        v("cam", cam);
        v("transitionSpeed", transitionSpeed);
        v("deathSprite", deathSprite);
    }
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    bool _move = true;
};

}  // namespace vx
