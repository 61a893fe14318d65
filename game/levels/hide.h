#pragma once
// A level that opens when the player sends the game to the background and back.
#include <vector>

#include "engine/core/engine.h"
#include "game/puzzles/door.h"

namespace vx {

class Hide : public Component {
public:
    Ref<Door> door;
    std::vector<Ref<GameObject>> pl;  // what goes away with the trick
    Ref<GameObject> Text;

    void OnApplicationPause(bool paused) override;

    template <class V> void fields(V& v) {
        v("door", door);
        v("pl", pl);
        v("Text", Text);
    }
};

}  // namespace vx
