#pragma once
#include "engine/core/engine.h"

namespace vx {

// The developers' room: once its combination has been found ("DevRoom"), it
// stays open on every visit.
class Door;

class DevRoom : public Component {
public:
    Ref<Door> door;  // the level's door, found at start
    template <class V> void fields(V& v) {
        v("door", door);
        v.method("Unlock", &DevRoom::Unlock);
    }
    void Start() override;
    void Unlock();
};

}  // namespace vx
