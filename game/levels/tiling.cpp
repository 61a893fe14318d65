#include "game/levels/tiling.h"

#include "engine/io/register.h"
#include "engine/render/sprite_renderer.h"
#include "game/levels/per_frame.h"

namespace vx {

void Tiling::Start() {
    sprite = GetComponent<SpriteRenderer>();
    if (sprite) sprite->size = {StartPosX, StartPosY};
}

// Sums of a float step seldom land exactly on the end size, so reaching or passing it
// on either side starts the growth over.
void Tiling::Update() {
    if (!sprite || Speed == 0) return;
    Vec2& s = sprite->size;
    s += Vec2(Speed * tunedFrames());
    const bool done = Speed > 0 ? (s.x >= EndPosX || s.y >= EndPosY) : (s.x <= EndPosX || s.y <= EndPosY);
    if (done) s = {StartPosX, StartPosY};
}

VX_COMPONENT(Tiling)

}  // namespace vx
