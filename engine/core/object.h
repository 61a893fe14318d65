/*
 * Defines the object model: a GameObject owns its components and holds its Transform by value,
 * while transforms link to each other through GameObject pointers that own nothing. Objects and
 * components carry a shared life token, and Ref watches it through a weak pointer, so a handle can
 * tell that its target is gone without touching it. Component callbacks are empty virtuals to
 * override. The component queries walk the tree through the transforms and skip components that
 * are waiting to be destroyed.
 */
#pragma once
// Objects, their transforms and their components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/sequence.h"

namespace vx {

class Component;
class GameObject;
class Scene;
class Collider2D;
struct Collision2D;
struct TypeInfo;

// What both objects and components share: a life token that weak handles watch.
class Object {
public:
    Object() = default;
    // A copy would share the token, so handles to the original would outlive it.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Make only weak pointers from this: an owning copy would keep handles reading as live after
    // the object is gone.
    const std::shared_ptr<char>& lifeToken() const { return life_; }
    // The token can be dropped while the memory still exists; from then on handles read as empty.
    bool destroyed() const { return life_ == nullptr; }
    bool destroyPending() const { return destroyPending_; }

    static void Destroy(Object* o);
    static void DestroyImmediate(Object* o);
    static void DontDestroyOnLoad(GameObject* o);

protected:
    friend class Engine;
    // The character's value does not matter, only whether the token still exists.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
    bool destroyPending_ = false;
};

// A weak handle: reads as empty once its target is destroyed (rule 4).
template <class T>
class Ref {
public:
    Ref() = default;
    // Lets nullptr be assigned or passed where a handle is expected.
    Ref(std::nullptr_t) {}
    // t must be null or point to an existing object, since its token is read here. If that token
    // has already been dropped, the handle is empty from the start.
    Ref(T* t) : p_(t) {
        if (t) life_ = t->lifeToken();
    }
    // Converts as plain pointers do, derived to base. It goes through get(), so a dead source
    // gives an empty handle.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    // p_ may dangle, so it is handed out only while the token lives. A default handle is empty
    // too, because an unset weak_ptr counts as expired.
    T* get() const { return life_.expired() ? nullptr : p_; }
    // Yields null once the target is gone, so test the handle before using it.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Two handles to different dead targets compare equal, as both read as null.
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { *this = Ref(); }

private:
    T* p_ = nullptr;
    std::weak_ptr<char> life_;
};

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject(owner) {}
    // Const, since a transform belongs to one object for life; this also rules out assigning one
    // transform to another.
    GameObject* const gameObject;

