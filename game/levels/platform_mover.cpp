/*
 * Each frame moves a separate platform object in a straight line toward the current waypoint, then
 * sets a rest deadline on arrival and picks the next one. The waypoint index, the deadline and a
 * moving flag carry the state between frames. After the last waypoint the index wraps when loop is
 * set; otherwise the platform stops until restartAtFirst.
 */
#include "game/levels/platform_mover.h"

#include "engine/io/register.h"

namespace vx {

void PlatformMover::Start() {
    _moveTime = 0;
    _moving = true;
}

void PlatformMover::Update() {
    if (Time::time() < _moveTime || myWaypoints.empty() || !_moving || !platform) return;
    if (_myWaypointIndex >= myWaypoints.size()) _myWaypointIndex = 0;
    GameObject* target = myWaypoints[_myWaypointIndex].get();
    if (!target) return;
    Transform& t = platform->transform;
    const Vec3 to = target->transform.position(), from = t.position();
    const float step = moveSpeed * Time::deltaTime(), left = glm::length(to - from);
    // Lands exactly on the target once the step reaches it, which also keeps a zero distance out
    // of the division.
    t.setPosition(left <= step ? to : from + (to - from) * (step / left));
    if (left > step) return;
    _moveTime = Time::time() + waitAtWaypointTime;
    if (++_myWaypointIndex < myWaypoints.size()) return;
    if (loop) _myWaypointIndex = 0;
    else _moving = false;
}

void PlatformMover::restartAtFirst() {
    Start();
    _myWaypointIndex = 0;
    if (platform && !myWaypoints.empty() && myWaypoints[0]) platform->transform.setPosition(myWaypoints[0]->transform.position());
}

VX_COMPONENT(PlatformMover)

}  // namespace vx
