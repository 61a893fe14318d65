#pragma once
// Removes whatever of the given tag runs into it.
#include "engine/core/engine.h"

namespace vx {

class DestroyOther : public Component {
public:
    std::string _tag;
    template <class V> void fields(V& v) { v("_tag", _tag); }
    void OnCollisionEnter2D(const Collision2D& c) override;
};

}  // namespace vx
