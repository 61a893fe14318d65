#pragma once
// Draws a mesh at its object, one material per slot of the mesh ("materials"); a
// material beyond the mesh's slots draws the last slot again. Without materials it
// draws with a white "Standard" one.
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace vx {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() { mesh_ = true; }
    std::shared_ptr<Mesh> mesh;

    template <class V> void fields(V& v) {
        v("mesh", mesh);
        rendererFields(v);
    }

    Bounds bounds() const override;
    // The material drawn for slot `i` (the default when none is set).
    const Material& slotMaterial(size_t i) const;
};

}  // namespace vx
