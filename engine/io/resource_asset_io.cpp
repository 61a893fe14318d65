// The engine reads the assets folder through the resources and builds scenes with
// the scene loader. Installed while the program starts: every program that links
// this module has it before its first engine is made.
#include "engine/core/asset_io.h"

#include "engine/core/object.h"  // what a built scene holds
#include "engine/io/json_doc.h"
#include "engine/io/resources.h"
#include "engine/io/scene_file.h"

namespace vx {
namespace {

class ResourceAssetIo final : public AssetIo {
public:
    ResourceAssetIo() { setAssetIo(this); }
    ~ResourceAssetIo() override { setAssetIo(nullptr); }

    std::optional<std::string> readText(const std::string& path) override { return Resources::readText(path); }
    std::optional<std::filesystem::path> resolve(const std::string& path) override {
        return Resources::resolve(path);
    }
    std::shared_ptr<JsonDoc> parse(std::string text, std::string& error) override {
        auto doc = std::make_shared<JsonDoc>(JsonDoc::parse(std::move(text)));
        if (doc->ok()) return doc;
        error = "malformed JSON";
        return nullptr;
    }
    std::optional<BuiltObjects> buildScene(const JsonDoc& doc, const std::string& file,
                                           std::string& error) override {
        return SceneLoader::buildScene(doc, file, error);
    }
    std::optional<BuiltObjects> buildPrefab(const Prefab& prefab, std::string& error) override {
        return SceneLoader::buildPrefab(prefab, error);
    }
};

ResourceAssetIo installed;

}  // namespace
}  // namespace vx
