/*
 * Carries out parent links, activation and component attachment for the object tree, and passes
 * what concerns the whole world, such as destruction, lookups and sequences, to the current
 * Engine. A transform stores only local values; world values are computed on each call by walking
 * up the parents. Changes to the tree bump one stamp, which caches can compare. Active state is
 * stored per object and pushed down to the children when an object's own switch or its parent
 * changes.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/hierarchy_stamp.h"
#include "engine/core/log.h"

namespace vx {

namespace {
uint64_t stamp = 0;
}  // namespace

uint64_t hierarchyStamp() { return stamp; }
void hierarchyChanged() { ++stamp; }

// ---- Object ----

void Object::Destroy(Object* o) {
    if (o) Engine::current().destroy(o);
}
void Object::DestroyImmediate(Object* o) {
    if (o) Engine::current().destroyImmediate(o);
}
void Object::DontDestroyOnLoad(GameObject* o) {
    if (o) Engine::current().keepAcrossLoads(o);
}

// ---- Transform ----

Transform* Transform::parent() const { return parent_ ? &parent_->transform : nullptr; }

// Scale applies first, then rotation, then translation; the parent's matrix goes on the left, and
// the recursion ends at the root.
Mat4 Transform::localToWorld() const {
    Mat4 m = glm::translate(Mat4(1), localPosition) * glm::mat4_cast(localRotation) * glm::scale(Mat4(1), localScale);
    return parent_ ? parent_->transform.localToWorld() * m : m;
}

// Only the parent's matrix is needed: an object's own rotation and scale do not move its origin.
Vec3 Transform::position() const {
    return parent_ ? Vec3(parent_->transform.localToWorld() * Vec4(localPosition, 1)) : localPosition;
}
void Transform::setPosition(Vec3 p) {
    localPosition = parent_ ? Vec3(parent_->transform.worldToLocal() * Vec4(p, 1)) : p;
}
Quat Transform::rotation() const {
    return parent_ ? parent_->transform.rotation() * localRotation : localRotation;
}
void Transform::setRotation(Quat q) {
    // World is parent times local, so local is the parent's inverse times world; quaternion
    // products do not commute, so the order matters.
    localRotation = parent_ ? glm::inverse(parent_->transform.rotation()) * q : q;
}
// Multiplies the scales axis by axis and ignores rotations between levels, so below a rotated,
// unevenly scaled parent the result is approximate.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->transform.lossyScale() * localScale : localScale;
}
// A local step is turned by the world rotation but not scaled: under a parent of scale 2, a step
// of 1 still moves one world unit.
void Transform::Translate(Vec3 d, bool worldSpace) {
    if (worldSpace) setPosition(position() + d);
    else setPosition(position() + rotation() * d);
}
// Multiplying on the right turns about the object's own axes, not the parent's.
void Transform::Rotate(Vec3 eulerDeg) { localRotation = localRotation * quatFromEulerDeg(eulerDeg); }

void Transform::SetParent(GameObject* p, bool worldPositionStays) { SetParent(p ? &p->transform : nullptr, worldPositionStays); }

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    GameObject* np = p ? p->gameObject : nullptr;
    if (np == parent_) return;
    // Walks from the new parent up to its root. Meeting this object there, or at the very start
    // when it is made its own parent, would close a loop that the recursive walks never leave.
    for (auto* a = np; a; a = a->transform.parent_)
        if (a == gameObject) {
            Log::warning("SetParent: " + gameObject->name + " cannot become a child of its own descendant");
            return;
        }
    hierarchyChanged();
    // World values are read before the link changes, because they are computed through parent_.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->transform.children_, gameObject);
    parent_ = np;
    if (np) {
        np->transform.children_.push_back(gameObject);
        // Taken on from a persistent parent; detaching does not clear it.
        if (np->persistent_) gameObject->persistent_ = true;
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = np ? np->transform.lossyScale() : Vec3(1);
        // Divides the parent's scale out: world 3 under a parent of 2 gives local 1.5. An axis
        // where the parent is 0 cannot be divided, so it takes the world value.
        localScale = Vec3(ps.x ? ws.x / ps.x : ws.x, ps.y ? ws.y / ps.y : ws.y, ps.z ? ws.z / ps.z : ws.z);
    }
    // A root counts as having an active parent. Objects not yet placed in the world are left
    // alone.
    if (gameObject->inWorld_) gameObject->refreshActive(np ? np->activeInHierarchy_ : true);
}

Transform* Transform::GetChild(int i) const {
    return i >= 0 && i < (int)children_.size() ? &children_[i]->transform : nullptr;
}

// Matches the first path part against direct children and recurses with the rest: "a/b" looks for
// "b" under "a". If that fails, the next child also named "a" is tried.
Transform* Transform::Find(const std::string& path) const {
    auto slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto* c : children_) {
        if (c->destroyPending() || c->name != head) continue;
        if (slash == std::string::npos) return &c->transform;
        if (auto* t = c->transform.Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // A root has no parent list to look in, so its index comes from the active scene; 0 if it
        // is not found there.
        auto roots = Engine::current().activeScene().roots();
        auto it = std::find(roots.begin(), roots.end(), gameObject);
        return it == roots.end() ? 0 : int(it - roots.begin());
    }
    auto& v = parent_->transform.children_;
    return int(std::find(v.begin(), v.end(), gameObject) - v.begin());
}
void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    hierarchyChanged();
    auto& v = parent_->transform.children_;
    std::erase(v, gameObject);
    // This object is already out of the list, so the index counts the others: with A, B, C, moving
    // A to 1 gives B, A, C. The size itself is allowed and means the end.
    i = std::clamp(i, 0, (int)v.size());
    v.insert(v.begin() + i, gameObject);
}
void Transform::SetAsLastSibling() {
    // The count still includes this object, so it is one too high and gets clamped to the end.
    if (parent_) SetSiblingIndex((int)parent_->transform.children_.size());
}
Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = &t->parent_->transform;
    return t;
}

// ---- GameObject ----

GameObject::GameObject(std::string n) : name(std::move(n)) { hierarchyChanged(); }
GameObject::~GameObject() { hierarchyChanged(); }

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    hierarchyChanged();
    activeSelf_ = on;
    // Outside the world only the switch is stored.
    if (inWorld_) refreshActive(transform.parent_ ? transform.parent_->activeInHierarchy_ : true);
}

// Recomputes the effective state from the parent's and tells the engine only when it changes, then
// does the same for each child.
void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && !destroyed();
    if (now != activeInHierarchy_) {
        // Stored before the engine is told, so code that runs during the notice reads the new
        // state.
        activeInHierarchy_ = now;
        Engine::current().objectActiveChanged(this, now);
    }
    // Loops over a copy of the list, as re-parenting or reordering during a notice would
    // invalidate iterators into the original.
    for (auto* c : std::vector<GameObject*>(transform.children_)) c->refreshActive(activeInHierarchy_);
}

// Compares the registered name exactly, so unlike the template form it does not find a derived
// component by its base's name.
Component* GameObject::GetComponent(const std::string& typeName) const {
    for (auto& c : components_)
        if (!c->destroyPending() && c->type() && c->type()->name == typeName) return c.get();
    return nullptr;
}

// The owner and type are filled in before the engine sees the component, so they can be relied on
// from Awake on.
Component* GameObject::attach(std::unique_ptr<Component> c, const TypeInfo* type) {
    hierarchyChanged();
    c->gameObject = this;
    c->type_ = type;
    // Kept because the move below empties c.
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (inWorld_) {
        Engine::current().registerComponent(raw);
        // On an inactive object the component is registered but not awoken here.
        if (activeInHierarchy_) Engine::current().awakeComponent(raw);
    }
    return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    auto* info = TypeRegistry::get().find(typeName);
    if (!info) {
        Log::error("AddComponent: no component type \"" + typeName + "\"");
        return nullptr;
    }
    return attach(info->create(), info);
}

GameObject* GameObject::Find(const std::string& n) {
    for (auto* g : Engine::current().allObjects())
        if (g->activeInHierarchy_ && !g->destroyPending() && g->name == n) return g;
    return nullptr;
}
GameObject* GameObject::FindWithTag(const std::string& t) {
    for (auto* g : Engine::current().allObjects())
        if (g->activeInHierarchy_ && !g->destroyPending() && g->tag == t) return g;
    return nullptr;
}
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& t) {
    std::vector<GameObject*> out;
    for (auto* g : Engine::current().allObjects())
        if (g->activeInHierarchy_ && !g->destroyPending() && g->tag == t) out.push_back(g);
    return out;
}
GameObject* GameObject::Create(const std::string& n, GameObject* parent) {
    return Engine::current().createObject(n, parent);
}

// ---- Component ----

Component::~Component() { hierarchyChanged(); }

const std::string& Component::typeName() const {
    // Static because a reference to it is returned and must outlive the call.
    static const std::string unnamed = "Component";
    return type_ ? type_->name : unnamed;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    hierarchyChanged();
    enabled_ = on;
    if (gameObject && gameObject->inWorld_) Engine::current().componentEnabledChanged(this);
}

SeqHandle Component::StartCoroutine(Seq seq) { return Engine::current().startSequence(this, std::move(seq)); }
void Component::StopCoroutine(SeqHandle h) { Engine::current().stopSequence(h); }
void Component::StopAllCoroutines() { Engine::current().stopSequences(this); }

namespace {
// The function is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
Seq delayed(std::function<void()> fn, float delay) {
    co_await wait(delay);
    fn();
}
Seq repeating(std::function<void()> fn, float delay, float interval) {
    co_await wait(delay);
    // Has no end of its own: it runs until the sequence is stopped, by CancelInvoke for one.
    for (;;) {
        fn();
        co_await wait(interval);
    }
}
}  // namespace

void Component::Invoke(std::function<void()> fn, float delay) {
    // Drops the handles of finished calls first, so the list does not grow with every Invoke.
    std::erase_if(invokes_, [](auto& h) { return !h.running(); });
    invokes_.push_back(StartCoroutine(delayed(std::move(fn), delay)));
}
void Component::InvokeRepeating(std::function<void()> fn, float delay, float interval) {
    std::erase_if(invokes_, [](auto& h) { return !h.running(); });
    invokes_.push_back(StartCoroutine(repeating(std::move(fn), delay, interval)));
}
// Stops only what Invoke and InvokeRepeating started; the component's other sequences run on.
void Component::CancelInvoke() {
    for (auto& h : invokes_) StopCoroutine(h);
    invokes_.clear();
}

}  // namespace vx
