#pragma once
// The body of a steered box: it lands on the first thing it touches and becomes a
// brick of the pile.
#include "engine/core/engine.h"

namespace vx {

class DisableMove : public Component {
public:
    void Start() override;
    void OnCollisionStay2D(const Collision2D& c) override;
    void OnCollisionEnter2D(const Collision2D& c) override { OnCollisionStay2D(c); }

private:
    void land(const GameObject& other);
};

}  // namespace vx
