#pragma once
// Between our types and Box2D's; used inside the physics module only.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"

namespace vx {

inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 toVec(const b2Vec2& v) { return {v.x, v.y}; }
inline Collider2D* colliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}
// The turn about z, in radians, of a rotation that may also tilt.
inline float angleOf(Quat q) {
    Vec3 r = q * Vec3(1, 0, 0);
    return std::atan2(r.y, r.x);
}

// Calls `fn` with every enabled component that hears about collider `c`: those on
// its object, then those on its body's object when that is another one. Components
// added meanwhile wait for the next event; those disabled or destroyed meanwhile
// are skipped. For `leaving` events the components of objects (and components)
// on their way out hear nothing: they are being torn down.
template <class F>
void forEachListener(Collider2D& c, bool leaving, F&& fn) {
    GameObject* own = c.gameObject;
    Rigidbody2D* rb = c.attachedRigidbody();
    GameObject* bodyObject = rb && rb->gameObject != own ? rb->gameObject : nullptr;
    for (GameObject* g : {own, bodyObject}) {
        if (!g || (leaving && g->destroyPending())) continue;
        size_t n = g->components().size();
        for (size_t i = 0; i < n; ++i) {
            Component* x = g->components()[i].get();
            if (x->destroyed() || (leaving && x->destroyPending()) || !x->isActiveAndEnabled()) continue;
            fn(*x);
        }
    }
}

}  // namespace vx
