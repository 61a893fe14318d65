/*
 * Keeps a Box2D world in step with the components and reports contacts to them. Each fixed step
 * syncs transforms and changed colliders into the world, runs Box2D, writes the body poses back,
 * gathers contacts into pairs and only then calls the listeners. Box2D supplies the contacts that
 * involve a dynamic body; pairs between kinematic and static bodies are found here. A pair is
 * keyed by its two colliders rather than by fixtures and lives across steps, and a step stamp
 * tells entering, staying and leaving apart. Between steps, interpolated bodies only have their
 * transforms moved.
 */
#include "engine/physics2d/physics2d_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/physics2d/box2d_util.h"
#include "engine/physics2d/physics2d.h"

namespace vx {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D asserts on shapes smaller than this (its library keeps its checks on).
constexpr float kMinExtent = 0.0005f;
// The capsule narrows its middle box by kSkin to end flush with its round ends; with another value
// than Box2D's a ledge would appear.
static_assert(Collider2D::ShapeSink::kSkin == b2_polygonRadius);

b2BodyType b2TypeOf(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: break;
    }
    return b2_staticBody;
}

bool layersMeet(const Collider2D* a, const Collider2D* b) {
    return ProjectSettings::get().layersCollide(a->gameObject->layer, b->gameObject->layer);
}

// Signed area by cross products, positive for counter-clockwise points: (0, 0), (1, 0), (0, 1)
// gives 0.5.
float polygonArea(const b2Vec2* p, int n) {
    float a = 0;
    for (int i = 0; i < n; ++i) a += b2Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// The contact manifold of two solid shapes, its normal from `fa` towards `fb`.
int collide(const b2Fixture* fa, const b2Fixture* fb, b2WorldManifold& wm) {
    const b2Shape* sa = fa->GetShape();
    const b2Shape* sb = fb->GetShape();
    b2Transform xa = fa->GetBody()->GetTransform(), xb = fb->GetBody()->GetTransform();
    // Box2D's functions take edges before polygons before circles.
    auto rank = [](b2Shape::Type t) { return t == b2Shape::e_edge ? 2 : t == b2Shape::e_polygon ? 1 : 0; };
    // For a circle against a box the ranks are 0 and 1, so shapes and transforms swap together,
    // and the normal is turned back at the end to keep its promised direction.
    bool flip = rank(sa->GetType()) < rank(sb->GetType());
    if (flip) {
        std::swap(sa, sb);
        std::swap(xa, xb);
    }
    b2Manifold m;
    // Box2D has no function for two edges; that pair matches no branch below, keeps this zero and
    // counts as no contact.
    m.pointCount = 0;
    auto ta = sa->GetType(), tb = sb->GetType();
    auto circle = [](const b2Shape* s) { return static_cast<const b2CircleShape*>(s); };
    auto poly = [](const b2Shape* s) { return static_cast<const b2PolygonShape*>(s); };
    auto edge = [](const b2Shape* s) { return static_cast<const b2EdgeShape*>(s); };
    if (ta == b2Shape::e_circle) b2CollideCircles(&m, circle(sa), xa, circle(sb), xb);
    else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) b2CollidePolygonAndCircle(&m, poly(sa), xa, circle(sb), xb);
    else if (ta == b2Shape::e_polygon) b2CollidePolygons(&m, poly(sa), xa, poly(sb), xb);
    else if (tb == b2Shape::e_circle) b2CollideEdgeAndCircle(&m, edge(sa), xa, circle(sb), xb);
    else if (tb == b2Shape::e_polygon) b2CollideEdgeAndPolygon(&m, edge(sa), xa, poly(sb), xb);
    if (m.pointCount == 0) return 0;
    wm.Initialize(&m, xa, sa->m_radius, xb, sb->m_radius);
    if (flip) wm.normal = -wm.normal;
    return m.pointCount;
}

// The pose of `t` for the world. One that is not a number would poison the whole
// world, so the transform goes back to the pose physics knew (with a log line).
void readPose(Transform& t, Vec3& p, Quat& q, Vec3 knownPos, Quat knownRot) {
    p = t.position();
    q = t.rotation();
    if (finite(Vec2(p)) && std::isfinite(angleOf(q))) return;
    Log::warning(t.gameObject->name + ": its position or rotation is not a number; physics puts it back");
    t.setPosition(knownPos);
    t.setRotation(knownRot);
    // Read again because a broken parent can spoil the restored pose too; then physics alone uses
    // the origin.
    p = t.position();
    q = t.rotation();
    if (!finite(Vec2(p)) || !std::isfinite(angleOf(q))) p = Vec3(0), q = Quat(1, 0, 0, 0);  // under a parent that is not a number
}

// Gathers every fixture a box query reports; the caller empties the list first. Returning true
// keeps the query going.
struct FixtureCollector : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};

}  // namespace

