#pragma once
// The one-eyed statue: its eye follows the player's facing, and a player who reaches
// it without ever looking left earns the achievement.
#include "engine/core/engine.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

class Cyclops : public Component {
public:
    void Awake() override;
    float EyeDirection() const { return _eyeDirection; }
    void setEyeDirection(float v);
    bool achievement() const { return _achievement; }
    void OnTriggerEnter2D(Collider2D& other) override;

    template <class V> void fields(V& v) { v("_eyeRenderer", _eyeRenderer); }

protected:
    bool _achievement = true;
    float _eyeDirection = 1;
    Ref<SpriteRenderer> _eyeRenderer;
};

}  // namespace vx
