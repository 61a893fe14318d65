/*
 * Eases the object toward the pointer each frame until it hits something tagged Ground, which ends
 * the chase, swaps the sprite and hands the body over to gravity.
 */
#include "game/levels/head.h"

#include "engine/input/input.h"
#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace vx {

void Head::Update() {
    if (!_move || !cam) return;
    const Vec2 m = input().mousePosition();
    const Vec3 target = cam->ScreenToWorldPoint({m.x, m.y, 10});
    const Vec3 p = transform().position();
    // Covers a share of the remaining way: at speed 1 a frame of 0.02 s takes 2% of it, so the
    // head slows as it gets near.
    transform().setPosition(p + (target - p) * (Time::deltaTime() * transitionSpeed));
}

void Head::OnCollisionEnter2D(const Collision2D& c) {
    if (!c.gameObject->CompareTag("Ground")) return;
    _move = false;
    if (auto* s = GetComponent<SpriteRenderer>()) s->sprite = deathSprite;
    if (auto* b = GetComponent<Rigidbody2D>()) b->setGravityScale(1);
}

VX_COMPONENT(Head)

}  // namespace vx
