/*
 * Links a collider component to the physics system: enabling joins it, disabling leaves it, and
 * the queries read the fixtures the system built. Geometry queries sync first so that moved
 * transforms count, while the touching queries answer from the last step's pairs.
 */
#include "engine/physics2d/collider2d.h"

#include "engine/physics2d/box2d_util.h"
#include "engine/physics2d/physics2d_system.h"

namespace vx {

void Collider2D::OnEnable() {
    if ((sys_ = Physics2DSystem::join(*this))) sys_->addCollider(this);
}

void Collider2D::OnDisable() {
    if (sys_) sys_->removeCollider(this);
}

void Collider2D::setIsTrigger(bool on) {
    if (on == isTrigger_) return;
    isTrigger_ = on;
    // Without a body there are no fixtures yet; they take the flag when they are built.
    if (!body_) return;
    for (auto* f : fixtures_) f->SetSensor(on);
    // Sleeping neighbours would not notice that the collider turned solid or hollow.
    sys_->wakeTouching(body_);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The cached body answers while fixtures exist; the search serves a collider that is not
    // placed yet.
    if (body_) return rb_;
    for (const GameObject* g = gameObject; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
        for (auto* rb : g->GetComponents<Rigidbody2D>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds2D Collider2D::bounds() const {
    if (sys_) sys_->syncTransforms();
    Vec3 p = transform().position();
    Bounds2D b{{p.x, p.y}, {p.x, p.y}};
    bool first = true;
    for (auto* f : fixtures_) {
        // The shape itself, without the skin Box2D keeps around polygons and edges
        // (a rounding radius of the collider's own takes the skin's place).
        const b2Shape* s = f->GetShape();
        b2AABB box;
        s->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        if (s->GetType() != b2Shape::e_circle && s->m_radius <= b2_polygonRadius) {
            float skin = s->m_radius;
            box.lowerBound += b2Vec2(skin, skin);
            box.upperBound -= b2Vec2(skin, skin);
        }
        Vec2 lo = toVec(box.lowerBound), hi = toVec(box.upperBound);
        // The first shape replaces the starting point, so the object's position does not stretch
        // the box.
        b = first ? Bounds2D{lo, hi} : Bounds2D{glm::min(b.min, lo), glm::max(b.max, hi)};
        first = false;
    }
    return b;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (sys_) sys_->syncTransforms();
    for (auto* f : fixtures_)
        if (finite(p) && f->TestPoint(toB2(p))) return true;
    return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return sys_ && sys_->touching(*this, other); }
bool Collider2D::IsTouchingLayers(int layerMask) const { return sys_ && sys_->touchingLayers(*this, layerMask); }

}  // namespace vx
