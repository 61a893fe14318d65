#pragma once
// A platform the player rides: while they touch, the player is its child.
#include "engine/core/engine.h"

namespace vx {

class Attach : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnCollisionStay2D(const Collision2D& c) override;
    void OnCollisionExit2D(const Collision2D& c) override;
    // A platform that goes away must not take its rider with it.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void letGo();
};

}  // namespace vx
