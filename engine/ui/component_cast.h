#pragma once
// Component lookups for the interface's hot paths. Layout, drawing and event
// delivery ask every component of every element "are you a graphic, a handler, a
// rect transform?" each frame; most answers are no, and a failing dynamic_cast walks
// the whole class tree, so the answer is remembered per component type.
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace vx {

template <class T>
T* componentAs(Component* c) {
    static std::unordered_map<const TypeInfo*, bool> is;
    const TypeInfo* t = c->type();
    if (!t) return dynamic_cast<T*>(c);  // a type made in code without registering
    auto [it, fresh] = is.try_emplace(t, false);
    if (fresh) it->second = dynamic_cast<T*>(c) != nullptr;
    return it->second ? dynamic_cast<T*>(c) : nullptr;
}

// GameObject::GetComponent<T>, by the remembered answers.
template <class T>
T* findComponent(const GameObject* g) {
    for (auto& c : g->components())
        if (!c->destroyPending())
            if (T* t = componentAs<T>(c.get())) return t;
    return nullptr;
}

}  // namespace vx
