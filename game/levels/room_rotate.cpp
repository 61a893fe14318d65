/*
 * Holding the button moves a target z angle, and each frame the rotation eases toward it.
 */
#include "game/levels/room_rotate.h"

#include <algorithm>

#include "engine/io/register.h"
#include "engine/platform/platform.h"

namespace vx {

void RoomRotate::OnEnable() { desiredRot = transform().eulerAngles().z; }

void RoomRotate::Update() {
    const Input& in = input();
    const float dt = Time::deltaTime();
    if (in.GetMouseButton(0)) desiredRot += in.mousePosition().x <= platform().width() / 2 ? rotSpeed * dt : -rotSpeed * dt;
    const Vec3 e = transform().eulerAngles();
    const Quat want = quatFromEulerDeg({e.x, e.y, desiredRot});
    // Capped at 1 so a long frame cannot overshoot: with damping 10, 0.02 s covers a fifth of the
    // way and 0.1 s all of it.
    transform().setRotation(glm::slerp(transform().rotation(), want, std::min(1.f, dt * damping)));
}

VX_COMPONENT(RoomRotate)

}  // namespace vx
