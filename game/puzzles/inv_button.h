#pragma once
// An arrow in one of eight states (three sprites, each turned by a signed scale).
// `alt` is the state that points the opposite way. A clickable button starts on a
// random state; a display button on state 1, until its lock sets it.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"

namespace vx {

class InvButton : public Component {
public:
    static constexpr int kStates = 8;
    int spr = 0;
    int alt = 0;

    void Awake() override;
    // The next state, 7 wrapping to 0.
    void Click();
    // Shows state s at once.
    void Set(int s);

    template <class V> void fields(V& v) {
        v("sprites", sprites);
        v("clickable", clickable);
        v.method("Click", &InvButton::Click);
    }

protected:
    std::vector<Asset<Sprite>> sprites;
    bool clickable = false;
};

}  // namespace vx
