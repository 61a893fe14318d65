/*
 * Turns a JSON file into a material shared by everyone who loads the same resolved path, and
 * rejects the whole file at its first bad field.
 */
#include "engine/physics2d/physics_material2d.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/resources.h"

namespace vx {

std::shared_ptr<PhysicsMaterial2D> PhysicsMaterial2D::Load(const std::string& path) {
    // Weak entries don't keep a material alive: once its last holder lets go, the next Load reads
    // the file again.
    static std::map<std::string, std::weak_ptr<PhysicsMaterial2D>> cache;
    auto file = Resources::resolve(path, {".json"});
    if (!file) {
        Log::error("physics material \"" + path + "\" not found");
        return nullptr;
    }
    if (auto known = cache[file->string()].lock()) return known;
    auto text = Resources::readText(path, {".json"});
    // The false turns off exceptions, so malformed text comes back as a discarded value, tested
    // below.
    auto j = nlohmann::json::parse(text ? *text : "", nullptr, false);
    auto bad = [&](const std::string& why) {
        Log::error(path + ": " + why);
        return nullptr;
    };
    if (j.is_discarded() || !j.is_object()) return bad("not a physics material (expected {\"friction\": ..., \"bounciness\": ...})");
    auto m = std::make_shared<PhysicsMaterial2D>();
    m->name = file->stem().string();
    for (auto& [key, value] : j.items()) {
        // Fields left out keep their defaults: {"bounciness": 1} still has friction 0.4.
        float* slot = key == "friction" ? &m->friction : key == "bounciness" ? &m->bounciness : nullptr;
        if (!slot) return bad("unknown field \"" + key + "\"");
        if (!value.is_number() || value.get<double>() < 0) return bad("\"" + key + "\" must be a number of at least 0");
        *slot = value.get<float>();
    }
    // Reached only after every field passed, so a failed load is tried afresh next time.
    cache[file->string()] = m;
    return m;
}

}  // namespace vx
