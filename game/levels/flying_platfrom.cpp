/*
 * Sets a fixed velocity at start, and on contact goes by the other object's name: the remover
 * destroys the platform, a side wall turns its collider into a trigger for half a second.
 */
#include "game/levels/flying_platfrom.h"

#include "engine/io/register.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace vx {

void FlyingPlatfrom::Start() {
    body_ = GetComponent<Rigidbody2D>();
    collider_ = GetComponent<Collider2D>();
    if (body_) body_->setVelocity({_forceX, _forceY});
}

void FlyingPlatfrom::OnCollisionEnter2D(const Collision2D& c) {
    const std::string& other = c.gameObject->name;
    if (other == kRemover) {
        Destroy(gameObject);
    } else if (other == "wall_right" || other == "wall_left") {
        if (collider_) collider_->setIsTrigger(true);
        // The impact may have stopped or turned the body, so the starting velocity is set again to
        // carry it on through the wall.
        if (body_) body_->setVelocity({_forceX, _forceY});
        StartCoroutine(solidAgain());
    }
}

Seq FlyingPlatfrom::solidAgain() {
    co_await wait(0.5f);
    if (collider_) collider_->setIsTrigger(false);
}

VX_COMPONENT(FlyingPlatfrom)

}  // namespace vx
