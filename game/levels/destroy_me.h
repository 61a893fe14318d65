#pragma once
// Goes on touching something tagged `_tag`; on the player that is a restart.
#include <string>

#include "engine/core/engine.h"

namespace vx {

struct Collision2D;

class DestroyMe : public Component {
public:
    std::string _tag;

    void OnCollisionEnter2D(const Collision2D& c) override;

    template <class V> void fields(V& v) { v("_tag", _tag); }
};

}  // namespace vx
