#include "game/levels/scene_names.h"

#include "engine/core/engine.h"

namespace vx::Scenes {

bool startsWithName(const std::string& name, const std::string& prefix) {
    if (name.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (asciiLower(name[i]) != asciiLower(prefix[i])) return false;
    return true;
}

bool isNamedScene(const std::string& name) {
    for (const char* n : {Preload, Menu, Comics, Loader, Loader2, DevRoom})
        if (sameName(name, n)) return true;
    return startsWithName(name, Last);
}

LevelKind levelKind(int buildIndex) {
    auto& list = Engine::current().buildList();
    if (buildIndex < kFirstNormal || buildIndex > kLastSecret || buildIndex >= (int)list.size()) return LevelKind::None;
    if (isNamedScene(list[(size_t)buildIndex].name)) return LevelKind::None;
    if (buildIndex <= kLastNormal) return LevelKind::Normal;
    if (buildIndex <= kLastExtra) return LevelKind::Extra;
    return LevelKind::Secret;
}

}  // namespace vx::Scenes
