/*
 * Describes a component type to the registry through closures that all run the type's own fields()
 * with a different visitor, so one field list serves loading from JSON, copying and calling
 * methods by name.
 */
#pragma once
// Include in the .cpp file of a component, then VX_COMPONENT(Type).
#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/io/json_fields.h"

namespace vx {

template <class T>
Registrar<T>::Registrar(const char* name) {
    TypeInfo info;
    info.name = name;
    info.create = [] { return std::unique_ptr<Component>(new T()); };
    info.read = [](Component* c, JsonFieldReader& r) { static_cast<T*>(c)->fields(r); };
    info.copy = [](const Component* from, Component* to, const RemapTable& remap) {
        CaptureVisitor cap;
        // Two passes: the source's values are captured first, then applied to the target with the
        // remap table at hand.
        const_cast<T*>(static_cast<const T*>(from))->fields(cap);
        ApplyVisitor app{&cap.values, 0, &remap};
        static_cast<T*>(to)->fields(app);
    };
    info.call = [](Component* c, const std::string& method, const BindingArg& arg) {
        MethodCaller m{&method, &arg};
        m.self = c;
        static_cast<T*>(c)->fields(m);
        return m.found;
    };
    TypeRegistry::get().add(std::move(info));
    TypeRegistry::get().bind(std::type_index(typeid(T)), name);
}

}  // namespace vx
