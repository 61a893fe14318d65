#pragma once
// Debug: the level names of the build list, one per line.
#include "engine/core/engine.h"

namespace vx {

class Text;

class CountLevels : public Component {
public:
    Ref<Text> txt;
    template <class V> void fields(V& v) { v("txt", txt); }
    void Start() override;
};

}  // namespace vx
