#pragma once
// Materials: a shader by name and its named colours. Every live material is in the
// registry (`all()`), so a theme change can reach all of them.
//
// Shaders:
//   "Sprites/Default"  texture x vertex colour x "_Color" (white)
//   "Custom/Theme"     the two-colour theme: white parts take "_NewColor" (white),
//                      black parts "_NewColor2" (black), mixed by luminance; alpha kept
//   "Standard"         for meshes: texture x "_Color", lit by one fixed light
//
// A material file (assets/Materials/Theme.json):
//   {"shader": "Custom/Theme", "colors": {"_NewColor": [1, 1, 1, 1], "_NewColor2": "#000000"},
//    "texture": "Sprites/wall"}
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace vx {

class Material {
public:
    explicit Material(const std::string& shader = "Sprites/Default");
    // A copy with the same shader, colours and texture, named "<name> (Instance)".
    Material(const Material& source);
    Material& operator=(const Material&) = delete;
    ~Material();

    // "Materials/Theme" (".json" optional). Loaded materials live for the whole run,
    // so colours set on them hold across scenes. Null with a log line when bad.
    static std::shared_ptr<Material> Load(const std::string& path);
    static std::vector<Material*> all();
    // The "Sprites/Default" material renderers use when they have none.
    static const std::shared_ptr<Material>& defaultMaterial();
    static bool shaderExists(const std::string& shader);

    std::string name;
    std::shared_ptr<Texture2D> mainTexture;

    const std::string& shader() const { return shader_; }
    // An unknown shader is reported and "Sprites/Default" used.
    void setShader(const std::string& shader);

    // Whether the shader has the colour property.
    bool HasProperty(const std::string& property) const;
    // The colour set, else the shader's default, else clear.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color c);
    Color color() const { return GetColor("_Color"); }
    void setColor(Color c) { SetColor("_Color", c); }

    // Takes another material's shader, colours and texture (keeps the name).
    void copyPropertiesFrom(const Material& source);

    uint32_t id() const { return id_; }  // stable order for batching
    // Goes up with every change of shader or colour (the renderer tells unchanged frames by it).
    uint64_t version() const { return version_; }
    // The shader's colour properties, in the order the device binds them.
    const std::vector<std::pair<std::string, Color>>& shaderProperties() const;

private:
    std::string shader_;
    std::vector<std::pair<std::string, Color>> colors_;
    uint32_t id_;
    uint64_t version_ = 0;
};

}  // namespace vx