// Box2D asks this before two fixtures may touch: the project's layer matrix decides.
class Physics2DSystem::Filter : public b2ContactFilter {
public:
    // Replaces Box2D's own category and mask test. It is asked when a contact is made or flagged
    // for refiltering, not at each step, hence the Refilter calls in syncCollider.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return layersMeet(colliderOf(a), colliderOf(b)); }
};

// Notes the velocities at which contacts begin, before the solver changes them.
class Physics2DSystem::Listener : public b2ContactListener {
public:
    // Keyed by contact address, which Box2D may reuse once a contact is gone, so fixedStep empties
    // the map after gathering.
    std::unordered_map<const b2Contact*, Vec2> began;  // fixture B's velocity minus A's
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
        began[c] = toVec(c->GetFixtureB()->GetBody()->GetLinearVelocity() - c->GetFixtureA()->GetBody()->GetLinearVelocity());
    }
};

static BackendInstaller installPhysics2D(10, [](Engine& e) { e.addSystem<Physics2DSystem>(); });

Physics2DSystem::Physics2DSystem()
    : filter_(std::make_unique<Filter>()),
      listener_(std::make_unique<Listener>()),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {
    // The world keeps plain pointers to the filter and the listener, so both must stay alive as
    // long as it steps.
    world_->SetContactFilter(filter_.get());
    world_->SetContactListener(listener_.get());
}

Physics2DSystem::~Physics2DSystem() {
    // The engine tears its objects down first; anything left only forgets the world.
    for (auto* c : colliders_) {
        // The fixtures and bodies go with the world, so components must not keep pointers to them.
        // With sys_ null, a later OnDisable does nothing.
        c->fixtures_.clear();
        c->body_ = c->ownBody_ = nullptr;
        c->rb_ = nullptr;
        c->sys_ = nullptr;
    }
    for (auto* rb : bodies_) {
        rb->body_ = nullptr;
        rb->sys_ = nullptr;
    }
}

Physics2DSystem* Physics2DSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<Physics2DSystem>() : nullptr;
}

Physics2DSystem* Physics2DSystem::join(const Component& c) {
    auto* sys = current();
    if (!sys) Log::warning(c.name() + ": " + c.typeName() + " without a physics world (were the backends installed?)");
    return sys;
}

// ---- components entering and leaving ----

void Physics2DSystem::addCollider(Collider2D* c) {
    c->sys_ = this;
    // The id is given once and survives disabling, so pair keys keep their order; 0 means never
    // added.
    if (!c->id_) c->id_ = ++nextId_;
    c->index_ = colliders_.size();
    colliders_.push_back(c);
    // No fixtures are made here; the next sync builds them, when the body and the scale are known.
    c->shapeDirty_ = true;
}

// The pair keys are copied because endPair erases from c->pairs_ while the loop runs. The
// callbacks it sends can end further pairs, so each key is looked up afresh.
void Physics2DSystem::removeCollider(Collider2D* c) {
    // Its exits go out first, while the collider is still whole.
    for (uint64_t k : std::vector<uint64_t>(c->pairs_))
        if (auto it = pairs_.find(k); it != pairs_.end()) endPair(it->second);
    destroyFixtures(*c);
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    // The last entry fills the gap, which avoids shifting the list but changes its order: removing
    // B from A, B, C, D leaves A, D, C. It also works when the removed collider is the last.
    Collider2D* last = colliders_.back();
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    if (hovered_ == c) hovered_.reset();
    if (pressed_ == c) pressed_.reset();
    c->sys_ = nullptr;
}

void Physics2DSystem::addBody(Rigidbody2D* rb) {
    if (!bodyOf_.emplace(rb->gameObject, rb).second) {
        Log::warning(rb->gameObject->name + " has two Rigidbody2D components; the second does nothing");
        rb->sys_ = nullptr;
        return;
    }
    b2BodyDef def;
    def.type = b2TypeOf(rb->bodyType_);
    // No earlier pose is known yet, so a bad one falls back to the origin without rotation.
    readPose(rb->transform(), rb->writtenPos_, rb->writtenRot_, Vec3(0), Quat(1, 0, 0, 0));
    def.position = {rb->writtenPos_.x, rb->writtenPos_.y};
    def.angle = angleOf(rb->writtenRot_);
    def.linearVelocity = toB2(rb->velocity_);
    def.angularVelocity = glm::radians(rb->angularVelocity_);
    def.linearDamping = std::max(0.f, rb->drag_);  // Box2D asserts on negative drag
    def.angularDamping = std::max(0.f, rb->angularDrag_);
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation();
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    // Start and end of the step are equal, so interpolation shows no slide before the first step.
    rb->stepFrom_ = rb->stepTo_ = toVec(def.position);
    rb->angleFrom_ = rb->angleTo_ = def.angle;
    rb->sys_ = this;
    // Mass waits for the sync, since the centre and inertia come from fixtures that are not there
    // yet.
    rb->massDirty_ = true;
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
}

