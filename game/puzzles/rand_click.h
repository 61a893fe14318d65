#pragma once
// One digit slot of the hidden-cell lock: each click counts it up, 9 wrapping to 0.
#include "engine/core/engine.h"
#include "engine/ui/text.h"

namespace vx {

class ReRandom;

class RandClick : public Component {
public:
    int x = 0;

    void Start() override;
    void Click();

    template <class V> void fields(V& v) { v.method("Click", &RandClick::Click); }

private:
    Ref<Text> txt;
    Ref<ReRandom> main;  // gone once the lock is solved
};

}  // namespace vx
