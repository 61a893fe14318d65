#pragma once
// What the engine needs of the assets folder: a file's text, its real path (read
// on a loading thread), the document a scene's text holds and the objects a scene
// file or template describes. The io
// module implements it (engine/io/resource_asset_io.cpp) and installs it as the program
// starts, so core needs none of its headers. Without one nothing is found and
// every load is refused with a log line.
#include <filesystem>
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

class AssetIo {
public:
    virtual ~AssetIo() = default;
    // `path` is under the assets folder, in any letter case.
    virtual std::optional<std::string> readText(const std::string& path) = 0;
    virtual std::optional<std::filesystem::path> resolve(const std::string& path) = 0;
    // Safe on any thread. Null, with `error` saying why, when the text is no document.
    virtual std::shared_ptr<JsonDoc> parse(std::string text, std::string& error) = 0;
    // `error` gets one line naming the file, the object path and the field.
    virtual std::optional<BuiltObjects> buildScene(const JsonDoc& doc, const std::string& file,
                                                   std::string& error) = 0;
    virtual std::optional<BuiltObjects> buildPrefab(const Prefab& prefab, std::string& error) = 0;
};

// The installed one, or one that finds nothing and builds nothing.
AssetIo& assetIo();
// The caller keeps it alive; null goes back to none.
void setAssetIo(AssetIo* io);

}  // namespace vx