// The velocities are saved, the turning one in degrees, because addBody starts the body with them
// when it is enabled again. Fixtures must go before the body: DestroyBody would free them and
// leave the colliders with dangling pointers.
void Physics2DSystem::removeBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    rb->velocity_ = toVec(b->GetLinearVelocity());
    rb->angularVelocity_ = glm::degrees(b->GetAngularVelocity());
    // Its colliders stay: they move to their own static bodies or a body further up
    // at the next sync, keeping their contacts.
    for (auto* c : colliders_)
        if (c->body_ == b) destroyFixtures(*c);
    wakeTouching(b);
    world_->DestroyBody(b);
    rb->body_ = nullptr;
    bodyOf_.erase(rb->gameObject);
    Rigidbody2D* last = bodies_.back();
    bodies_[rb->index_] = last;
    last->index_ = rb->index_;
    bodies_.pop_back();
    rb->sys_ = nullptr;
}

// Box2D lists a contact as soon as bounding boxes overlap, so this may also wake bodies that are
// only near.
void Physics2DSystem::wakeTouching(b2Body* body) {
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// ---- bringing the world up to date ----

Rigidbody2D* Physics2DSystem::resolveBody(const Collider2D& c) const {
    // Only bodies that joined the world are in the map, so a disabled one is passed over and the
    // next one further up is taken.
    for (const GameObject* g = c.gameObject; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr)
        if (auto it = bodyOf_.find(g); it != bodyOf_.end()) return it->second;
    return nullptr;
}

// The order matters: bodies are placed before the colliders measured against them, and masses come
// last because rebuilding fixtures marks them dirty. The refilter flag is cleared once each
// collider has seen it.
void Physics2DSystem::syncTransforms() {
    for (auto* rb : bodies_) placeBody(*rb);
    for (auto* c : colliders_) syncCollider(*c);
    for (auto* rb : bodies_)
        if (rb->massDirty_) applyMass(*rb);
    refilterAll_ = false;
}

void Physics2DSystem::placeBody(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    // The comparison is with the pose physics last wrote or read, so any difference is a move made
    // by the game. A pose that is not a number also differs, and so reaches readPose.
    if (t.position() == rb.writtenPos_ && t.rotation() == rb.writtenRot_) return;
    Vec3 p;
    Quat q;
    readPose(t, p, q, rb.writtenPos_, rb.writtenRot_);
    teleport(rb.body_, p, q);
    rb.writtenPos_ = p;
    rb.writtenRot_ = q;
    // A teleport is not drawn as a slide from where it was.
    rb.stepFrom_ = rb.stepTo_ = Vec2(p);
    rb.angleFrom_ = rb.angleTo_ = angleOf(q);
}

void Physics2DSystem::teleport(b2Body* b, Vec3 p, Quat q) {
    if (b->GetType() != b2_staticBody) {
        // The velocity is kept: a moved body goes on from its new place as fast as before.
        b->SetTransform({p.x, p.y}, angleOf(q));
        b->SetAwake(true);
        return;
    }
    // A static body wakes nothing by itself: wake what it leaves and what it meets.
    wakeTouching(b);
    b->SetTransform({p.x, p.y}, angleOf(q));
    FixtureCollector fc;
    fc.out = &found_;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        found_.clear();
        // Index 0 covers the whole fixture, since circles, polygons and single edges have one
        // child each.
        world_->QueryAABB(&fc, f->GetAABB(0));
        for (auto* g : found_) g->GetBody()->SetAwake(true);
    }
}

void Physics2DSystem::placeOwnBody(Collider2D& c) {
    Transform& t = c.transform();
    if (c.ownBody_ && t.position() == c.placedPos_ && t.rotation() == c.placedRot_) return;
    Vec3 p;
    Quat q;
    readPose(t, p, q, c.ownBody_ ? c.placedPos_ : Vec3(0), c.ownBody_ ? c.placedRot_ : Quat(1, 0, 0, 0));
    if (!c.ownBody_) {
        b2BodyDef def;
        def.position = {p.x, p.y};
        def.angle = angleOf(q);
        // A b2BodyDef describes a static body unless told otherwise.
        c.ownBody_ = world_->CreateBody(&def);
    } else if (p != c.placedPos_ || q != c.placedRot_) {
        // Skipped when readPose has put a bad pose back, as the body is still there.
        teleport(c.ownBody_, p, q);
        // Marks the collider as a mover for gatherOwnContacts, because Box2D makes no contacts
        // between two static bodies.
        c.movedByTransform_ = true;
    }
    c.placedPos_ = p;
    c.placedRot_ = q;
}

