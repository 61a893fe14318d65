/*
 * Drags the object with the mouse: a press stores the grab offset, and Update keeps that offset
 * until button 0 is released.
 */
#include "game/levels/window_move.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/render/camera.h"

namespace vx {
namespace {
Vec3 pointer() {
    Camera* cam = Camera::main();
    return cam ? cam->ScreenToWorldPoint(Vec3(input().mousePosition(), 0)) : Vec3(0);
}
}  // namespace

void WindowMove::OnMouseDown() {
    // Without this offset the object's origin would jump to the pointer on the first move.
    d = pointer() - transform().position();
    onMD = true;
}

void WindowMove::Update() {
    if (input().GetMouseButtonUp(0)) {
        onMD = false;
        return;
    }
    if (!onMD) return;
    const Vec3 at = pointer() - d;
    transform().setPosition({at.x, at.y, transform().position().z});
}

VX_COMPONENT(WindowMove)

}  // namespace vx
