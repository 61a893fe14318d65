#pragma once
// Builds objects from scene JSON. Nothing enters the world here: the engine adopts
// what was built only when everything loaded, so a bad file changes nothing.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class GameObject;
class JsonDoc;
class Prefab;

struct BuiltObjects {
    std::vector<std::unique_ptr<GameObject>> objects;  // file order
    std::vector<GameObject*> roots;
};

class SceneLoader {
public:
    // `error` gets one line naming the file, the object path and the field.
    static std::optional<BuiltObjects> buildScene(const JsonDoc& doc, const std::string& file, std::string& error);
    static std::optional<BuiltObjects> buildPrefab(const Prefab& prefab, std::string& error);
    // Loads every scene of the build list without entering them; returns the error lines.
    static std::vector<std::string> checkBuildList();
};

}  // namespace vx
