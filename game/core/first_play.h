#pragma once
#include "engine/core/engine.h"

namespace vx {

// One-time choices as a scene opens: "Played" shows the opening comic once,
// "Grided" picks which of two objects a scene shows after the grid level.
class FirstPlay : public Component {
public:
    std::string ID;
    std::vector<Ref<GameObject>> Objs;
    template <class V> void fields(V& v) {
        v("ID", ID);
        v("Objs", Objs);
    }
    void Awake() override;
};

}  // namespace vx
