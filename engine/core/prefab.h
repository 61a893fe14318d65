#pragma once
// A template: a file of the scene format holding one root object, placed by scenes
// and copied at run time with Instantiate.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace vx {

class Prefab {
public:
    std::string path;
    nlohmann::json root;  // the root object's JSON
    // Loads "templates/door" (".json" optional); null with a log line when missing or malformed.
    static std::shared_ptr<Prefab> Load(const std::string& path);
    // The same without the log line: `error` says why a file that exists was refused.
    static std::shared_ptr<Prefab> Load(const std::string& path, std::string& error);
};

}  // namespace vx
