/*
 * Keeps the list of live renderers, turns sorting layer names into indexes and chooses the
 * material for each draw slot. A renderer joins the list when constructed and leaves it when
 * destroyed, and remembers its place there so that leaving needs no search. Layer indexes are
 * cached per renderer and checked against the project settings on each use.
 */
#include "engine/render/renderer.h"

#include "engine/core/settings.h"

#include <algorithm>

#include "engine/core/log.h"

namespace vx {

namespace {
std::vector<Renderer*>& renderers() {
    // Allocated once and never freed, so renderers destroyed during static teardown still find the
    // list.
    static auto* r = new std::vector<Renderer*>;
    return *r;
}
}  // namespace

// The centre moves with the matrix; the half-size grows by the matrix's absolute values.
Bounds Bounds::transformed(const Mat4& m, Vec3 a, Vec3 b) {
    const Vec3 c(m * Vec4((a + b) * 0.5f, 1));
    const Vec3 h = (b - a) * 0.5f;
    // Without absolute values a mirroring matrix would put min above max. A half-size of (1, 1)
    // turned 45 degrees about z grows to about (1.41, 1.41).
    const glm::mat3 abs(glm::abs(Vec3(m[0])), glm::abs(Vec3(m[1])), glm::abs(Vec3(m[2])));
    const Vec3 e = abs * h;
    return {c - e, c + e};
}

// Sorting layers come from the project settings, back to front; "Default" always exists.
int sortingLayerIndex(const std::string& name) {
    auto& l = ProjectSettings::get().sortingLayers;
    // Inserting in front moves the other layers up by one; sortingLayer() notices because it
    // compares the name at its cached index.
    if (std::find(l.begin(), l.end(), "Default") == l.end()) l.insert(l.begin(), "Default");
    auto it = std::find(l.begin(), l.end(), name);
    if (it != l.end()) return (int)(it - l.begin());
    // Unknown names are looked up again on each call, so each is logged only once.
    static std::vector<std::string> warned;
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.push_back(name);
        Log::warning("Unknown sorting layer \"" + name + "\"; drawn as Default");
    }
    return (int)(std::find(l.begin(), l.end(), "Default") - l.begin());
}

int Renderer::sortingLayer() const {
    const auto& l = ProjectSettings::get().sortingLayers;
    if (sortingLayer_ >= 0 && (size_t)sortingLayer_ < l.size() && l[(size_t)sortingLayer_] == sortingLayerName)
        return sortingLayer_;
    const int i = sortingLayerIndex(sortingLayerName);
    // An unknown name is drawn as Default and looked up each time, should it appear.
    sortingLayer_ = l[(size_t)i] == sortingLayerName ? i : -1;
    return i;
}

Renderer::Renderer() {
    static uint64_t next = 0;
    order_ = next++;
    index_ = renderers().size();
    renderers().push_back(this);
}

Renderer::~Renderer() {
    auto& r = renderers();
    // The last entry fills the gap and learns its new index: removing 1 of 0..3 moves entry 3 to
    // 1. If this is the last entry, both writes change nothing.
    r[index_] = r.back();
    r[index_]->index_ = index_;
    r.pop_back();
}

const std::vector<Renderer*>& Renderer::all() { return renderers(); }

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (sharedMaterials.empty()) sharedMaterials.push_back(std::move(m));
    else sharedMaterials[0] = std::move(m);
}

Material* Renderer::material() {
    const Material* source = sharedMaterial() ? sharedMaterial() : Material::defaultMaterial().get();
    if (instance_ && source == instance_.get()) return instance_.get();
    if (!instance_) {
        instance_ = std::make_shared<Material>(*source);
    } else {
        instance_->copyPropertiesFrom(*source);
        instance_->name = source->name + " (Instance)";
    }
    // This may release the source's last reference, so it must follow the copying.
    setSharedMaterial(instance_);
    return instance_.get();
}

const Material& Renderer::drawMaterial(size_t slot) const {
    if (slot < sharedMaterials.size() && sharedMaterials[slot]) return *sharedMaterials[slot];
    return *Material::defaultMaterial();
}

}  // namespace vx
