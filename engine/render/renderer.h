#pragma once
// What every drawn component shares: materials, sorting, bounds and visibility.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/quad_list.h"

namespace vx {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min{0}, max{0};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec3 p) const { return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max)); }
    bool Intersects(const Bounds& o) const {
        return glm::all(glm::lessThanEqual(min, o.max)) && glm::all(glm::lessThanEqual(o.min, max));
    }
    // The box around `local` (a box in `m`'s space) after transforming it.
    static Bounds transformed(const Mat4& m, Vec3 localMin, Vec3 localMax);
};

// Sorting layers, back to front. "Default" is always one of them.
int sortingLayerIndex(const std::string& name);  // unknown names sort as "Default"

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    // Materials; null entries and an empty list draw with Material::defaultMaterial().
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get(); }
    void setSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of its first material. It is made once: asking again
    // after the shared material was changed refreshes the same copy from it.
    Material* material();

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The index of sortingLayerName, looked up again only when the name or the layers change.
    int sortingLayer() const;

    // Seen by some camera in the last frame drawn.
    bool isVisible() const { return visible_; }
    virtual Bounds bounds() const = 0;

    // Every renderer alive, in no particular order.
    static const std::vector<Renderer*>& all();

protected:
    template <class V> void rendererFields(V& v) {
        v("materials", sharedMaterials);
        v("sortingLayerName", sortingLayerName);
        v("sortingOrder", sortingOrder);
    }
    const Material& drawMaterial(size_t slot = 0) const;
    bool mesh_ = false;  // drawn by the 3D pass, not as quads

private:
    friend class RenderSystem;
    // Adds this renderer's quads (world units); called for visible renderers only.
    virtual void draw(QuadList&) const {}
    // The texture the renderer mostly draws with, for batching order.
    virtual const Texture2D* sortTexture() const { return nullptr; }

    std::shared_ptr<Material> instance_;
    bool visible_ = false;
    long seenFrame_ = -1;
    size_t index_ = 0;
    mutable int sortingLayer_ = -1;
    uint64_t order_ = 0;  // creation order: the last tie-break when sorting
};

}  // namespace vx
