#pragma once
// A platform that visits its waypoints in turn, resting at each.
#include "engine/core/engine.h"

namespace vx {

class PlatformMover : public Component {
public:
    Ref<GameObject> platform;
    std::vector<Ref<GameObject>> myWaypoints;
    float moveSpeed = 5;  // units per second
    float waitAtWaypointTime = 1;
    bool loop = true;

    template <class V> void fields(V& v) {
        v("platform", platform);
        v("myWaypoints", myWaypoints);
        v("moveSpeed", moveSpeed);
        v("waitAtWaypointTime", waitAtWaypointTime);
        v("loop", loop);
    }
    void Start() override;
    void Update() override;
    // Back at the first waypoint, heading on from there as at the level's start: a
    // device that replays the level puts its platforms where they began.
    void restartAtFirst();

private:
    size_t _myWaypointIndex = 0;
    float _moveTime = 0;
    bool _moving = true;
};

}  // namespace vx
