#pragma once
// Component types by name, their designer fields and their bindable methods.
//
// A component declares its fields once:
//   template <class V> void fields(V& v) { v("speed", speed); v.method("Open", &Door::Open); }
// and registers itself in its .cpp file:
//   VX_COMPONENT(Door)
// That one list serves scene loading, cloning and bindings.
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace vx {

class JsonFieldReader;  // engine/io/json_fields.h
class GameObject;

template <class T>
using Asset = std::shared_ptr<T>;

// The argument a designer binding passes, or the event's own argument when empty.
using BindingArg = BindingArgValue;

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    void (*read)(Component*, JsonFieldReader&) = nullptr;
    void (*copy)(const Component* from, Component* to, const std::unordered_map<const Object*, Object*>& remap) = nullptr;
    bool (*call)(Component*, const std::string& method, const BindingArg& arg) = nullptr;
};

class TypeRegistry {
public:
    static TypeRegistry& get();
    void add(TypeInfo info);
    const TypeInfo* find(const std::string& name) const;
    template <class T> const TypeInfo* of() const {
        auto it = byType_.find(std::type_index(typeid(T)));
        return it == byType_.end() ? nullptr : it->second;
    }
    void bind(std::type_index t, const std::string& name) { byType_[t] = find(name); }
    std::vector<std::string> names() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
};

// ---- Copying fields from one instance to another (Instantiate) ----

using RemapTable = std::unordered_map<const Object*, Object*>;

template <class T> struct is_ref : std::false_type {};
template <class T> struct is_ref<Ref<T>> : std::true_type {};
template <class T> struct is_vector : std::false_type {};
template <class T, class A> struct is_vector<std::vector<T, A>> : std::true_type {};

template <class T> struct is_uevent : std::false_type {};
template <class T> struct is_uevent<UEvent<T>> : std::true_type {};

template <class T> void remapValue(T& v, const RemapTable& m);

// The source's fields in declaration order; the copy walks the same list, so the
// n-th field of the copy is always of the n-th field's type.
struct CaptureVisitor {
    std::vector<const void*> values;
    template <class T> void operator()(const char*, T& f) { values.push_back(&f); }
    template <class F> void method(const char*, F) {}
};
struct ApplyVisitor {
    const std::vector<const void*>* values;
    size_t i = 0;
    const RemapTable* remap;
    template <class T> void operator()(const char*, T& f) {
        f = *static_cast<const T*>((*values)[i++]);
        remapValue(f, *remap);
    }
    template <class F> void method(const char*, F) {}
};
struct RemapVisitor {
    const RemapTable* remap;
    template <class T> void operator()(const char*, T& f) { remapValue(f, *remap); }
    template <class F> void method(const char*, F) {}
};

template <class T> void remapValue(T& v, const RemapTable& m) {
    if constexpr (is_ref<T>::value) {
        if (auto* p = v.get()) {
            auto it = m.find(p);
            if (it != m.end()) v = T(static_cast<std::remove_pointer_t<decltype(v.get())>*>(it->second));
        }
    } else if constexpr (is_uevent<T>::value) {
        // A copied button must call into its own copy's parts.
        for (auto& b : v.bindings) {
            remapValue(b.target, m);
            if (auto* r = std::get_if<Ref<GameObject>>(&b.arg)) remapValue(*r, m);
        }
    } else if constexpr (is_vector<T>::value) {
        if constexpr (!std::is_same_v<typename T::value_type, bool>)
            for (auto& e : v) remapValue(e, m);
    } else if constexpr (requires(T& t, RemapVisitor& r) { t.fields(r); }) {
        RemapVisitor r{&m};
        v.fields(r);
    }
}

// ---- Calling a bound method by name ----

struct MethodCaller {
    const std::string* name;
    const BindingArg* arg;
    bool found = false;
    template <class T> void operator()(const char*, T&) {}
    template <class C> void method(const char* n, void (C::*fn)()) {
        if (!found && *name == n) {
            found = true;
            (static_cast<C*>(self)->*fn)();
        }
    }
    template <class C, class A> void method(const char* n, void (C::*fn)(A)) {
        if (found || *name != n) return;
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, int> || std::is_same_v<D, float> || std::is_same_v<D, bool> ||
                      std::is_same_v<D, std::string>) {
            if (auto* a = std::get_if<D>(arg)) {
                found = true;
                (static_cast<C*>(self)->*fn)(*a);
            } else if constexpr (std::is_same_v<D, float>) {
                if (auto* i = std::get_if<int>(arg)) {
                    found = true;
                    (static_cast<C*>(self)->*fn)((float)*i);
                }
            }
        } else if constexpr (std::is_same_v<D, GameObject*>) {
            if (auto* a = std::get_if<Ref<GameObject>>(arg)) {
                found = true;
                (static_cast<C*>(self)->*fn)(a->get());
            }
        }
    }
    Component* self = nullptr;
};

template <class T>
struct Registrar {
    explicit Registrar(const char* name);
};

}  // namespace vx

#define VX_COMPONENT(T) static ::vx::Registrar<T> vx_registrar_##T(#T);
