/*
 * Keeps one TypeInfo per component name; the first registration of a name wins and a repeat is
 * logged and dropped.
 */
#include "engine/core/reflect.h"

#include "engine/core/log.h"

namespace vx {

TypeRegistry& TypeRegistry::get() {
    static TypeRegistry r;
    return r;
}

void TypeRegistry::add(TypeInfo info) {
    if (byName_.count(info.name)) {
        Log::error("component type registered twice: " + info.name);
        return;
    }
    // The name is copied first because moving info into the new TypeInfo empties info.name before
    // the map is indexed.
    auto name = info.name;
    byName_[name] = std::make_unique<TypeInfo>(std::move(info));
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

}  // namespace vx