// Finds the body the collider belongs on, works out its pose there, and rebuilds the fixtures only
// if something differs from what was last built.
void Physics2DSystem::syncCollider(Collider2D& c) {
    Rigidbody2D* rb = resolveBody(c);
    GameObject* g = c.gameObject;
    Vec2 pos{0, 0};
    float angle = 0;
    b2Body* target;
    if (rb) {
        // The collider has gained a Rigidbody2D since the last sync. Its fixtures sit on the
        // static body, so they go first.
        if (c.ownBody_) {
            destroyFixtures(c);
            world_->DestroyBody(c.ownBody_);
            c.ownBody_ = nullptr;
        }
        target = rb->body_;
        if (rb->gameObject != g) {
            // A collider on a child sits on the body where the child is, relative to the body's object.
            Transform& bt = rb->transform();
            float ba = angleOf(bt.rotation());
            // The world offset is turned back by the body's angle. With the body at the origin
            // turned by 90 degrees and the child at (0, 2), cs is 0 and sn is -1, which gives (2,
            // 0) in the body's space.
            Vec3 d = g->transform.position() - bt.position();
            float cs = std::cos(-ba), sn = std::sin(-ba);
            pos = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
            angle = angleOf(g->transform.rotation()) - ba;
        }
    } else {
        placeOwnBody(c);
        target = c.ownBody_;
    }
    Vec3 s = g->transform.lossyScale();
    Vec2 scale{s.x, s.y};
    // Place, angle and scale are baked into the fixtures, so a change in one of them needs new
    // ones.
    if (c.shapeDirty_ || c.body_ != target || c.rb_ != rb || scale != c.builtScale_ || pos != c.builtPos_ || angle != c.builtAngle_)
        buildFixtures(c, target, rb, pos, angle, scale);
    // Must follow the rebuild, which resets the stored friction and bounce so that new fixtures
    // receive theirs.
    applyMaterial(c);
    // Box2D does not ask the filter again for existing contacts by itself. Freshly built fixtures
    // skip this unless all are refiltered, as buildFixtures has noted the layer.
    if (refilterAll_ || g->layer != c.builtLayer_) {
        for (auto* f : c.fixtures_) f->Refilter();
        c.builtLayer_ = g->layer;
    }
}

namespace {
// Places the shapes a collider describes on its body as fixtures.
class FixtureSink : public Collider2D::ShapeSink {
public:
    FixtureSink(Collider2D& c, b2Body* body, Vec2 pos, float angle, std::vector<b2Fixture*>& out)
        : collider_(c), body_(body), xf_(toB2(pos), b2Rot(angle)), angle_(angle), out_(out) {}

    void box(Vec2 center, Vec2 half, float radius) override {
        if (!finite(center) || !finite(half) || !std::isfinite(radius)) return;
        b2PolygonShape s;
        // The centre goes through the collider's pose on the body, while the box's own rotation is
        // passed separately. A flat side is raised to the minimum: half extents (1, 0) become (1,
        // 0.0005).
        s.SetAsBox(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), b2Mul(xf_, toB2(center)), angle_);
        // The larger value applies, not the sum: an edge radius of 0.005 leaves the skin of 0.01,
        // and one of 0.2 replaces it.
        s.m_radius = std::max(b2_polygonRadius, radius);
        add(s);
    }
    void circle(Vec2 center, float radius) override {
        if (!finite(center) || !std::isfinite(radius)) return;
        b2CircleShape s;
        s.m_p = b2Mul(xf_, toB2(center));
        s.m_radius = std::max(radius, kMinExtent);
        add(s);
    }
    void polygon(std::span<const Vec2> pts) override {
        // Box2D would weld close points and assert on what is left; drop such pieces here.
        b2Vec2 v[b2_maxPolygonVertices];
        int n = 0;
        for (Vec2 p : pts) {
            // One point too many, or one that is not finite, drops the whole polygon rather than
            // cutting it short.
            if (n == b2_maxPolygonVertices || !finite(p)) return;
            b2Vec2 q = b2Mul(xf_, toB2(p));
            bool close = false;
            // Each point is compared with all those kept, not just the previous one, so a last
            // point that repeats the first is dropped too.
            for (int i = 0; i < n; ++i) close = close || b2DistanceSquared(q, v[i]) < b2_linearSlop * b2_linearSlop;
            if (!close) v[n++] = q;
        }
        // Three distinct points may still lie on a line; the area catches that. The sign is
        // ignored because Set builds the hull in its own order.
        if (n < 3 || std::fabs(polygonArea(v, n)) < b2_linearSlop * b2_linearSlop) return;
        b2PolygonShape s;
        s.Set(v, n);
        add(s);
    }
    void edge(Vec2 a, Vec2 b, float radius) override {
        if (!finite(a) || !finite(b) || !std::isfinite(radius)) return;
        b2Vec2 p = b2Mul(xf_, toB2(a)), q = b2Mul(xf_, toB2(b));
        if (b2DistanceSquared(p, q) <= b2_linearSlop * b2_linearSlop) return;
        b2EdgeShape s;
        s.SetTwoSided(p, q);
        s.m_radius = std::max(b2_polygonRadius, radius);
        add(s);
    }

private:
    void add(const b2Shape& shape) {
        // CreateFixture copies the shape, so the callers may pass one from their stack. Friction
        // and bounce are left to applyMaterial.
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;  // places the centre of mass; the body's mass is set on its own
        def.isSensor = collider_.isTrigger();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
        out_.push_back(body_->CreateFixture(&def));
    }
    Collider2D& collider_;
    b2Body* body_;
    b2Transform xf_;
    float angle_;
    std::vector<b2Fixture*>& out_;
};
}  // namespace