    // Relative to the parent, or to the world for a root. These are plain fields: writing them
    // does not bump the hierarchy stamp, and world values pick the change up on the next call.
    Vec3 localPosition{0, 0, 0};
    // w comes first, so this is the identity rotation.
    Quat localRotation{1, 0, 0, 0};
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return eulerDegFromQuat(rotation()); }
    void setEulerAngles(Vec3 e) { setRotation(quatFromEulerDeg(e)); }
    Vec3 localEulerAngles() const { return eulerDegFromQuat(localRotation); }
    void setLocalEulerAngles(Vec3 e) { localRotation = quatFromEulerDeg(e); }
    Vec3 lossyScale() const;
    Mat4 localToWorld() const;
    // Walks up the parents and inverts a matrix on every call, so keep the result when converting
    // many points. It needs non-zero scales from here to the root.
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    Vec3 TransformPoint(Vec3 p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
    Vec3 InverseTransformPoint(Vec3 p) const { return Vec3(worldToLocal() * Vec4(p, 1)); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    void Translate(Vec3 d, bool worldSpace = false);
    void Rotate(Vec3 eulerDeg);

    Transform* parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    void SetParent(GameObject* p, bool worldPositionStays = true);
    int childCount() const { return (int)children_.size(); }
    // Null when i is out of range.
    Transform* GetChild(int i) const;
    // The live list, inactive children included. SetParent and SetSiblingIndex change it, so loop
    // over a copy if the loop calls them.
    const std::vector<GameObject*>& children() const { return children_; }
    // A direct child by name (a '/' path walks down), inactive ones included.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    Transform* root();

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;
    // Must agree with the parent's children_; SetParent changes the two together.
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
};

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    // Keeps a pointer back to this object, which stays valid because objects cannot be copied or
    // moved.
    Transform transform{this};

    // The object's own switch, whatever its parents say.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(const std::string& t) const { return tag == t; }
    bool persistent() const { return persistent_; }
    Scene* scene() const { return scene_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // These match by dynamic_cast, so asking for a base class also finds components derived from
    // it.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    Component* GetComponent(const std::string& typeName) const;

    // Adds a component at run time: its creation step runs at once (rule 3).
    template <class T> T* AddComponent();
    Component* AddComponent(const std::string& typeName);

    // Lookups over the live world.
    static GameObject* Find(const std::string& name);  // active only
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // Creates an empty object in the active scene.
    static GameObject* Create(const std::string& name = "GameObject", GameObject* parent = nullptr);

private:
    friend class Engine;
    friend class Transform;
    friend class SceneBuilder;
    friend class Component;
    Component* attach(std::unique_ptr<Component> c, const TypeInfo* type);
    void refreshActive(bool parentActive);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in the world and active
    // While false, activation changes and added components are not reported to the engine.
    bool inWorld_ = false;
    bool persistent_ = false;
    Scene* scene_ = nullptr;
    // Owned here. A component keeps its address when the vector grows, but iterators into the
    // vector do not survive that.
    std::vector<std::unique_ptr<Component>> components_;
};

// The base of every behaviour. Callbacks default to nothing.
class Component : public Object {
public:
    ~Component() override;

    // Null until attach sets it, and the accessors below dereference it unchecked, so they must
    // not be used in a component's constructor.
    GameObject* gameObject = nullptr;
    Transform& transform() const { return gameObject->transform; }
    const std::string& name() const { return gameObject->name; }
    const std::string& tag() const { return gameObject->tag; }
    const TypeInfo* type() const { return type_; }
    const std::string& typeName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Also false for a component not attached to any object, where the short accessors above could
    // not be called.
    bool isActiveAndEnabled() const { return enabled_ && gameObject && gameObject->activeInHierarchy(); }

    template <class T> T* GetComponent() const { return gameObject->GetComponent<T>(); }
    template <class T> T* GetComponentInChildren(bool inactive = false) const { return gameObject->GetComponentInChildren<T>(inactive); }
    template <class T> T* GetComponentInParent(bool inactive = false) const { return gameObject->GetComponentInParent<T>(inactive); }

    // Sequences run on this component until they end, are stopped, or the object is
    // deactivated or destroyed. Disabling the component does not stop them (rule 5).
    SeqHandle StartCoroutine(Seq seq);
    void StopCoroutine(SeqHandle h);
    void StopAllCoroutines();

    // Delayed and repeating calls, scaled time.
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float interval);
    void CancelInvoke();

    // Set-up that needs gameObject belongs here, not in the constructor, which runs before the
    // component is attached.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // 2D contacts (the physics module delivers them).
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& c) {}
    virtual void OnCollisionStay2D(const Collision2D& c) {}
    virtual void OnCollisionExit2D(const Collision2D& c) {}

    // The pointer over this object's 2D collider, through the main camera.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}

    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Components may declare designer fields; the base has none.
    template <class V> void fields(V&) {}

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneBuilder;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable sent without a matching OnDisable
    const TypeInfo* type_ = nullptr;
    // Kept apart from the component's other sequences so that CancelInvoke can stop these alone.
    std::vector<SeqHandle> invokes_;
};

template <class T>
T* GameObject::GetComponent() const {
    // Components are tried in the order they were added, so the earliest match wins.
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyPending())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch can be cut
    // here.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    // Depth first: one child's whole branch is searched before the next sibling, so a deep match
    // under the first child beats a direct match on the second.
    for (auto* ch : transform.children())
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    // The object's own components come before those of its children, in the same order as the
    // single lookup.
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* ch : transform.children())
        for (auto* t : ch->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}
template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    // The search starts at this object itself, not at its parent, and ends after the root.
    for (const GameObject* g = this; g; g = g->transform.parent() ? g->transform.parent()->gameObject : nullptr) {
        // An inactive object is passed over, but the loop still steps up, so an active parent
        // above it can answer.
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (auto* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

// Exact-type test (a box collider against other colliders, say).
template <class T>
bool isExactly(const Component* c) {
    // typeid of the dereferenced pointer gives the run-time type, so unlike dynamic_cast a class
    // derived from T does not match. Null is tested first, since typeid would throw on it.
    return c && typeid(*c) == typeid(T);
}

}  // namespace vx
