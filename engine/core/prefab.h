#pragma once
// A template: a file of the scene format holding one root object, placed by scenes
// and copied at run time with Instantiate.
#include <memory>
#include <string>

namespace vx {

class JsonDoc;
class JsonValue;

class Prefab {
public:
    std::string path;
    std::shared_ptr<const JsonDoc> doc;  // the file, read once
    const JsonValue& root() const;       // the root object's JSON
    // Loads "templates/door" (".json" optional); null with a log line when missing or malformed.
    static std::shared_ptr<Prefab> Load(const std::string& path);
    // The same without the log line: `error` says why a file that exists was refused.
    static std::shared_ptr<Prefab> Load(const std::string& path, std::string& error);
    // A template from its text; null with `error` set when the text is no template.
    static std::shared_ptr<Prefab> Parse(const std::string& path, std::string text, std::string& error);
};

}  // namespace vx