void Physics2DSystem::buildFixtures(Collider2D& c, b2Body* body, Rigidbody2D* rb, Vec2 pos, float angle, Vec2 scale) {
    // Runs while c.body_ still names the old body, which destroyFixtures needs; only then is the
    // new one stored.
    destroyFixtures(c);
    c.body_ = body;
    c.rb_ = rb;
    FixtureSink sink(c, body, pos, angle, c.fixtures_);
    sink.scale = scale;
    c.buildShapes(sink);
    c.builtScale_ = scale;
    c.builtPos_ = pos;
    c.builtAngle_ = angle;
    c.shapeDirty_ = false;
    // Values no usual material has, so that applyMaterial does not take the new fixtures for
    // finished.
    c.builtFriction_ = c.builtBounciness_ = -1;
    c.builtLayer_ = c.gameObject->layer;
    // New shapes move the centre of mass and change the inertia.
    if (rb) rb->massDirty_ = true;
    body->SetAwake(true);
}

// Wakes what touches the collider before its contacts vanish, so that a sleeping box on top of it
// can fall. The pairs are left alone: if the rebuilt shapes still touch at the next step,
// listeners see a stay, not an exit and a new enter.
void Physics2DSystem::destroyFixtures(Collider2D& c) {
    if (c.body_) {
        for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next)
            if (std::find(c.fixtures_.begin(), c.fixtures_.end(), e->contact->GetFixtureA()) != c.fixtures_.end() ||
                std::find(c.fixtures_.begin(), c.fixtures_.end(), e->contact->GetFixtureB()) != c.fixtures_.end())
                e->other->SetAwake(true);
        for (auto* f : c.fixtures_) c.body_->DestroyFixture(f);
    }
    if (c.rb_) c.rb_->massDirty_ = true;
    c.fixtures_.clear();
    c.body_ = nullptr;
    c.rb_ = nullptr;
}

