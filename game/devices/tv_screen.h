#pragma once
// A terminal's screen: the pictures it can show, for the machines that draw on it.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace vx {

class TVScreen : public Component {
public:
    std::vector<Asset<Sprite>> channels;
    template <class V> void fields(V& v) { v("channels", channels); }
};

}  // namespace vx
