/*
 * Each LateUpdate moves the camera part of the way towards the player plus offset, looking the
 * player up by tag again while the reference is empty.
 */
#include "game/levels/simple_camera_follow.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

void SimpleCameraFollow::Start() { player = GameObject::FindWithTag("Player"); }

void SimpleCameraFollow::LateUpdate() {
    if (!player) player = GameObject::FindWithTag("Player");
    if (!player) return;
    const Vec3 p = transform().position(), to = player->transform.position() + offset;
    // At speed 5 a 0.02 s frame covers a tenth of the gap; the cap at 1 stops a long frame from
    // overshooting.
    transform().setPosition(p + (to - p) * std::min(1.f, smoothSpeed * Time::deltaTime()));
}

VX_COMPONENT(SimpleCameraFollow)

}  // namespace vx
