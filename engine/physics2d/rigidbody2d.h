#pragma once
// A 2D body: dynamic, kinematic or static. Its object's transform follows it after
// every step; writing the transform (or an ancestor's) teleports it. Only the turn
// about z is the body's rotation (mirror with a negative scale, not by turning about
// y). Disabling or destroying the component removes the body; its colliders stay, as
// static ones or on a body further up.
#include <array>
#include <memory>

#include "engine/core/object.h"
#include "engine/physics2d/physics_material2d.h"

class b2Body;

namespace vx {

class Physics2DSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
inline std::array<const char*, 3> enumNames(RigidbodyType2D) { return {"Dynamic", "Kinematic", "Static"}; }

// Flags; a value of this type is the whole set (save it, restore it later).
enum class RigidbodyConstraints2D {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
// Scene files name any combination; the index of a name is its value.
inline std::array<const char*, 8> enumNames(RigidbodyConstraints2D) {
    return {"None", "FreezePositionX", "FreezePositionY", "FreezePosition",
            "FreezeRotation", "FreezePositionX|FreezeRotation", "FreezePositionY|FreezeRotation", "FreezeAll"};
}
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D((int)a | (int)b);
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D((int)a & (int)b);
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) { return RigidbodyConstraints2D(~(int)a & 7); }
constexpr bool hasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D f) { return ((int)set & (int)f) == (int)f; }

// Interpolate: between steps the body is drawn where it would be by now, between
// the poses of the last two steps (a step behind physics, never ahead of it), so
// that its motion looks even at any frame rate. Physics itself never sees that pose.
enum class RigidbodyInterpolation2D { None, Interpolate };
inline std::array<const char*, 2> enumNames(RigidbodyInterpolation2D) { return {"None", "Interpolate"}; }

// Force: the force acts for one fixed step (velocity changes by F / mass × step).
// Impulse: the velocity changes at once by F / mass.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType() const { return bodyType_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool on) { setBodyType(on ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void setAngularVelocity(float degPerSecond);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    // The body's mass whatever the size of its colliders; they only place its centre.
    float mass() const { return mass_; }
    void setMass(float m);
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // Off: the body and its colliders leave the world (no contacts, no queries).
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);
    RigidbodyConstraints2D constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints2D c);
    bool freezeRotation() const { return hasFlag(constraints_, RigidbodyConstraints2D::FreezeRotation); }
    void setFreezeRotation(bool on);
    // A kinematic body with this set also reports collisions with static and kinematic colliders.
    bool useFullKinematicContacts() const { return fullKinematicContacts_; }
    void setUseFullKinematicContacts(bool on) { fullKinematicContacts_ = on; }
    RigidbodyInterpolation2D interpolation() const { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation2D i) { interpolation_ = i; }
    // The material of its colliders that have none of their own.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

    Vec2 position() const;
    void setPosition(Vec2 p);       // teleports the body and its transform
    float rotation() const;         // degrees
    void setRotation(float deg);
    // Moves the body to `target` during the next step by giving it the velocity that
    // gets it there (so it pushes and carries what it meets); the velocity it had
    // comes back afterwards. Like everything in the world it moves at most 2 units a
    // step (100 a second); a farther target is reached over several steps.
    void MovePosition(Vec2 target);
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void fields(V& v) {
        v("bodyType", bodyType_);
        v("mass", mass_);
        v("drag", drag_);
        v("angularDrag", angularDrag_);
        v("gravityScale", gravityScale_);
        v("constraints", constraints_);
        v("simulated", simulated_);
        v("useFullKinematicContacts", fullKinematicContacts_);
        v("interpolation", interpolation_);
        v("sharedMaterial", material_);
        // The velocity it starts with (a conveyor, a platform on its way).
        v("velocity", velocity_);
        v("angularVelocity", angularVelocity_);
    }

private:
    friend class Physics2DSystem;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1;
    float drag_ = 0, angularDrag_ = 0.05f;
    float gravityScale_ = 1;
    RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
    bool simulated_ = true;
    bool fullKinematicContacts_ = false;
    RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
    std::shared_ptr<PhysicsMaterial2D> material_;
    Vec2 velocity_{0, 0};           // while there is no body
    float angularVelocity_ = 0;

    // World state, kept by the physics system.
    Physics2DSystem* sys_ = nullptr;
    size_t index_ = 0;
    b2Body* body_ = nullptr;
    Vec3 writtenPos_{0};            // the transform as physics last left it
    Quat writtenRot_{1, 0, 0, 0};
    bool massDirty_ = true;
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_{0};
    Vec2 velocityBeforeMove_{0};
    Vec2 frozenAt_{0};
    // The body's poses before and after the last step, for drawing between them.
    Vec2 stepFrom_{0}, stepTo_{0};
    float angleFrom_ = 0, angleTo_ = 0;
};

}  // namespace vx