void Physics2DSystem::applyMaterial(Collider2D& c) {
    // The collider's own material wins over its body's, and a default one serves when neither has
    // any.
    const PhysicsMaterial2D* m = c.material_ ? c.material_.get() : c.rb_ && c.rb_->material_ ? c.rb_->material_.get() : nullptr;
    static const PhysicsMaterial2D fallback;
    if (!m) m = &fallback;
    // Checked by value at each sync, so a change inside a shared material is noticed as well as a
    // change of material.
    if (m->friction == c.builtFriction_ && m->bounciness == c.builtBounciness_) return;
    c.builtFriction_ = m->friction;
    c.builtBounciness_ = m->bounciness;
    for (auto* f : c.fixtures_) {
        f->SetFriction(m->friction);
        f->SetRestitution(m->bounciness);
    }
    // Contacts keep the mix they were made with.
    if (c.body_)
        for (b2ContactEdge* e = c.body_->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

// Takes the shape of the mass from the fixtures and its amount from the component. The fixtures
// have density 1, so the inertia is scaled by the ratio of the two masses.
void Physics2DSystem::applyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* b = rb.body_;
    if (b->GetType() != b2_dynamicBody) return;
    // Computes mass, centre and inertia from the fixtures again, dropping what an earlier
    // SetMassData left.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = std::max(1e-4f, rb.mass_);  // in this order a mass that is not a number becomes tiny too
    float c2 = b2Dot(md.center, md.center);
    // md.I is about the body's origin, so the share of the offset centre is removed before scaling
    // and added again below. A 2 by 1 box centred at (3, 0) has mass 2 and md.I 18.83; for a mass
    // of 6 the inertia about its centre is (18.83 - 18) * 3 = 2.5, and md.I becomes 56.5.
    float centroidI = md.mass > 0 ? (md.I - md.mass * c2) * (m / md.mass) : 0;
    md.mass = m;
    // Box2D asserts when the inertia about the centre rounds to nothing; such a body does not turn.
    md.I = centroidI > 1e-5f * m * c2 + 1e-9f ? centroidI + m * c2 : 0;
    b->SetMassData(&md);
}

// ---- the step ----

void Physics2DSystem::beforeStep(Rigidbody2D& rb, float dt) {
    b2Body* b = rb.body_;
    rb.stepFrom_ = toVec(b->GetPosition());
    rb.angleFrom_ = b->GetAngle();
    if (!b->IsEnabled()) return;
    if (rb.hasMoveTarget_) {
        // afterStep puts this velocity back, so a move does not leave the body flying on at the
        // speed it needed.
        rb.velocityBeforeMove_ = toVec(b->GetLinearVelocity());
        // The move is made by velocity, so that contacts still act on the way: 1 unit in a step of
        // 0.02 seconds needs 50 units per second.
        Vec2 need = (rb.moveTarget_ - toVec(b->GetPosition())) / dt;
        // Box2D steps a dynamic body as v = (v + dt * gravity) / (1 + dt * damping), and this
        // solves for the v to start with. To stay in place without drag, at dt 0.02 and gravity
        // -9.81, it starts at 0.1962 upwards and ends at 0.
        if (b->GetType() == b2_dynamicBody) {
            // Undo what gravity and drag will do to it during the step.
            need = need * (1 + dt * b->GetLinearDamping()) - dt * b->GetGravityScale() * toVec(world_->GetGravity());
        }
        b->SetLinearVelocity(toB2(need));
        b->SetAwake(true);
    }
    // Box2D freezes only rotation; a frozen axis is held by undoing each step's motion along it.
    rb.frozenAt_ = toVec(b->GetPosition());
    b2Vec2 v = b->GetLinearVelocity();
    if (hasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (hasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    // Set only when a frozen axis changed something, since setting a non-zero velocity wakes the
    // body.
    if (v != b->GetLinearVelocity()) b->SetLinearVelocity(v);
}

void Physics2DSystem::afterStep(Rigidbody2D& rb) {
    b2Body* b = rb.body_;
    bool moved = rb.hasMoveTarget_;
    // A target lasts for one step, even if the body is disabled and could not follow it.
    rb.hasMoveTarget_ = false;
    if (!b->IsEnabled() || b->GetType() == b2_staticBody) return;
    bool fx = hasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionX);
    bool fy = hasFlag(rb.constraints_, RigidbodyConstraints2D::FreezePositionY);
    if (moved) b->SetLinearVelocity(toB2(rb.velocityBeforeMove_));
    if (fx || fy) {
        b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        if (fx) p.x = rb.frozenAt_.x, v.x = 0;
        if (fy) p.y = rb.frozenAt_.y, v.y = 0;
        // Contacts can push a body along its frozen axis during the step; the free axis and the
        // angle keep their new values.
        if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    // Recorded after the frozen axes are corrected, so interpolation does not show the undone
    // motion.
    rb.stepTo_ = toVec(b->GetPosition());
    rb.angleTo_ = b->GetAngle();
    // A sleeping body leaves its transform untouched, which saves the write.
    if (!b->IsAwake()) return;
    Transform& t = rb.transform();
    b2Vec2 p = b->GetPosition();
    t.setPosition({p.x, p.y, t.position().z});
    // Only the turn about z is the body's; a tilt about x or y stays as it was.
    Quat q = t.rotation();
    // Box2D's angle grows past a full turn, so the difference is wrapped to at most half a turn:
    // 370 degrees against 10 gives 0 and no write.
    if (float turn = std::remainder(b->GetAngle() - angleOf(q), 2 * b2_pi); turn != 0)
        t.setRotation(glm::normalize(glm::angleAxis(turn, Vec3(0, 0, 1)) * q));
    // Read back rather than copied from the body: rounding or a parent may change the value
    // slightly, and placeBody would take the difference for a teleport.
    rb.writtenPos_ = t.position();
    rb.writtenRot_ = t.rotation();
}

void Physics2DSystem::fixedStep() {
    const float dt = (float)Engine::current().time.fixedDeltaTime;
    // Ended pairs are erased here and not when they end, because sendContactEvents holds pointers
    // to them while callbacks run. Erasing before the new contacts are marked also gives a
    // collider that was disabled and enabled again a fresh pair.
    for (uint64_t k : ended_) pairs_.erase(k);
    ended_.clear();
    syncTransforms();
    for (auto* rb : bodies_) beforeStep(*rb, dt);
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (auto* rb : bodies_) afterStep(*rb);
    // Raised before gathering: pairs found now get the new stamp, and those still carrying an
    // older one have stopped touching.
    ++stamp_;
    gatherWorldContacts();
    gatherOwnContacts();
    listener_->began.clear();
    // Comes last, when no list of Box2D's is being walked, because callbacks may remove colliders
    // and bodies.
    sendContactEvents();
}

void Physics2DSystem::frameUpdate() {
    const float alpha = (float)Engine::current().fixedStepFraction();
    for (auto* rb : bodies_) {
        if (rb->interpolation_ != RigidbodyInterpolation2D::Interpolate) continue;
        Transform& t = rb->transform();
        // Moved by the game since the step: it is drawn where it was put.
        if (t.position() != rb->writtenPos_ || t.rotation() != rb->writtenRot_) continue;
        // Drawn between the last two stepped poses, thus up to one step late: from x = 2 to x = 4
        // at alpha 0.25 gives 2.5. The Box2D body itself stays at the end pose.
        const Vec2 p = rb->stepFrom_ + (rb->stepTo_ - rb->stepFrom_) * alpha;
        const float turn = std::remainder(rb->angleTo_ - rb->angleFrom_, 2 * b2_pi);
        t.setPosition({p.x, p.y, t.position().z});
        const Quat q = t.rotation();
        if (float by = std::remainder(rb->angleFrom_ + turn * alpha - angleOf(q), 2 * b2_pi); by != 0)
            t.setRotation(glm::normalize(glm::angleAxis(by, Vec3(0, 0, 1)) * q));
        // What physics last left: the next step does not take it for a teleport.
        rb->writtenPos_ = t.position();
        rb->writtenRot_ = t.rotation();
    }
}

// ---- contacts ----

uint64_t Physics2DSystem::keyOf(const Collider2D* a, const Collider2D* b, bool trigger) const {
    // The order of the arguments does not matter. Ids 5 and 3 as a trigger give 3 in the upper
    // half and 5 * 2 + 1 = 11 in the lower. The larger id must fit in 31 bits, or the halves would
    // mix. With the trigger bit, switching isTrigger ends one pair and starts another.
    uint64_t lo = std::min(a->id_, b->id_), hi = std::max(a->id_, b->id_);
    return lo << 32 | hi << 1 | (trigger ? 1 : 0);
}

Physics2DSystem::Pair& Physics2DSystem::mark(Collider2D* x, Collider2D* y, bool trigger) {
    // The smaller id is side a at every step, whichever way round the contact comes; normals and
    // velocities rely on it.
    if (x->id_ > y->id_) std::swap(x, y);
    uint64_t k = keyOf(x, y, trigger);
    auto [it, fresh] = pairs_.try_emplace(k);
    Pair& p = it->second;
    // Both colliders learn the key, so that removeCollider can end the pair from either side.
    if (fresh) {
        p.key = k;
        p.a = x;
        p.b = y;
        p.trigger = trigger;
        x->pairs_.push_back(k);
        y->pairs_.push_back(k);
    }
    // Only the first contact of a step resets the pair. Further fixtures of the same two colliders
    // add their points to it, so listeners get one call for them all.
    if (p.stamp != stamp_) {
        p.stamp = stamp_;
        p.count = 0;
        auto velocity = [](const Collider2D* c) { return c->body_ ? toVec(c->body_->GetLinearVelocity()) : Vec2(0); };
        p.relativeVelocity = velocity(y) - velocity(x);
    }
    return p;
}

void Physics2DSystem::addPoints(Pair& p, const Collider2D* first, int n, const Vec2* points, const float* separations,
                                Vec2 normal) {
    // Points are stored with the normal from a towards b, while the caller's points away from
    // `first`.
    if (first != p.a) normal = -normal;
    for (int i = 0; i < n && p.count < kMaxPoints; ++i) p.points[p.count++] = {points[i], normal, separations[i]};
}

void Physics2DSystem::gatherWorldContacts() {
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        // The list also holds contacts whose bounding boxes overlap but whose shapes do not.
        if (!c->IsTouching()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* ca = colliderOf(fa);
        Collider2D* cb = colliderOf(fb);
        bool trigger = fa->IsSensor() || fb->IsSensor();
        Pair& p = mark(ca, cb, trigger);
        // Triggers report no points or velocity, so being marked is enough.
        if (trigger) continue;
        // For a new pair the velocity from before the solver replaces the one mark read after the
        // step, when a bounce may already have turned it round. The listener noted B minus A,
        // hence the sign.
        if (!p.entered)
            if (auto it = listener_->began.find(c); it != listener_->began.end())
                p.relativeVelocity = p.a == ca ? it->second : -it->second;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        Vec2 pts[b2_maxManifoldPoints];
        int n = c->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) pts[i] = toVec(wm.points[i]);
        addPoints(p, ca, n, pts, wm.separations, toVec(wm.normal));
    }
}

void Physics2DSystem::gatherOwnContacts() {
    // Every such pair has a side that moves without being dynamic: a kinematic body,
    // or a static collider its transform has moved. Those look for the other side.
    auto mover = [](const Collider2D* c) {
        const b2Body* b = c->body_;
        return b && b->IsEnabled() &&
               (b->GetType() == b2_kinematicBody || (b->GetType() == b2_staticBody && c->movedByTransform_));
    };
    auto fullContacts = [](const Collider2D* c) {
        // Only a kinematic body's flag counts; on a static collider it has no effect.
        return c->body_->GetType() == b2_kinematicBody && c->rb_ && c->rb_->fullKinematicContacts_;
    };
    FixtureCollector fc;
    fc.out = &found_;
    for (auto* c : colliders_) {
        if (!mover(c)) continue;
        b2Body* body = c->body_;
        for (auto* f : c->fixtures_) {
            found_.clear();
            world_->QueryAABB(&fc, f->GetAABB(0));
            for (auto* g : found_) {
                Collider2D* o = colliderOf(g);
                b2Body* ob = g->GetBody();
                // Pairs with a dynamic body come from Box2D's own contacts and would otherwise be
                // counted twice.
                if (ob == body || ob->GetType() == b2_dynamicBody) continue;
                // Two movers find each other, so only the one with the smaller id makes the pair
                // and its points are not doubled.
                if (mover(o) && o->id_ < c->id_) continue;  // that side makes the pair
                bool trigger = c->isTrigger_ || o->isTrigger_;
                // Solid pairs need full contacts on at least one side, triggers do not. The layers
                // are checked by hand, as a box query does not ask the contact filter.
                if ((!trigger && !fullContacts(c) && !fullContacts(o)) || !layersMeet(c, o)) continue;
                if (trigger) {
                    // The query compared bounding boxes only; this tests the shapes themselves.
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), ob->GetTransform()))
                        mark(c, o, true);
                    continue;
                }
                b2WorldManifold wm;
                int n = collide(f, g, wm);
                if (!n) continue;
                Vec2 pts[b2_maxManifoldPoints];
                for (int i = 0; i < n; ++i) pts[i] = toVec(wm.points[i]);
                addPoints(mark(c, o, false), c, n, pts, wm.separations, toVec(wm.normal));
            }
        }
    }
}

