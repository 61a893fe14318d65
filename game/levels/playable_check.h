#pragma once
// The exit zone of the clone level: the door lets the player out only while no copy
// of them stands in the zone.
#include "engine/core/engine.h"

namespace vx {

class Door;

class PlayableCheck : public Component {
public:
    Ref<Door> _door;
    template <class V> void fields(V& v) { v("_door", _door); }
    void OnTriggerEnter2D(Collider2D& other) override;
    void OnTriggerExit2D(Collider2D& other) override;

private:
    // Counted, not flagged: with two copies inside, one leaving must not open the door.
    int _clonesInZone = 0;
};

}  // namespace vx
