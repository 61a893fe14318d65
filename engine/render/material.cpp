/*
 * Holds the table of known shaders, the registry of live materials and the loader for material
 * files. Constructors enter a material in the registry and the destructor takes it out, so the raw
 * pointers there stay valid only while their owners live. Colour lookups go through the material's
 * own list first and then the shader's defaults. Changes of shader or colour through the methods
 * raise version_, but assigning the public mainTexture or name does not. The registry has no lock.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "engine/core/log.h"
#include "engine/io/json_fields.h"
#include "engine/render/asset_cache.h"

namespace vx {

namespace {
using Properties = std::vector<std::pair<std::string, Color>>;

// A shader must be listed here before setShader or Load accepts it. "Sprites/Default" has to stay,
// since it is the fallback for unknown names.
const std::map<std::string, Properties>& shaders() {
    static const std::map<std::string, Properties> table = {
        {"Sprites/Default", {{"_Color", Color::white()}}},
        {"Custom/Theme", {{"_NewColor", Color::white()}, {"_NewColor2", Color::black()}}},
        {"Standard", {{"_Color", Color::white()}}},
    };
    return table;
}

// Never destroyed: materials in static caches unregister during exit.
std::vector<Material*>& materials() {
    static auto* r = new std::vector<Material*>;
    return *r;
}

std::atomic<uint32_t> nextId{1};
}  // namespace

// setShader runs before a name can be set, so a warning from here shows an empty one.
Material::Material(const std::string& shader) : id_(nextId++) {
    setShader(shader);
    materials().push_back(this);
}

// The texture is shared with the source while the colours are copied. The copy gets its own id and
// its version starts again at 0, so versions are comparable only within one id.
Material::Material(const Material& source)
    : name(source.name + " (Instance)"),
      mainTexture(source.mainTexture),
      shader_(source.shader_),
      colors_(source.colors_),
      id_(nextId++) {
    materials().push_back(this);
}

Material::~Material() { std::erase(materials(), this); }

// Returns a copy of the list, so making or destroying materials while walking it does not upset
// the loop, though a pointer to one destroyed meanwhile is left dangling.
std::vector<Material*> Material::all() { return materials(); }

const std::shared_ptr<Material>& Material::defaultMaterial() {
    // Built once on first use and shared, so a colour set on it shows in everything drawn with it.
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>("Sprites/Default");
        d->name = "Sprites-Default";
        return d;
    }();
    return m;
}

bool Material::shaderExists(const std::string& shader) { return shaders().count(shader) != 0; }

void Material::setShader(const std::string& shader) {
    // Raised even when the shader turns out to be the same or unknown.
    ++version_;
    if (shaderExists(shader)) {
        shader_ = shader;
        return;
    }
    Log::warning("Material \"" + name + "\": unknown shader \"" + shader + "\"; using Sprites/Default");
    shader_ = "Sprites/Default";
}

// The at() lookup finds its entry because shader_ is only set to a name checked against the table,
// to the fallback, or from another material.
const std::vector<std::pair<std::string, Color>>& Material::shaderProperties() const { return shaders().at(shader_); }

bool Material::HasProperty(const std::string& property) const {
    for (auto& [n, _] : shaderProperties())
        if (n == property) return true;
    return false;
}

Color Material::GetColor(const std::string& property) const {
    // Colours that were set win even if the current shader has no such property; they also survive
    // a change of shader.
    for (auto& [n, c] : colors_)
        if (n == property) return c;
    for (auto& [n, c] : shaderProperties())
        if (n == property) return c;
    return Color::clear();
}

void Material::SetColor(const std::string& property, Color c) {
    ++version_;
    for (auto& [n, v] : colors_)
        if (n == property) {
            v = c;
            return;
        }
    // The name is not checked against the shader, so an unknown property is stored too.
    colors_.emplace_back(property, c);
}

void Material::copyPropertiesFrom(const Material& source) {
    ++version_;
    shader_ = source.shader_;
    colors_ = source.colors_;
    mainTexture = source.mainTexture;
}

// Failures inside the loader meet in the catch, which logs them and returns null. The code after
// each ctx.fail relies on it not returning: bytes, for one, is dereferenced straight after its
// check.
std::shared_ptr<Material> Material::Load(const std::string& path) {
    static AssetCache<Material, true> cache;
    return cache.load(path, {".json"}, [&](const std::filesystem::path& file) -> std::shared_ptr<Material> {
        LoadContext ctx;
        ctx.file = file.string();
        try {
            auto bytes = readFileBytes(file);
            if (!bytes) ctx.fail("cannot read the file");
            auto parsed = JsonDoc::parse(std::string(bytes->begin(), bytes->end()));
            if (!parsed.ok()) ctx.fail(parsed.error());
            const JsonValue& doc = parsed.root();
            if (!doc.is_object()) ctx.fail("expected an object");
            std::string shader = "Sprites/Default";
            if (doc.contains("shader")) readValue(doc["shader"], shader, ctx);
            // Checked before construction, because the constructor would accept an unknown shader
            // with a warning and fall back to the default.
            if (!shaderExists(shader)) ctx.fail("unknown shader \"" + shader + "\"");
            auto m = std::make_shared<Material>(shader);
            m->name = file.stem().string();
            for (auto& [key, value] : doc.items()) {
                // Already read above, so the order of keys in the file does not matter.
                if (key == "shader") continue;
                ctx.field = key;
                if (key == "colors") {
                    if (!value.is_object()) ctx.fail("expected an object of colours by property name");
                    for (auto& [prop, c] : value.items()) {
                        // Names the exact entry, such as colors._NewColor, for errors raised while
                        // reading it.
                        ctx.field = "colors." + std::string(prop);
                        Color col;
                        readColor(c, col, ctx);
                        m->SetColor(std::string(prop), col);
                    }
                } else if (key == "texture") {
                    readValue(value, m->mainTexture, ctx);
                } else {
                    ctx.fail("unknown field");
                }
            }
            return m;
        } catch (const std::exception& e) {
            Log::error("Material not loaded: " + std::string(e.what()));
            return nullptr;
        }
    });
}

}  // namespace vx
