/*
 * Supplies a mesh object's world box for culling and each slot's material, falling back to one
 * shared default.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/io/register.h"

namespace vx {

VX_COMPONENT(MeshRenderer)

Bounds MeshRenderer::bounds() const {
    // Without a mesh, the box has no extent.
    if (!mesh) return Bounds::transformed(transform().localToWorld(), Vec3(0), Vec3(0));
    return Bounds::transformed(transform().localToWorld(), mesh->boundsMin(), mesh->boundsMax());
}

const Material& MeshRenderer::slotMaterial(size_t i) const {
    static const Material standard("Standard");
    if (i < sharedMaterials.size() && sharedMaterials[i]) return *sharedMaterials[i];
    return standard;
}

}  // namespace vx
