#pragma once
// Project settings from assets/project.json: layer names, tags and which layers collide.
#include <array>
#include <string>
#include <vector>

namespace vx {

struct ProjectSettings {
    std::array<std::string, 32> layers{};
    std::vector<std::string> tags;
    std::vector<std::string> sortingLayers{"Default"};  // back to front
    // collides[a] bit b: layers a and b touch. All set by default.
    std::array<unsigned, 32> collides{};

    ProjectSettings();
    static ProjectSettings& get();
    // Reads the file; returns false with a log line and keeps the defaults on bad input.
    bool load(const std::string& path);
    int layerIndex(const std::string& name) const;  // -1 when unknown
    bool layersCollide(int a, int b) const;
    void setLayersCollide(int a, int b, bool on);
};

namespace LayerMaskUtil {
inline int NameToLayer(const std::string& n) { return ProjectSettings::get().layerIndex(n); }
int GetMask(std::initializer_list<const char*> names);
}  // namespace LayerMaskUtil

}  // namespace vx