void Physics2DSystem::sendContactEvents() {
    // The pairs are sorted into lists before the first callback, so changes made by callbacks
    // cannot disturb the walk over the map.
    exits_.clear();
    enters_.clear();
    stays_.clear();
    for (auto& [k, p] : pairs_)
        if (!p.ended) (p.stamp != stamp_ ? exits_ : p.entered ? stays_ : enters_).push_back(&p);
    // Exits first, so that moving from one zone to the next reads as leaving, then entering.
    for (Pair* p : exits_) endPair(*p);
    for (auto* list : {&enters_, &stays_})
        for (Pair* p : *list) {
            if (p->ended) continue;  // by an earlier callback
            Phase phase = p->entered ? Phase::Stay : Phase::Enter;
            // Set before the calls, so that a callback that removes a collider makes endPair send
            // the matching exit.
            p->entered = true;
            deliver(*p, phase);
        }
}

void Physics2DSystem::endPair(Pair& p) {
    if (p.ended) return;
    // Set before the exit goes out: a callback that removes one of the colliders comes back here
    // and must find the pair closed.
    p.ended = true;
    ended_.push_back(p.key);
    for (Collider2D* c : {p.a, p.b}) std::erase(c->pairs_, p.key);
    // A pair that ends before its enter was sent goes quietly, so no listener gets an exit out of
    // nowhere.
    if (p.entered) deliver(p, Phase::Exit);
}

