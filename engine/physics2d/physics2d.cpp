/*
 * Answers queries and changes settings on the current engine's Physics2DSystem; without one,
 * queries find nothing. Each query first syncs moved transforms through queryWorld. Overlap
 * queries build a Box2D shape or point, gather fixtures by bounding box, then filter by layer and
 * trigger flag and test the exact shapes. Rays go through one Box2D callback that either keeps the
 * nearest hit or collects them all. Some result lists are static and reused between calls, so
 * these functions belong on one thread.
 */
#include "engine/physics2d/physics2d.h"

#include <algorithm>

#include "engine/core/settings.h"
#include "engine/platform/platform.h"
#include "engine/physics2d/box2d_util.h"
#include "engine/physics2d/physics2d_system.h"

namespace vx {

namespace {

// Stands in for an infinite distance, which would give the ray an end point that is not finite;
// longer finite distances are cut to it as well.
constexpr float kFarRay = 10000;

// The world, brought up to date for a query; null without one.
Physics2DSystem* queryWorld() {
    auto* sys = Physics2DSystem::current();
    if (sys) sys->syncTransforms();
    return sys;
}

bool accepts(const Physics2DSystem& sys, const b2Fixture* f, int layerMask) {
    const Collider2D* c = colliderOf(f);
    return LayerMask{layerMask}.contains(c->gameObject->layer) && (sys.queriesHitTriggers || !c->isTrigger());
}

// Colliders with a fixture that `test` accepts inside `box`, each once, in the world's order.
// Queries run once a frame or more (ground checks, the pointer): the lists are kept
// between calls, so a query allocates nothing once they have grown.
template <class Test>
void overlapping(const b2AABB& box, int layerMask, bool firstOnly, Test&& test, std::vector<Collider2D*>& out) {
    out.clear();
    auto* sys = queryWorld();
    if (!sys) return;
    struct Callback : b2QueryCallback {
        std::vector<b2Fixture*>& found;
        explicit Callback(std::vector<b2Fixture*>& f) : found(f) {}
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    // Fixtures are collected first and tested afterwards, so the broad-phase walk stays short and
    // free of other work.
    static std::vector<b2Fixture*> found;
    found.clear();
    Callback cb(found);
    sys->world().QueryAABB(&cb, box);
    for (auto* f : found) {
        Collider2D* c = colliderOf(f);
        // The cheap checks come before the exact test. A collider whose first fixture fails the
        // test can still enter through a later one, but once listed it is skipped.
        if (!accepts(*sys, f, layerMask) || std::find(out.begin(), out.end(), c) != out.end() || !test(f)) continue;
        out.push_back(c);
        if (firstOnly) break;
    }
}

void overlappingShape(const b2Shape& shape, const b2Transform& xf, int layerMask, bool firstOnly,
                      std::vector<Collider2D*>& out) {
    out.clear();
    if (!finite(toVec(xf.p)) || !std::isfinite(xf.q.s) || !std::isfinite(shape.m_radius)) return;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    overlapping(box, layerMask, firstOnly, [&](const b2Fixture* f) {
        return b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform());
    }, out);
}

void pointQuery(Vec2 p, int layerMask, bool firstOnly, std::vector<Collider2D*>& out) {
    out.clear();
    if (!finite(p)) return;  // Box2D finds a point that is not a number inside everything
    b2AABB box;
    // A box of no size is enough here: the tree returns the fixtures whose bounds hold the point,
    // and TestPoint decides.
    box.lowerBound = box.upperBound = toB2(p);
    overlapping(box, layerMask, firstOnly, [&](const b2Fixture* f) { return f->TestPoint(toB2(p)); }, out);
}

void circleQuery(Vec2 c, float r, int layerMask, bool firstOnly, std::vector<Collider2D*>& out) {
    b2CircleShape s;
    // A negative radius becomes a point. One that is not a number passes through std::max, whose
    // comparison is false, and is turned away by overlappingShape.
    s.m_radius = std::max(r, 0.f);
    overlappingShape(s, b2Transform(toB2(c), b2Rot(0)), layerMask, firstOnly, out);
}

void boxQuery(Vec2 c, Vec2 size, float angleDeg, int layerMask, bool firstOnly, std::vector<Collider2D*>& out) {
    // Cleared before the checks, so a refused query does not leave the previous call's results in
    // a reused list.
    out.clear();
    if (!finite(size) || !std::isfinite(angleDeg)) return;
    b2PolygonShape s;
    // Sizes may be negative, as when OverlapArea gets its corners in reverse. A flat box of size
    // (1, 0) gets half extents 0.5 and 0.0001, since Box2D needs some area.
    s.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
    // A polygon shape starts out with Box2D's skin as its radius; zero keeps the query box at the
    // size asked for.
    s.m_radius = 0;
    overlappingShape(s, b2Transform(toB2(c), b2Rot(glm::radians(angleDeg))), layerMask, firstOnly, out);
}

// A query for its first collider, or for all of them.
template <class Query> Collider2D* first(Query&& query) {
    static std::vector<Collider2D*> found;
    query(found);
    return found.empty() ? nullptr : found.front();
}
template <class Query> std::vector<Collider2D*> all(Query&& query) {
    std::vector<Collider2D*> found;
    query(found);
    return found;
}

std::vector<RaycastHit2D> rays(Vec2 origin, Vec2 direction, float distance, int layerMask, bool all) {
    std::vector<RaycastHit2D> hits;
    float len = glm::length(direction);
    // Written as negated comparisons so that a length or distance that is not a number is refused
    // too.
    if (!(len > 0) || !(distance > 0) || !finite(origin) || !finite(direction)) return hits;  // Box2D asserts on such rays
    auto* sys = queryWorld();
    if (!sys) return hits;
    float reach = std::min(distance, kFarRay);
    // The direction is normalised, so its length does not matter: (0, 3) with a distance of 5 ends
    // 5 units above the origin.
    Vec2 end = origin + direction / len * reach;
    struct Callback : b2RayCastCallback {
        const Physics2DSystem* sys;
        int mask;
        bool all;
        float reach;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            // Returning -1 makes Box2D pass over this fixture and leave the ray at its present
            // length.
            if (!accepts(*sys, f, mask)) return -1;
            Collider2D* c = colliderOf(f);
            // The fraction is of the shortened ray: a hit 25 units along an infinite ray has
            // fraction 0.0025, and times 10000 that gives 25 again.
            RaycastHit2D h{c, c->attachedRigidbody(), &c->transform(), toVec(point), toVec(normal), fraction * reach, fraction};
            if (all) hits->push_back(h);
            else if (hits->empty()) hits->push_back(h);
            else if (fraction < hits->front().fraction) hits->front() = h;
            // Returning the fraction cuts the ray at this hit, so farther fixtures drop out;
            // returning 1 keeps the full length for collecting every hit.
            return all ? 1 : fraction;
        }
    } cb;
    cb.sys = sys;
    cb.mask = layerMask;
    cb.all = all;
    cb.reach = reach;
    cb.hits = &hits;
    sys->world().RayCast(&cb, toB2(origin), toB2(end));
    // A collider of several shapes counts once, where the ray first meets it.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit2D> unique;
    for (auto& h : hits)
        if (std::none_of(unique.begin(), unique.end(), [&](auto& u) { return u.collider == h.collider; })) unique.push_back(h);
    return unique;
}

}  // namespace

