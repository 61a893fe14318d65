#pragma once
// A digit the player changes by jumping on it.
#include "engine/core/engine.h"

namespace vx {

class JumpOnNum : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    bool Used = false;
};

}  // namespace vx
