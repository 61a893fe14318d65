#pragma once
#include "engine/core/engine.h"

namespace vx {

// Clears one flag as its scene opens.
class CleanSave : public Component {
public:
    std::string key;
    template <class V> void fields(V& v) { v("key", key); }
    void Awake() override;
};

}  // namespace vx
