/*
 * Holds a 2D body's settings and passes them to a Box2D body while one exists. Setters that take
 * numbers refuse non-finite ones, store the value, then push it if body_ is set. Velocity,
 * position and rotation are read from Box2D when there is a body, otherwise from the stored fields
 * or the transform. sys_ comes from OnEnable and is used after testing body_ alone, so a body must
 * not exist without its system.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/register.h"
#include "engine/physics2d/box2d_util.h"
#include "engine/physics2d/physics2d_system.h"

namespace vx {

namespace {
// A value that is not a number would poison the whole world: it is refused, with a line.
bool usable(const Rigidbody2D& rb, const char* what, std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) {
            Log::warning(rb.name() + ": a " + std::string(what) + " that is not a number is ignored");
            return false;
        }
    return true;
}
}  // namespace

void Rigidbody2D::OnEnable() {
    if ((sys_ = Physics2DSystem::join(*this))) sys_->addBody(this);
}

void Rigidbody2D::OnDisable() {
    if (sys_) sys_->removeBody(this);
}

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == bodyType_) return;
    bodyType_ = t;
    if (!body_) return;
    // Box2D destroys the body's contacts on a type change, so this has to come before SetType.
    sys_->wakeTouching(body_);
    body_->SetType(t == RigidbodyType2D::Dynamic ? b2_dynamicBody : t == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_staticBody);
    // SetType recomputes the mass from the fixtures; this puts the chosen mass back.
    sys_->applyMass(*this);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? toVec(body_->GetLinearVelocity()) : velocity_; }
void Rigidbody2D::setVelocity(Vec2 v) {
    if (!usable(*this, "velocity", {v.x, v.y})) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(toB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_; }
void Rigidbody2D::setAngularVelocity(float w) {
    if (!usable(*this, "angular velocity", {w})) return;
    angularVelocity_ = w;
    // Degrees outside, radians in Box2D: 180 goes in as about 3.14.
    if (body_) body_->SetAngularVelocity(glm::radians(w));
}

void Rigidbody2D::setGravityScale(float s) {
    if (!usable(*this, "gravity scale", {s})) return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        // Box2D does not wake a body for a new gravity scale; a sleeping one would not react.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setMass(float m) {
    if (!usable(*this, "mass", {m})) return;
    mass_ = m;
    if (body_) sys_->applyMass(*this);
}

void Rigidbody2D::setDrag(float d) {
    if (!usable(*this, "drag", {d})) return;
    drag_ = d;
    // Only Box2D's copy is clamped: after setDrag(-2) it damps with 0 while drag() returns -2.
    if (body_) body_->SetLinearDamping(std::max(0.f, d));
}

void Rigidbody2D::setAngularDrag(float d) {
    if (!usable(*this, "drag", {d})) return;
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(std::max(0.f, d));
}

void Rigidbody2D::setSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (!body_) return;
    sys_->wakeTouching(body_);
    body_->SetEnabled(on);
}

void Rigidbody2D::setConstraints(RigidbodyConstraints2D c) {
    constraints_ = c;
    if (!body_) return;
    if (body_->IsFixedRotation() != freezeRotation()) {
        body_->SetFixedRotation(freezeRotation());  // this resets the mass
        sys_->applyMass(*this);
    }
    // Speed along a frozen axis is removed at once: (3, 4) with FreezePositionX becomes (0, 4).
    b2Vec2 v = body_->GetLinearVelocity();
    if (hasFlag(c, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (hasFlag(c, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    body_->SetLinearVelocity(v);
}

void Rigidbody2D::setFreezeRotation(bool on) {
    // The other flags survive: FreezeAll is 7, and 7 & ~4 leaves 3, FreezePosition.
    setConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

Vec2 Rigidbody2D::position() const {
    if (body_) return toVec(body_->GetPosition());
    Vec3 p = transform().position();
    return {p.x, p.y};
}

void Rigidbody2D::setPosition(Vec2 p) {
    if (!usable(*this, "position", {p.x, p.y})) return;
    Transform& t = transform();
    // Written before placeBody, which is given no target of its own. The object's z is kept.
    t.setPosition({p.x, p.y, t.position().z});
    if (body_) sys_->placeBody(*this);
}

float Rigidbody2D::rotation() const {
    return glm::degrees(body_ ? body_->GetAngle() : angleOf(transform().rotation()));
}

void Rigidbody2D::setRotation(float deg) {
    if (!usable(*this, "rotation", {deg})) return;
    transform().setRotation(glm::angleAxis(glm::radians(deg), Vec3(0, 0, 1)));
    if (body_) sys_->placeBody(*this);
}

void Rigidbody2D::MovePosition(Vec2 target) {
    if (!usable(*this, "target", {target.x, target.y})) return;
    // Only recorded here; a second call before the step replaces the target.
    hasMoveTarget_ = true;
    moveTarget_ = target;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!usable(*this, "force", {force.x, force.y})) return;
    if (!body_) return;
    // An impulse of 6 on mass 2 must add 3 at once, so a pending mass change goes in first.
    if (massDirty_) sys_->applyMass(*this);
    // Box2D keeps forces until the end of the next step, which is the one-step semantics wanted.
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(toB2(force), true);
    else body_->ApplyLinearImpulseToCenter(toB2(force), true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

VX_COMPONENT(Rigidbody2D)

}  // namespace vx