void Physics2DSystem::deliver(Pair& p, Phase phase) {
    deliverSide(p.a, p.b, p, phase, true);
    if (phase != Phase::Exit && p.ended) return;  // its exit went out meanwhile
    deliverSide(p.b, p.a, p, phase, false);
}

void Physics2DSystem::deliverSide(Collider2D* self, Collider2D* other, const Pair& p, Phase phase, bool selfIsA) {
    if (self->destroyed() || other->destroyed()) return;
    Collision2D col;
    if (!p.trigger) {
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = other->attachedRigidbody();
        col.otherRigidbody = self->attachedRigidbody();
        col.gameObject = other->gameObject;
        col.transform = &other->transform();
        col.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
        col.points_ = p.points;
        col.count_ = p.count;
        // Stored normals run from a to b, and each side wants them pointing at itself, so a's are
        // turned round.
        col.normalSign_ = selfIsA ? -1.f : 1.f;
    }
    forEachListener(*self, phase == Phase::Exit, [&](Component& x) {
        // Asked again for each listener, because the one before may have destroyed either
        // collider.
        if (self->destroyed() || other->destroyed()) return;
        // While a scene unloads only what is kept across the load hears of it.
        if (unloading_ && !x.gameObject->persistent()) return;
        if (p.trigger) {
            if (phase == Phase::Enter) x.OnTriggerEnter2D(*other);
            else if (phase == Phase::Stay) x.OnTriggerStay2D(*other);
            else x.OnTriggerExit2D(*other);
        } else {
            if (phase == Phase::Enter) x.OnCollisionEnter2D(col);
            else if (phase == Phase::Stay) x.OnCollisionStay2D(col);
            else x.OnCollisionExit2D(col);
        }
    });
}

bool Physics2DSystem::touching(const Collider2D& a, const Collider2D& b) const {
    // The two may be paired as a trigger or as solids, under different keys. The stamp keeps the
    // answer to the last step.
    for (bool trigger : {false, true})
        if (auto it = pairs_.find(keyOf(&a, &b, trigger)); it != pairs_.end() && !it->second.ended && it->second.stamp == stamp_)
            return true;
    return false;
}

bool Physics2DSystem::touchingLayers(const Collider2D& c, int layerMask) const {
    for (uint64_t k : c.pairs_) {
        auto it = pairs_.find(k);
        // Ended pairs need no check here, since endPair removes their keys from the collider's
        // list.
        if (it == pairs_.end() || it->second.stamp != stamp_) continue;
        const Collider2D* o = it->second.a == &c ? it->second.b : it->second.a;
        if (LayerMask{layerMask}.contains(o->gameObject->layer)) return true;
    }
    return false;
}

}  // namespace vx
