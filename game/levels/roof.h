#pragma once
// A falling piece that settles, silent and harmless, once it lands.
#include "engine/core/engine.h"

namespace vx {

class Roof : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace vx
