#pragma once
// The 2D world as components ask it: gravity, the layer matrix and queries.
//
// Queries see colliders as they are now (transforms moved this frame included) and
// filter by the layer of each collider's object. Triggers are hit while
// `queriesHitTriggers` is on (the default). A ray that starts inside a collider
// does not hit that collider.
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace vx {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Transform* transform = nullptr;
    Vec2 point{0}, normal{0};
    float distance = 0;
    float fraction = 0;  // of the ray's length (distance ÷ the distance asked for)
    explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {

constexpr int IgnoreRaycastLayer = 1 << 2;
constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
constexpr int AllLayers = -1;

Vec2 gravity();  // (0, -9.81) until set
void setGravity(Vec2 g);
bool queriesHitTriggers();
void setQueriesHitTriggers(bool on);
// Changes the project's layer matrix, for the contacts of the running world too.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);
// Puts every moved transform and changed collider into the world now.
void SyncTransforms();

// The nearest hit along the ray; an infinite distance reaches 10 km.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = INFINITY, int layerMask = DefaultRaycastLayers);
// Every collider the ray hits, nearest first.
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = INFINITY,
                                     int layerMask = DefaultRaycastLayers);

// The first collider found overlapping the shape, or null; the *All forms give each once.
Collider2D* OverlapPoint(Vec2 point, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = DefaultRaycastLayers);
// The same into a list the caller keeps (queries made every frame).
void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask = DefaultRaycastLayers);
Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = DefaultRaycastLayers);
// `angle` in degrees, counter-clockwise.
Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle, int layerMask = DefaultRaycastLayers);
// The box with corners `a` and `b` (any two opposite corners).
Collider2D* OverlapArea(Vec2 a, Vec2 b, int layerMask = DefaultRaycastLayers);
std::vector<Collider2D*> OverlapAreaAll(Vec2 a, Vec2 b, int layerMask = DefaultRaycastLayers);

// ---- pointer events on colliders ----
// A pointer over an interface element does not reach world colliders (see
// pointerOverUi in engine/input/input.h).
// Screen pixels to the world point under them; nothing without a camera. Until
// someone who knows the cameras sets it, the object tagged "MainCamera" is taken as
// an orthographic camera of half-height 5 looking at its own position.
inline std::function<std::optional<Vec2>(Vec2 screen)> screenToWorld;
std::optional<Vec2> defaultScreenToWorld(Vec2 screen);

}  // namespace Physics2D

}  // namespace vx
