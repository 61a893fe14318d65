/*
 * Builds the Cube, Plane and Quad meshes out of flat rectangles, and works out a mesh's extents
 * from its vertices. Load hands out the same shared object for each name, so an edit to one is
 * seen by every holder. A mesh gives up its GPU copy when it is destroyed.
 */
#include "engine/render/mesh.h"

#include "engine/render/gl_device.h"

namespace vx {

namespace {
// One face around `center`, spanned by `u` and `v` (the texture's axes). Meshes are
// drawn from both sides, so the winding does not matter.
void face(Mesh& m, Vec3 n, Vec3 u, Vec3 v, float halfU, float halfV, Vec3 center, bool ownSlot) {
    // Indices count from the vertices already present: a cube's second face starts at 4 and gets
    // 4, 5, 6, 4, 6, 7.
    const uint32_t base = (uint32_t)m.vertices.size();
    const Vec2 c[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vec2 t : c) {
        m.vertices.push_back(center + u * ((t.x * 2 - 1) * halfU) + v * ((t.y * 2 - 1) * halfV));
        m.normals.push_back(n);
        m.uv.push_back(t);
    }
    // With its own slot each face becomes a separate submesh, so the cube has six that can be
    // drawn with different materials.
    if (ownSlot || m.submeshes.empty()) m.submeshes.emplace_back();
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.submeshes.back().push_back(base + i);
}

std::shared_ptr<Mesh> build(const std::string& name) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    if (name == "Cube") {
        const Vec3 X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
        face(*m, X, -Z, Y, 0.5f, 0.5f, X * 0.5f, true);
        face(*m, -X, Z, Y, 0.5f, 0.5f, -X * 0.5f, true);
        face(*m, Y, X, -Z, 0.5f, 0.5f, Y * 0.5f, true);
        face(*m, -Y, X, Z, 0.5f, 0.5f, -Y * 0.5f, true);
        face(*m, Z, X, Y, 0.5f, 0.5f, Z * 0.5f, true);
        face(*m, -Z, -X, Y, 0.5f, 0.5f, -Z * 0.5f, true);
    } else if (name == "Plane") {
        // The half size of 5 makes a 10 x 10 square in the xz plane, with its normal up.
        face(*m, Vec3(0, 1, 0), Vec3(1, 0, 0), Vec3(0, 0, 1), 5, 5, Vec3(0), true);
    } else if (name == "Quad") {
        face(*m, Vec3(0, 0, -1), Vec3(-1, 0, 0), Vec3(0, 1, 0), 0.5f, 0.5f, Vec3(0), true);
    } else {
        return nullptr;
    }
    return m;
}
}  // namespace

Mesh::~Mesh() { GlDevice::release(gpu); }

std::shared_ptr<Mesh> Mesh::Load(const std::string& name) {
    // The built-ins are shared; a caller that edits one should make its own mesh.
    static std::shared_ptr<Mesh> cube = build("Cube"), plane = build("Plane"), quad = build("Quad");
    if (name == "Cube") return cube;
    if (name == "Plane") return plane;
    if (name == "Quad") return quad;
    return nullptr;
}

Vec3 Mesh::boundsMin() const {
    // Starting at infinity lets the first vertex replace it; an empty mesh gives zero instead.
    Vec3 lo(vertices.empty() ? 0 : INFINITY);
    for (Vec3 v : vertices) lo = glm::min(lo, v);
    return lo;
}

Vec3 Mesh::boundsMax() const {
    Vec3 hi(vertices.empty() ? 0 : -INFINITY);
    for (Vec3 v : vertices) hi = glm::max(hi, v);
    return hi;
}

}  // namespace vx
