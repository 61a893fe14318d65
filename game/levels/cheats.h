#pragma once
// Debug buttons: the scene after or before the loaded one in the build list.
#include "engine/core/engine.h"

namespace vx {

class Cheats : public Component {
public:
    template <class V> void fields(V& v) {
        v.method("Next", &Cheats::Next);
        v.method("Previous", &Cheats::Previous);
    }
    void Next();
    void Previous();

private:
    void step(int by);
};

}  // namespace vx
