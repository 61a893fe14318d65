/*
 * Eases the camera toward the player on each axis where the gap exceeds the margin, then clamps it
 * to the bounds.
 */
#include "game/levels/camera_field_follow.h"

#include <algorithm>

#include "engine/io/register.h"

namespace vx {

void CameraFieldFollow::Update() {
    if (!player) return;
    Vec3 p = transform().position();
    const Vec3 target = player->transform.position();
    const float dt = Time::deltaTime();
    // The cap at 1 prevents overshoot on a long frame: xSmooth 8 and dt 0.2 give 1.6, taken as 1.
    if (std::abs(p.x - target.x) > xMargin) p.x += (target.x - p.x) * std::min(1.f, xSmooth * dt);
    if (std::abs(p.y - target.y) > yMargin) p.y += (target.y - p.y) * std::min(1.f, ySmooth * dt);
    // std::clamp needs low <= high, so a maximum below the minimum pins the camera at the minimum.
    p.x = std::clamp(p.x, minXAndY.x, std::max(minXAndY.x, maxXAndY.x));
    p.y = std::clamp(p.y, minXAndY.y, std::max(minXAndY.y, maxXAndY.y));
    transform().setPosition(p);
}

VX_COMPONENT(CameraFieldFollow)

}  // namespace vx
