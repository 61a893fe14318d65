#pragma once
// One door of a Doors row: walking into it enters its digit and sends the player
// back to the start.
#include <string>

#include "engine/core/engine.h"

namespace vx {

class Doors;

class DoorsHelper : public Component {
public:
    std::string number;  // dealt at start
    Vec2 exit{0, 0};     // where the player reappears

    void OnTriggerEnter2D(Collider2D& other) override;

    template <class V> void fields(V& v) {
        v("main", main);
        v("exit", exit);
    }

protected:
    Ref<Doors> main;
};

}  // namespace vx
