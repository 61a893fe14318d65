#pragma once
// The death zone of the time-travel levels: the player restarts the level, a clone
// of the player only vanishes.
#include "engine/core/engine.h"

namespace vx {

class Collider2D;

class KillzoneTime : public Component {
public:
    Ref<GameObject> btn;  // carries the TimeTravel whose copy count goes down

    void OnTriggerEnter2D(Collider2D& other) override;

    template <class V> void fields(V& v) { v("btn", btn); }
};

}  // namespace vx
