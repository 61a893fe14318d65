/*
 * Gives the lock tests a shared base that assembles a scene as JSON text, loads it with a fixed
 * seed and steps the engine. A test joins object strings, passes them to build, then reaches
 * objects by path to write slots and read the door. Objects are looked up by name on each call, so
 * the helpers hold no pointers that a rebuild could leave dangling.
 */
#pragma once
// Small rooms for the code locks: a closed door, slot texts on a canvas, and the
// engine stepped in frames of 1/60 s with a fixed seed.
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "game/puzzles/door.h"
#include "tests/game/game_test.h"

namespace vx::test {

// A JSON list of "name" strings.
inline std::string names(const std::string& stem, int n) {
    // names("S", 2) gives ["S0", "S1"], and a count of 0 gives an empty list.
    std::string s = "[";
    for (int i = 0; i < n; ++i) s += (i ? ", \"" : "\"") + stem + std::to_string(i) + "\"";
    return s + "]";
}

struct LockWorld : GameTest {
    // A canvas holding a text element for every name given (slots and displays).
    static std::string canvas(const std::vector<std::string>& texts) {
        std::string s = R"({"name": "UI", "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": [)";
        for (size_t i = 0; i < texts.size(); ++i)
            s += std::string(i ? ", " : "") + R"({"name": ")" + texts[i] +
                 R"(", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0"}]})";
        return s + "]}";
    }
    static std::string door(bool open = false) {
        // The template's object must be named "door", because theDoor() looks it up by that name.
        return R"({"template": "templates/door", "position": [5, 0], "components": [{"type": "Door", "Opend": )" +
               std::string(open ? "true" : "false") + "}]}";
    }
    static std::string scene(const std::vector<std::string>& objects) {
        std::string s = R"({"objects": [)";
        for (size_t i = 0; i < objects.size(); ++i) s += (i ? ", " : "") + objects[i];
        return s + "]}";
    }
    bool build(const std::vector<std::string>& objects, uint64_t seed = 1) {
        // Seeding comes before loading, so whatever the objects draw while loading or starting is
        // the same on each run with that seed.
        engine.random.seed(seed);
        const bool ok = load(scene(objects));
        // One frame runs before the test sees the scene, so timings measured afterwards start one
        // frame in.
        frames(1);
        return ok;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame; without it a product just under a whole number would
    // lose one.
    void seconds(double s) { frames((int)(s * 60 + 0.5)); }
    GameObject* object(const std::string& path) const;
    // The element must exist: a missing one gives a null object, which is dereferenced here.
    Text* text(const std::string& name) const { return object("UI/" + name)->GetComponent<Text>(); }
    void set(const std::string& name, const std::string& v) const { text(name)->text = v; }
    Door* theDoor() const { return object("door")->GetComponent<Door>(); }
    bool opened() const { return theDoor()->Enter; }
};

// "UI/Cell/Number" finds the root "UI" and then searches below it for "Cell/Number". Without a
// slash the whole path is the root's name. Returns null when either part is missing.
inline GameObject* LockWorld::object(const std::string& path) const {
    const auto slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform.Find(path.substr(slash + 1));
    return t ? t->gameObject : nullptr;
}

}  // namespace vx::test
