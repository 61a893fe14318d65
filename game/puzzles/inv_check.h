#pragma once
// Three arrows shown; the player turns each input arrow to point the opposite way.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace vx {

class Door;
class InvButton;

class InvCheck : public Component {
public:
    static constexpr int kSlots = 3;
    std::string code, current;

    void Start() override;
    // `f`: the input button that changed, counted from 0.
    void Check(int f);

    template <class V> void fields(V& v) {
        v("codes", codes);
        v("buttons", buttons);
        v("platforms", platforms);
        v.method("Check", &InvCheck::Check);
    }

protected:
    std::vector<Ref<InvButton>> codes;    // the arrows shown
    std::vector<Ref<InvButton>> buttons;  // the arrows the player turns
    std::vector<Ref<GameObject>> platforms;
    Ref<Door> door;
};

}  // namespace vx
