/*
 * Holds the project's layer names, tags, sorting layers and collision table, and fills them from a
 * JSON file. Loading builds a separate settings object and copies it over this one only after the
 * whole file has passed, so a refused file changes nothing. Layers are read before collision
 * pairs, because the pairs name layers that the same file may define.
 */
#include "engine/core/settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/asset_io.h"
#include "engine/core/log.h"

namespace vx {

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    // With every bit set, each layer touches all 32, itself included; loading only clears bits.
    collides.fill(~0u);
}

ProjectSettings& ProjectSettings::get() {
    static ProjectSettings s;
    return s;
}

bool ProjectSettings::load(const std::string& path) {
    auto text = assetIo().readText(path);
    if (!text) {
        Log::warning("project settings missing (" + path + "); using the defaults");
        return false;
    }
    // With exceptions turned off, a syntax error gives a discarded value, tested below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    ProjectSettings s;
    auto bad = [&](const std::string& why) {
        Log::error(path + ": " + why + "; using the default settings");
        return false;
    };
    if (j.is_discarded() || !j.is_object()) return bad("malformed JSON");
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) return bad("\"layers\" must map numbers to names");
        for (auto& [k, v] : j["layers"].items()) {
            int i = -1;
            // stoi throws on text that is no number or does not fit an int; i then stays -1 and
            // the range check refuses the entry.
            try {
                i = std::stoi(k);
            } catch (...) {
            }
            if (i < 0 || i > 31 || !v.is_string()) return bad("bad layer entry \"" + k + "\"");
            s.layers[i] = v.get<std::string>();
        }
    }
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) return bad("\"tags\" must be a list");
        // Tags are added after the built-in ones, whereas a sortingLayers list replaces its
        // default.
        for (auto& t : j["tags"])
            if (t.is_string()) s.tags.push_back(t.get<std::string>());
    }
    if (j.contains("sortingLayers")) {
        if (!j["sortingLayers"].is_array()) return bad("\"sortingLayers\" must be a list of names");
        s.sortingLayers.clear();
        for (auto& n : j["sortingLayers"]) {
            if (!n.is_string()) return bad("a sorting layer name must be a string");
            s.sortingLayers.push_back(n.get<std::string>());
        }
    }
    // "ignoreCollisions": [["Player", "UI"], ...]
    if (j.contains("ignoreCollisions")) {
        if (!j["ignoreCollisions"].is_array()) return bad("\"ignoreCollisions\" must be a list of pairs");
        for (auto& p : j["ignoreCollisions"]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) return bad("bad layer pair");
            // Looked up in s, not in the shared settings, so names read a moment ago are found.
            int a = s.layerIndex(p[0].get<std::string>()), b = s.layerIndex(p[1].get<std::string>());
            if (a < 0 || b < 0) return bad("unknown layer in a pair");
            s.setLayersCollide(a, b, false);
        }
    }
    *this = s;
    return true;
}

int ProjectSettings::layerIndex(const std::string& name) const {
    // Unnamed layers hold empty strings, so without this test an empty name would match the first
    // unused slot.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layers[i] == name) return i;
    return -1;
}

bool ProjectSettings::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides[a] >> b) & 1u;
}

// Writes both halves of the table so that the order of a and b never matters: switching off 0 and
// 5 clears bit 5 of collides[0] and bit 0 of collides[5].
void ProjectSettings::setLayersCollide(int a, int b, bool on) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (on) {
        collides[a] |= 1u << b;
        collides[b] |= 1u << a;
    } else {
        collides[a] &= ~(1u << b);
        collides[b] &= ~(1u << a);
    }
}

int LayerMaskUtil::GetMask(std::initializer_list<const char*> names) {
    int m = 0;
    for (auto* n : names) {
        // Unknown names add no bit; "Water" and "UI" with the default layers give 16 + 32 = 48.
        int i = ProjectSettings::get().layerIndex(n);
        if (i >= 0) m |= 1 << i;
    }
    return m;
}

}  // namespace vx
