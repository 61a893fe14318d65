#pragma once
// The Box2D world of one engine, and how it meets the frame: before each step it
// takes in changed colliders and moved transforms, after it writes bodies back to
// their transforms and reports contacts; each frame it sends pointer events.
//
// Contacts are kept per pair of colliders and compared from step to step, so a
// pair gets its enter on the first step it touches, a stay on every later step and
// its exit on the first step it does not (or at once when a collider is disabled,
// destroyed or deactivated). Rebuilding a collider's shapes while it keeps touching
// reports nothing. Events go out after the step, never from inside Box2D.
//
// Box2D makes no contacts between two bodies that are not dynamic; this system
// tests such pairs itself when one side is a trigger and one side moves: a
// kinematic body, or a static collider that its transform has moved (so level
// geometry that merely overlaps reports nothing). Kinematic bodies that ask for
// full kinematic contacts report collisions with such colliders as well.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics2d/collider2d.h"

class b2World;
class b2Body;
class b2Fixture;

namespace vx {

class Rigidbody2D;

class Physics2DSystem : public System {
public:
    Physics2DSystem();
    ~Physics2DSystem() override;
    // The running engine's, or null.
    static Physics2DSystem* current();
    // The world a physics component enabling now joins; null, with a log line, without one.
    static Physics2DSystem* join(const Component& c);

    void fixedStep() override;
    // Puts interpolated bodies where they are drawn this frame.
    void frameUpdate() override;
    void pointerEvents() override;
    void sceneUnloading() override { unloading_ = true; }
    void sceneLoaded() override { unloading_ = false; }

    void syncTransforms();
    b2World& world() { return *world_; }
    bool queriesHitTriggers = true;
    void layerMatrixChanged() { refilterAll_ = true; }

    bool touching(const Collider2D& a, const Collider2D& b) const;
    bool touchingLayers(const Collider2D& c, int layerMask) const;

    // ---- the components' side ----
    void addCollider(Collider2D* c);
    void removeCollider(Collider2D* c);
    void addBody(Rigidbody2D* rb);
    void removeBody(Rigidbody2D* rb);
    // Teleports the body when its transform moved since physics last wrote it.
    void placeBody(Rigidbody2D& rb);
    void applyMass(Rigidbody2D& rb);
    // Wakes the bodies touching `body`, before a change that could leave them hanging.
    void wakeTouching(b2Body* body);

private:
    class Filter;
    class Listener;
    static constexpr int kMaxPoints = 8;
    struct Pair {
        uint64_t key = 0;
        Collider2D* a = nullptr;  // the one first enabled
        Collider2D* b = nullptr;
        bool trigger = false;
        bool entered = false;
        bool ended = false;       // its exit went out; it goes at the next step
        uint32_t stamp = 0;       // the last step it touched
        Vec2 relativeVelocity{0}; // b's minus a's
        int count = 0;
        ContactPoint2D points[kMaxPoints];  // normals from a towards b
    };
    enum class Phase { Enter, Stay, Exit };

    Rigidbody2D* resolveBody(const Collider2D& c) const;
    void syncCollider(Collider2D& c);
    void buildFixtures(Collider2D& c, b2Body* body, Rigidbody2D* rb, Vec2 pos, float angle, Vec2 scale);
    void destroyFixtures(Collider2D& c);
    void placeOwnBody(Collider2D& c);
    void teleport(b2Body* b, Vec3 p, Quat q);
    void applyMaterial(Collider2D& c);
    void beforeStep(Rigidbody2D& rb, float dt);
    void afterStep(Rigidbody2D& rb);

    uint64_t keyOf(const Collider2D* a, const Collider2D* b, bool trigger) const;
    Pair& mark(Collider2D* x, Collider2D* y, bool trigger);
    void addPoints(Pair& p, const Collider2D* first, int n, const Vec2* points, const float* separations, Vec2 normal);
    void gatherWorldContacts();
    void gatherOwnContacts();
    void sendContactEvents();
    void endPair(Pair& p);
    void deliver(Pair& p, Phase phase);
    void deliverSide(Collider2D* self, Collider2D* other, const Pair& p, Phase phase, bool selfIsA);

    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<b2World> world_;  // after what it calls back, so it goes first
    std::vector<Collider2D*> colliders_;  // enabled ones
    std::vector<Rigidbody2D*> bodies_;    // enabled ones, each with its b2Body
    std::unordered_map<const GameObject*, Rigidbody2D*> bodyOf_;
    // Pairs stay in place until the next step, so callbacks may end any of them safely.
    std::unordered_map<uint64_t, Pair> pairs_;
    std::vector<uint64_t> ended_;
    std::vector<Pair*> exits_, enters_, stays_;
    std::vector<b2Fixture*> found_;
    uint32_t nextId_ = 0;
    uint32_t stamp_ = 0;
    bool refilterAll_ = false;
    bool unloading_ = false;
    Ref<Collider2D> hovered_, pressed_;
    std::vector<Collider2D*> underPointer_;  // kept: the pointer's query allocates nothing once grown
};

}  // namespace vx
