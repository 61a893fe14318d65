#pragma once
// What every 2D collider shares: the trigger flag, an offset, a physics material,
// the body it rides on, and the contact data its callbacks receive.
//
// A collider sits on the nearest enabled Rigidbody2D of its object or an ancestor;
// without one it is static, on a static body of its own at its transform. Shapes take
// the object's lossy scale. Changes reach the world before the next step or query.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics2d/physics_material2d.h"

class b2Body;
class b2Fixture;

namespace vx {

class Rigidbody2D;
class Physics2DSystem;

// An axis-aligned box in the 2D world.
struct Bounds2D {
    Vec2 min{0}, max{0};
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    bool Intersects(const Bounds2D& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
};

struct ContactPoint2D {
    Vec2 point{0};
    Vec2 normal{0};        // from the other collider towards this one
    float separation = 0;  // negative while the shapes overlap
};

// What a collision callback receives. `collider` is the other side, `otherCollider`
// this side. The contact points are valid during the callback only.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body; null when it is static
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;       // the other collider's object
    Transform* transform = nullptr;
    Vec2 relativeVelocity{0};               // the other body's velocity minus this one's

    int contactCount() const { return count_; }
    ContactPoint2D GetContact(int i) const {
        ContactPoint2D c = points_[i];
        c.normal *= normalSign_;
        return c;
    }
    std::vector<ContactPoint2D> contacts() const {
        std::vector<ContactPoint2D> out;
        for (int i = 0; i < count_; ++i) out.push_back(GetContact(i));
        return out;
    }

private:
    friend class Physics2DSystem;
    const ContactPoint2D* points_ = nullptr;
    int count_ = 0;
    float normalSign_ = 1;
};

class Collider2D : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o) { setShape(offset_, o); }
    // Falls back to the body's material, then to friction 0.4 and no bounce.
    const std::shared_ptr<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<PhysicsMaterial2D> m) { material_ = std::move(m); }

    // The body this collider moves with: the nearest enabled one on its object or above.
    Rigidbody2D* attachedRigidbody() const;
    // The world box around its shapes; an empty box at its position when it has none.
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // Touching as of the last physics step, triggers included.
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(int layerMask = -1) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V> void fields(V& v) {
        v("isTrigger", isTrigger_);
        v("offset", offset_);
        v("sharedMaterial", material_);
    }

    // A collider describes its shapes through this, in its object's space with the
    // object's scale already applied; the world places them on the body.
    class ShapeSink {
    public:
        virtual ~ShapeSink() = default;
        // Box2D rounds polygons and edges by this much, so that resting shapes keep apart.
        static constexpr float kSkin = 0.01f;
        Vec2 scale{1};
        virtual void box(Vec2 center, Vec2 halfSize, float radius) = 0;
        virtual void circle(Vec2 center, float radius) = 0;
        virtual void polygon(std::span<const Vec2> convex) = 0;  // 3 to 8 points
        virtual void edge(Vec2 a, Vec2 b, float radius) = 0;
    };
    virtual void buildShapes(ShapeSink& sink) const = 0;

protected:
    // Shape setters go through this: setting a collider to the shape it has rebuilds
    // nothing and so reports nothing.
    template <class T>
    void setShape(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        shapeDirty_ = true;
    }

private:
    friend class Physics2DSystem;
    bool isTrigger_ = false;
    Vec2 offset_{0, 0};
    std::shared_ptr<PhysicsMaterial2D> material_;

    // World state, kept by the physics system.
    Physics2DSystem* sys_ = nullptr;
    uint32_t id_ = 0;                 // order of first enabling: keys contact pairs deterministically
    size_t index_ = 0;                // in the system's list
    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;          // what the fixtures sit on
    Rigidbody2D* rb_ = nullptr;       // its component; null for the collider's own static body
    b2Body* ownBody_ = nullptr;       // the static body of a collider without a Rigidbody2D
    bool shapeDirty_ = true;
    Vec2 builtScale_{0}, builtPos_{0};
    float builtAngle_ = 0;
    float builtFriction_ = -1, builtBounciness_ = -1;
    int builtLayer_ = -1;
    Vec3 placedPos_{0};               // where the own static body was put, to see transform moves
    Quat placedRot_{1, 0, 0, 0};
    bool movedByTransform_ = false;
    std::vector<uint64_t> pairs_;     // keys of the contact pairs it is part of
};

}  // namespace vx
