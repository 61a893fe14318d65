#pragma once
// A trigger that starts the level again without counting a death.
#include "engine/core/engine.h"

namespace vx {

class Collider2D;

class Restarter : public Component {
public:
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace vx