Vec2 Physics2D::gravity() {
    auto* sys = Physics2DSystem::current();
    return sys ? toVec(sys->world().GetGravity()) : Vec2(0, -9.81f);
}

void Physics2D::setGravity(Vec2 g) {
    auto* sys = Physics2DSystem::current();
    if (!sys || !finite(g)) return;
    sys->world().SetGravity(toB2(g));
    // SetGravity wakes nothing, and sleeping bodies would hang where they are under the new
    // gravity.
    for (b2Body* b = sys->world().GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
}

bool Physics2D::queriesHitTriggers() {
    auto* sys = Physics2DSystem::current();
    // Without a world this gives the default, true; a value set without a world is dropped.
    return !sys || sys->queriesHitTriggers;
}

void Physics2D::setQueriesHitTriggers(bool on) {
    if (auto* sys = Physics2DSystem::current()) sys->queriesHitTriggers = on;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    ProjectSettings::get().setLayersCollide(a, b, !ignore);
    // The matrix lives in the project settings and changes even without a world; a running one
    // must also recheck contacts that already exist.
    if (auto* sys = Physics2DSystem::current()) sys->layerMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !ProjectSettings::get().layersCollide(a, b); }

void Physics2D::SyncTransforms() { queryWorld(); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto hits = rays(origin, direction, distance, layerMask, false);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return rays(origin, direction, distance, layerMask, true);
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask) {
    return first([&](auto& out) { pointQuery(p, mask, true, out); });
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, int mask) {
    return all([&](auto& out) { pointQuery(p, mask, false, out); });
}
void Physics2D::OverlapPointAll(Vec2 p, std::vector<Collider2D*>& out, int mask) { pointQuery(p, mask, false, out); }
Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, int mask) {
    return first([&](auto& out) { circleQuery(c, r, mask, true, out); });
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, int mask) {
    return all([&](auto& out) { circleQuery(c, r, mask, false, out); });
}
Collider2D* Physics2D::OverlapBox(Vec2 c, Vec2 size, float angle, int mask) {
    return first([&](auto& out) { boxQuery(c, size, angle, mask, true, out); });
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 c, Vec2 size, float angle, int mask) {
    return all([&](auto& out) { boxQuery(c, size, angle, mask, false, out); });
}
Collider2D* Physics2D::OverlapArea(Vec2 a, Vec2 b, int mask) {
    // Centre and size come from the corners: (3, 1) and (1, 2) give centre (2, 1.5) and size (-2,
    // 1), whose sign boxQuery removes.
    return first([&](auto& out) { boxQuery((a + b) * 0.5f, b - a, 0, mask, true, out); });
}
std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, int mask) {
    return all([&](auto& out) { boxQuery((a + b) * 0.5f, b - a, 0, mask, false, out); });
}

std::optional<Vec2> Physics2D::defaultScreenToWorld(Vec2 s) {
    Engine* e = Engine::currentOrNull();
    GameObject* cam = e ? e->mainCamera() : nullptr;
    float h = (float)Screen::height(), w = (float)Screen::width();
    if (!cam || h <= 0) return std::nullopt;
    constexpr float halfHeight = 5;
    Vec3 p = cam->transform.position();
    // World units per pixel, the same for both axes, so a wider screen sees more. At 600 pixels
    // high it is 10 / 600, and the top edge lies 5 units above the camera.
    float perPixel = 2 * halfHeight / h;
    return Vec2(p.x + (s.x - w * 0.5f) * perPixel, p.y + (s.y - h * 0.5f) * perPixel);
}

}  // namespace vx
